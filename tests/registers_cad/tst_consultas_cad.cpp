// The lookup protocol and the six master-data lookups.

#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Con_marc.h"
#include "registers/Lookup.h"
#include "registers/Register.h"
#include "tests/registers_cad/CadWorld.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// A form that opens a lookup: a neutral field "x" where the focus rests, and
// line edits by name, each exit recorded with the text it saw and who called
// it.
class Caller : public ui::Form
{
public:
    // The object name is the caller's identity: the tests give it a real register's name, such as
    // T_cad_pneu, to see whether a lookup takes this form for that register. The edits carry the
    // field names the lookup is expected to fill, and need no other likeness to the register.
    Caller(const QString& name, const QStringList& fields)
    {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        auto* rest = new QLineEdit(this);
        rest->setObjectName(QStringLiteral("x"));
        layout->addWidget(rest);
        for (const QString& field : fields) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(field);
            layout->addWidget(edit);
            // An entry reads field:text:caller. When the lookup's button is passed as sender, the
            // entry becomes "Emarc:007:BitBtn1@T_con_marc"; the edit itself gives "self" and a
            // null sender gives an empty last part. The text is read while the exit runs, so the
            // entry also proves that the code was written before the exit was called. A sender
            // other than the edit must be a widget, because of the static_cast.
            onExit(edit, [this, edit](QObject* sender) {
                const QString by = sender == edit ? QStringLiteral("self")
                                   : sender       ? sender->objectName() + QLatin1Char('@') +
                                                  static_cast<QWidget*>(sender)->window()->objectName()
                                            : QString();
                log << edit->objectName() + QLatin1Char(':') + edit->text() + QLatin1Char(':') + by;
            });
        }
        // Carries the object name that the focus checks compare with, since a lookup can hand the
        // focus to this button instead of a field.
        Incluir = new QPushButton(QStringLiteral("&Incluir"), this);
        Incluir->setObjectName(QStringLiteral("Incluir"));
        layout->addWidget(Incluir);
    }

    // Gives null for a name that was not passed to the constructor, apart from "x"; the tests use
    // the result unchecked, so they ask only for names they created.
    QLineEdit* field(const QString& name) { return findChild<QLineEdit*>(name); }

    QPushButton* Incluir;
    // Grows with each exit until a test clears it, so comparing the whole list also catches an
    // exit that ran twice or on the wrong field.
    QStringList log;
};

// Both sides are trimmed, so "DE " and "DE" find the same row whatever padding the grid hands out.
// The first match wins, and -1 means that no row has the code.
int rowOf(const ui::QueryGrid* grid, const QString& key, const QString& code)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->text(row, key).trimmed() == code.trimmed())
            return row;
    }
    return -1;
}

// The codes come in the order the grid shows them, which is what the sort checks compare. Trimming
// lets a three-character code such as "DD " be expected as "DD".
QStringList keys(const ui::QueryGrid* grid, const QString& key)
{
    QStringList list;
    for (int row = 0; row < grid->rowCount(); ++row)
        list << grid->text(row, key).trimmed();
    return list;
}

// Chooses the row with the code in the open lookup and accepts it, by "&Ok"
// or by a double-click on the row.
void choose(registers::Lookup* lookup, const QString& code, bool doubleClick)
{
    // The key field differs from lookup to lookup, so it is taken from the lookup's own
    // definition; that lets one helper serve all six.
    const int row = rowOf(lookup->DBGrid1, QLatin1String(lookup->definition().key), code);
    // A failure here returns from choose only and leaves the lookup open; inLookup then sees it
    // still visible and closes it.
    QVERIFY2(row >= 0, qPrintable(code));
    lookup->DBGrid1->setCurrentRow(row);
    if (doubleClick) {
        QVERIFY(uitest::waitActive(lookup));
        // Column 0 serves only to get a point inside the row; the centre of its cell keeps the
        // click clear of the borders to the neighbouring rows.
        const QRect cell = lookup->DBGrid1->visualRect(lookup->DBGrid1->model()->index(row, 0));
        // The first click of the two selects the row, as it does for the user.
        QTest::mouseClick(lookup->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(lookup->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    }
}

// Runs the checks inside the next lookup; a lookup a failed check left open
// is closed, so the test fails instead of waiting.
void inLookup(std::function<void(registers::Lookup* lookup)> checks)
{
    // Must be called before the action that opens the lookup, because that action blocks until the
    // lookup closes. The checks are moved into the closure since they run after inLookup has
    // returned. Callers capture their locals by reference, which holds because they open the
    // lookup in the same function, while those locals still exist.
    uitest::whenModal([checks = std::move(checks)](QWidget* modal) {
        auto* lookup = qobject_cast<registers::Lookup*>(modal);
        if (lookup)
            checks(lookup);
        else
            QTest::qFail("not a lookup", __FILE__, __LINE__);
        // Checks are expected to end the lookup themselves, by Ok, by Retorna or by a
        // double-click. One that is still visible counts as a failure and is closed, which lets
        // the blocked opening call return.
        if (modal->isVisible()) {
            QTest::qFail("the lookup stayed open", __FILE__, __LINE__);
            modal->close();
        }
    });
}

const QColor titleColor(231, 227, 232);
// Marks the title the rows are sorted by; the other titles carry titleColor. The sort test expects
// exactly one title in this colour.
const QColor sortColor(193, 198, 238);

} // namespace

// Tests the lookups from both ends: opened by the real registers and the menu, and by a Caller
// standing in for a register. The path is the same throughout: the global origem_consulta holds
// the letter that tells a lookup whom to write to, inLookup arms the checks, and then a button,
// openOnDemandForm or the menu opens the lookup and blocks until it closes. What was handed back
// is checked after that. The program starts once for all tests, while init refills the tables and
// empties the letter before each data row.
class TestConsultasCad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void registerGetsTheChosenRow_data();
    void registerGetsTheChosenRow();
    void handsBackByLetter_data();
    void handsBackByLetter();
    void emptyTableDisablesOk();
    void sortsByTheClickedTitle_data();
    void sortsByTheClickedTitle();
    void swapReasonWords_data();
    void swapReasonWords();
    void menuBrowses_data();
    void menuBrowses();

private:
    // Has to stay above m_program, whose initializer takes it: members are built in the order of
    // declaration and destroyed in reverse, so the database outlives the program that uses it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
};

void TestConsultasCad::initTestCase()
{
    PNEUS_START_PROGRAM(m_program, cadworld::registers());
    cadworld::registerLookups();
}

void TestConsultasCad::cleanupTestCase()
{
    m_program.stop();
}

void TestConsultasCad::init()
{
    m_tdb.clear();
    testing::addCompany(m_tdb.db());
    db::Database& db = m_tdb.db();
    cadworld::insert(db, "PNEMARCA", {"007", "", "", "", "PIRELLI", "R"});
    // Brands 008 and 009 share a name, as sizes 02 and 03 share a description. These ties let the
    // sort tests see that equal values fall back to the code, and make a choice by code differ
    // from one by name.
    cadworld::insert(db, "PNEMARCA", {"008", "", "", "", "MICHELIN", "R"});
    cadworld::insert(db, "PNEMARCA", {"009", "", "", "", "MICHELIN", "R"});
    cadworld::insert(db, "PNEMEDID", {"01", "B 1000 R20"});
    cadworld::insert(db, "PNEMEDID", {"02", "A 295/80"});
    cadworld::insert(db, "PNEMEDID", {"03", "A 295/80"});
    cadworld::insert(db, "PNEMODEL", {"01", "LISO", "16", "R"});
    cadworld::insert(db, "PNEMODEL", {"02", "BORRACHUDO", "14", "D"});
    cadworld::insert(db, "PNETIPO", {"01", "LISO", "VIPAL"});
    cadworld::insert(db, "PNETIPO", {"02", "BORRACHUDO", "BANDAG"});
    // The codes are three characters wide, so the two-letter ones are stored with a blank. They go
    // in as DE, EST, DD, an order unlike the DD, DE, EST expected on opening, so the lookup has to
    // sort them and cannot pass by showing them as inserted.
    cadworld::insert(db, "PNEPOSIC", {"DE ", "DIANTEIRO ESQUERDO", "S"});
    cadworld::insert(db, "PNEPOSIC", {"EST", "ESTEPE", "N"});
    cadworld::insert(db, "PNEPOSIC", {"DD ", "DIANTEIRO DIREITO", "S"});
    cadworld::insert(db, "PNETROCA", {"001", "DESGASTE", "1", "0", "1", "1"});
    cadworld::insert(db, "PNETROCA", {"002", "FURO", "0", "1", "0", "2"});
    // The letter is global and outlives a test; emptying it keeps one test's caller from leaking
    // into the next.
    origem_consulta = QString();
}

void TestConsultasCad::registerGetsTheChosenRow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("codeField");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shownField");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("doubleClick");
    // Chooses 008, although 009 has the same name: the code field is what shows that the right one
    // of the two MICHELIN rows came back.
    QTest::newRow("brands") << "T_cad_marc"
                            << "Ecodi"
                            << "008"
                            << "Efabri"
                            << "MICHELIN" << false;
    QTest::newRow("sizes") << "T_cad_medidas"
                           << "Ecodi"
                           << "02"
                           << "Edesc"
                           << "A 295/80" << true;
    QTest::newRow("models") << "T_cad_modelos"
                            << "Ecodi"
                            << "02"
                            << "Ecaplo"
                            << "14" << false;
    QTest::newRow("rubber types") << "T_cad_tipo"
                                  << "Ecodi"
                                  << "02"
                                  << "Eborr"
                                  << "BANDAG" << false;
    QTest::newRow("swap reasons") << "T_cad_troc"
                                  << "Ecodi"
                                  << "002"
                                  << "desc"
                                  << "FURO" << true;
    // Handed back with its trailing blank, as stored, and found so.
    QTest::newRow("positions") << "T_cad_pos"
                               << "pos"
                               << "DE "
                               << "des"
                               << "DIANTEIRO ESQUERDO" << false;
}

void TestConsultasCad::registerGetsTheChosenRow()
{
    QFETCH(QString, form);
    QFETCH(QString, codeField);
    QFETCH(QString, code);
    QFETCH(QString, shownField);
    QFETCH(QString, shown);
    QFETCH(bool, doubleClick);
    auto* f = qobject_cast<registers::Register*>(residentForm(form));
    QVERIFY(f);
    f->showBeside();
    QVERIFY(uitest::waitActive(f));
    bool opened = false;
    // Armed before the click on BitBtn2, which does not return until the lookup has closed. The
    // checks inside show that the register set its own letter, "A", and made itself the lookup's
    // parent.
    inLookup([&](registers::Lookup* lookup) {
        opened = true;
        QCOMPARE(origem_consulta.str(), QStringLiteral("A"));
        QCOMPARE(lookup->parentWidget(), static_cast<QWidget*>(f));
        choose(lookup, code, doubleClick);
    });
    QTest::mouseClick(f->BitBtn2, Qt::LeftButton);
    QVERIFY(opened);
    // Compared without trimming, so for the positions the field must hold "DE " with its blank.
    // The second field is not the key, so its value shows that the register went on to load the
    // record.
    QCOMPARE(f->findChild<QLineEdit*>(codeField)->text(), code);
    QCOMPARE(f->findChild<QLineEdit*>(shownField)->text(), shown);
    // A record that was found can be changed or deleted but not included again, so the three
    // buttons show that the register took the code for an existing one.
    QVERIFY(f->Alterar->isEnabled());
    QVERIFY(f->Excluir->isEnabled());
    QVERIFY(!f->Incluir->isEnabled());
    QVERIFY(uitest::waitActive(f));
    testing::ScriptedDialogs dialogs;
    f->close();
}

void TestConsultasCad::handsBackByLetter_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("incluir"); // -1 untouched, 0 disabled, 1 enabled
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("focus");
    const QStringList none;
    // With letter B the chosen 007 goes into Emarc, whose exit runs once with the lookup's BitBtn1
    // as sender, and the focus moves on to tipo. In the next two rows the form has just the field
    // that is filled, and the focus is expected there.
    QTest::newRow("brands B") << "T_con_marc"
                              << "B"
                              << "T_cad_pneu" << QStringList{"Emarc", "tipo"} << -1 << "007"
                              << QStringList{"Emarc:007:BitBtn1@T_con_marc"} << "tipo";
    QTest::newRow("sizes B") << "T_con_medidas"
                             << "B"
                             << "T_cad_pneu" << QStringList{"Emedi"} << -1 << "03"
                             << QStringList{"Emedi:03:BitBtn1@T_con_medidas"} << "Emedi";
    QTest::newRow("models B") << "T_con_modelos"
                              << "B"
                              << "T_cad_pneu" << QStringList{"Emode"} << -1 << "01"
                              << QStringList{"Emode:01:BitBtn1@T_con_modelos"} << "Emode";
    QTest::newRow("rubber types C") << "T_con_tipo"
                                    << "C"
                                    << "T_dig_refo" << QStringList{"r_tip", "r_val"} << -1 << "02"
                                    << QStringList{"r_tip:02:BitBtn1@T_con_tipo"} << "r_val";
    // This row and the next differ only in the state of Incluir: enabled, it receives the focus;
    // disabled, it cannot, and the focus stays on x. The code is written and the exit runs in
    // both.
    QTest::newRow("reasons B, Incluir enabled") << "T_con_troc"
                                                << "B"
                                                << "T_dig_troc" << QStringList{"t_mot"} << 1 << "002"
                                                << QStringList{"t_mot:002:BitBtn1@T_con_troc"} << "Incluir";
    QTest::newRow("reasons B, Incluir disabled") << "T_con_troc"
                                                 << "B"
                                                 << "T_dig_troc" << QStringList{"t_mot"} << 0 << "002"
                                                 << QStringList{"t_mot:002:BitBtn1@T_con_troc"} << "x";
    QTest::newRow("positions A") << "T_con_pos"
                                 << "A"
                                 << "T_cad_pos" << QStringList{"pos", "des"} << -1 << "EST"
                                 << QStringList{"pos:EST:BitBtn1@T_con_pos"} << "des";
    // A letter names its caller; another form with the same field gets nothing.
    QTest::newRow("letter of another form")
        << "T_con_marc"
        << "A"
        << "T_cad_medidas" << QStringList{"Ecodi", "Efabri"} << -1 << "007" << none << "x";
    QTest::newRow("menu letter") << "T_con_marc"
                                 << "Z"
                                 << "T_cad_marc" << QStringList{"Ecodi", "Efabri"} << -1 << "007" << none
                                 << "x";
    QTest::newRow("unknown letter") << "T_con_tipo"
                                    << "Q"
                                    << "T_dig_refo" << QStringList{"r_tip", "r_val"} << -1 << "01" << none
                                    << "x";
}

void TestConsultasCad::handsBackByLetter()
{
    QFETCH(QString, lookup);
    QFETCH(QString, letter);
    QFETCH(QString, caller);
    QFETCH(QStringList, fields);
    QFETCH(int, incluir);
    QFETCH(QString, code);
    QFETCH(QStringList, log);
    QFETCH(QString, focus);
    Caller form(caller, fields);
    // Only 0 disables the button; -1 leaves it enabled just as 1 does, and marks the rows where
    // its state does not matter.
    form.Incluir->setEnabled(incluir != 0);
    QVERIFY(uitest::showActive(form));
    // The focus starts on a field that no lookup writes to, so finding it on x afterwards means
    // that the lookup did not move it.
    form.field("x")->setFocus();
    QTRY_VERIFY(form.field("x")->hasFocus());
    // Both ways of accepting must give the same result on the same form. The expected log is
    // shared by the two rounds, so a double-click also has to name BitBtn1 as the sender. Log and
    // fields are emptied first, or the second round would pass on what the first one left.
    for (bool doubleClick : {false, true}) {
        form.log.clear();
        for (const QString& name : fields)
            form.field(name)->clear();
        origem_consulta = letter;
        bool opened = false;
        inLookup([&](registers::Lookup* lookup) {
            opened = true;
            choose(lookup, code, doubleClick);
        });
        // Returns once the lookup has closed, so the log and the fields are final from here on.
        // The result tells that the form was opened, not that a row was taken: it is also true
        // after Retorna.
        QVERIFY(openOnDemandForm(lookup, &form));
        QVERIFY(opened);
        QCOMPARE(form.log, log);
        for (const QString& name : fields) {
            // The expected log says which field was filled. For "Emarc:007:BitBtn1@T_con_marc"
            // Emarc must hold 007 and tipo must be empty; with an empty log every field must be
            // empty. The colon keeps a name from matching a longer one that begins with it.
            const bool written = !log.isEmpty() && log.first().startsWith(name + QLatin1Char(':'));
            QCOMPARE(form.field(name)->text(), written ? code : QString());
        }
        QVERIFY(uitest::waitActive(&form));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        // Puts the start position back for the second round. An exit caused by this move does not
        // count, because the log is cleared when that round begins.
        form.field("x")->setFocus();
        QTRY_VERIFY(form.field("x")->hasFocus());
    }
}

void TestConsultasCad::emptyTableDisablesOk()
{
    // Removes the brands that init has just inserted; the next test gets them back.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNEMARCA"));
    Caller form(QStringLiteral("T_cad_marc"), {"Ecodi", "Efabri"});
    QVERIFY(uitest::showActive(form));
    origem_consulta = QStringLiteral("A");
    bool opened = false;
    inLookup([&](registers::Lookup* lookup) {
        opened = true;
        QCOMPARE(lookup->DBGrid1->rowCount(), 0);
        QVERIFY(!lookup->BitBtn1->isEnabled());
        QTest::mouseClick(lookup->BitBtn2, Qt::LeftButton);
    });
    QVERIFY(openOnDemandForm(QStringLiteral("T_con_marc"), &form));
    QVERIFY(opened);
    // The global pointer must be null again once the lookup has closed, also when it closed
    // without a choice.
    QVERIFY(!T_con_marc);
    QVERIFY(form.log.isEmpty());
    QCOMPARE(form.field("Ecodi")->text(), QString());

    // "&Retorna" writes nothing also over a full list.
    cadworld::insert(m_tdb.db(), "PNEMARCA", {"007", "", "", "", "PIRELLI", "R"});
    inLookup([&](registers::Lookup* lookup) {
        QVERIFY(lookup->BitBtn1->isEnabled());
        QTest::mouseClick(lookup->BitBtn2, Qt::LeftButton);
    });
    QVERIFY(openOnDemandForm(QStringLiteral("T_con_marc"), &form));
    QVERIFY(form.log.isEmpty());
}

void TestConsultasCad::sortsByTheClickedTitle_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QStringList>("atActivation");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("sorted");
    // Column numbers count from 0. Here "A 295/80" is shared by 02 and 03 and comes before "B 1000
    // R20" of 01, which gives 02, 03, 01.
    QTest::newRow("sizes by description, then code")
        << "T_con_medidas" << QStringList{"01", "02", "03"} << 1 << QStringList{"02", "03", "01"};
    QTest::newRow("brands by name, then code")
        << "T_con_marc" << QStringList{"007", "008", "009"} << 1 << QStringList{"008", "009", "007"};
    // EST has the flag N and the other two have S, so it moves from last to first, while DD and DE
    // keep the order of their codes.
    QTest::newRow("positions by km flag, then code")
        << "T_con_pos" << QStringList{"DD", "DE", "EST"} << 2 << QStringList{"EST", "DD", "DE"};
    QTest::newRow("models by structure")
        << "T_con_modelos" << QStringList{"01", "02"} << 3 << QStringList{"02", "01"};
    QTest::newRow("rubber types by rubber")
        << "T_con_tipo" << QStringList{"01", "02"} << 2 << QStringList{"02", "01"};
    // Reason 002 stores 0 where 001 stores 1, both in the destination and in the flag of the next
    // case, so either title turns the order round.
    QTest::newRow("reasons by destination")
        << "T_con_troc" << QStringList{"001", "002"} << 2 << QStringList{"002", "001"};
    QTest::newRow("reasons by km since fitting")
        << "T_con_troc" << QStringList{"001", "002"} << 4 << QStringList{"002", "001"};
}

void TestConsultasCad::sortsByTheClickedTitle()
{
    QFETCH(QString, lookup);
    QFETCH(QStringList, atActivation);
    QFETCH(int, column);
    QFETCH(QStringList, sorted);
    // A caller with no fields and a name of its own, together with the letter Z, keeps handing
    // back out of this test.
    Caller form(QStringLiteral("T_outro"), {});
    QVERIFY(uitest::showActive(form));
    origem_consulta = QStringLiteral("Z");
    bool opened = false;
    inLookup([&](registers::Lookup* lookup) {
        opened = true;
        const QString key = QLatin1String(lookup->definition().key);
        ui::GridHeader* titles = lookup->DBGrid1->titles();
        // A lookup opens sorted by its first column, the code, and that title is already coloured
        // before any click.
        QCOMPARE(keys(lookup->DBGrid1, key), atActivation);
        QCOMPARE(titles->sectionColor(0), sortColor);
        // A row added meanwhile shows at the next click: every sort reads again.
        cadworld::insert(m_tdb.db(), "PNEMARCA", {"000", "", "", "", "ZZZ", "R"});
        // The point is 4 pixels inside the left edge of the wanted title, at half its height. The
        // position is asked in viewport coordinates, because the click goes to the viewport.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 4, titles->height() / 2));
        // The row is added to PNEMARCA whichever lookup is open, so only the brands show it. Its
        // name ZZZ puts it last, although its code 000 would come first: the expected list becomes
        // 008, 009, 007, 000.
        QStringList expected = sorted;
        if (lookup->objectName() == QLatin1String("T_con_marc"))
            expected.append(QStringLiteral("000"));
        QCOMPARE(keys(lookup->DBGrid1, key), expected);
        for (int c = 0; c < lookup->DBGrid1->columnCount(); ++c)
            QCOMPARE(titles->sectionColor(c), c == column ? sortColor : titleColor);
        // Reading the rows again must leave the lookup usable, so Ok is still enabled and closes
        // it.
        QVERIFY(lookup->BitBtn1->isEnabled());
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    QVERIFY(openOnDemandForm(lookup, &form));
    QVERIFY(opened);
}

void TestConsultasCad::swapReasonWords_data()
{
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QStringList>("words");
    // The third, fourth and fifth values of the stored row become the words of grid columns 2, 3
    // and 4: "1", "0", "1" are shown as RECAPADOR, N, S.
    QTest::newRow("retreader, no, yes")
        << QStringList{"005", "R", "1", "0", "1", "1"} << QStringList{"RECAPADOR", "N", "S"};
    QTest::newRow("blank flag reads no")
        << QStringList{"005", "R", "3", " ", "0", "1"} << QStringList{"SUCATA", "N", "N"};
    QTest::newRow("sold, yes, yes") << QStringList{"005", "R", "4", "1", "1", "1"}
                                    << QStringList{"VENDIDO", "S", "S"};
    // Destination 9 has no word and shows as empty text, while the two flags beside it are still
    // translated, to S and N.
    QTest::newRow("destination out of the list")
        << QStringList{"005", "R", "9", "1", "0", "1"} << QStringList{"", "S", "N"};
}

void TestConsultasCad::swapReasonWords()
{
    QFETCH(QStringList, row);
    QFETCH(QStringList, words);
    // Leaves the row under test as the only one, so row 0 of the grid is sure to be it.
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNETROCA"));
    cadworld::insert(m_tdb.db(), "PNETROCA", row);
    Caller form(QStringLiteral("T_outro"), {});
    QVERIFY(uitest::showActive(form));
    origem_consulta = QStringLiteral("Z");
    QStringList shown;
    inLookup([&](registers::Lookup* lookup) {
        // Only collected here and compared after the lookup has closed, so a wrong word cannot end
        // the checks before Retorna is pressed.
        for (int c = 2; c < 5; ++c)
            shown << lookup->DBGrid1->cellText(0, c);
        QTest::mouseClick(lookup->BitBtn2, Qt::LeftButton);
    });
    QVERIFY(openOnDemandForm(QStringLiteral("T_con_troc"), &form));
    QCOMPARE(shown, words);
}

void TestConsultasCad::menuBrowses_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("menu401") << "menu401"
                             << "Consulta do Cadastro de Marcas";
    QTest::newRow("menu402") << "menu402"
                             << "Consulta do Cadastro de Medidas";
    QTest::newRow("menu403") << "menu403"
                             << "Consulta do Cadastro de Modelos";
    QTest::newRow("menu404") << "menu404"
                             << "Consulta do Cadastro de Tipos de Borracha";
    QTest::newRow("menu405") << "menu405"
                             << "Consulta do Cadastro de Motivos de Trocas";
    // The caption has letters outside ASCII, and Qt reads the literal as UTF-8; this source has to
    // stay in that encoding for the comparison to hold.
    QTest::newRow("menu406") << "menu406"
                             << "Consulta do Cadastro de Posições";
}

// Opened from the menu a lookup is a browser: "&Ok" closes and writes nothing,
// also into the register whose letter was set last.
void TestConsultasCad::menuBrowses()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    // Set on purpose to the letter under which a register would accept a row. The menu has to
    // replace it with Z before the lookup opens, which the check inside confirms.
    origem_consulta = QStringLiteral("A");
    QString title;
    inLookup([&](registers::Lookup* lookup) {
        title = lookup->windowTitle();
        QCOMPARE(origem_consulta.str(), QStringLiteral("Z"));
        QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
    });
    MenuPrinc->menuItemClick(item);
    QCOMPARE(title, caption);
    // Goes through all resident forms, not just the one that matches the item, and takes each for
    // a Register without a check. The program is shared by all tests, so a field left filled by an
    // earlier one would fail here too.
    for (const QString& name : residentFormNames()) {
        auto* f = static_cast<registers::Register*>(residentForm(name));
        for (QLineEdit* edit : f->findChildren<QLineEdit*>())
            QCOMPARE(edit->text(), QString());
        QVERIFY(!f->Alterar->isEnabled() && !f->Incluir->isEnabled());
    }
}

QTEST_MAIN(TestConsultasCad)
#include "tst_consultas_cad.moc"
