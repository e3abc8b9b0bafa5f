// The sizes, models, rubber types, positions and swap reasons registers, by
// what each adds to the register pattern.

#include "app/MenuPrinc.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "platform/ui/MaskEdit.h"
#include "registers/Cad_medidas.h"
#include "registers/Cad_modelos.h"
#include "registers/Cad_pos.h"
#include "registers/Cad_tipo.h"
#include "registers/Cad_troc.h"
#include "controls/RadioGroup.h"
#include "tests/registers_cad/CadWorld.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/ui/UiTesting.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using ui::Answer;
using ui::DialogKind;

namespace {

const QString inclusao = QStringLiteral("Você Confirma a Inclusão ?");

} // namespace

// Each test picks its form and opens it with show(), which remembers it for cleanup(). The forms
// live as long as the program, so what a form shows after a clear or a load is checked without
// assuming that it was built anew.
class TestCadastros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void fieldsDoNotOverlap_data();
    void fieldsDoNotOverlap();
    void fieldsAsWideAsTheirLength_data();
    void fieldsAsWideAsTheirLength();
    void insertThenLoad_data();
    void insertThenLoad();
    void structureOtherThanDiagonalIsRadial();
    void deletingASizeInUseSucceeds();
    void positionCodesArePadded_data();
    void positionCodesArePadded();
    void positionKmFlag_data();
    void positionKmFlag();
    void reasonFlagsFollowTheRow();
    void reasonZeroLifeCannotBeChanged();
    void reasonDestination_data();
    void reasonDestination();
    void reasonWithoutValidDestination();
    void subconditionsFromParameters_data();
    void subconditionsFromParameters();

private:
    // Opens the form beside the menu and hands it back, so that callers can cast it to the
    // register they need.
    ui::Form* show(ui::Form* form);
    // A failed check inside returns from this helper only, so callers still compare the stored row
    // themselves.
    void insertConfirmed(QPushButton* incluir);
    QStringList reason(const QString& code)
    {
        // The order matters to callers that use value(): 1 is the destination, 2 and 3 are the
        // zerq and zerr boxes, 4 is the sub-condition.
        return cadworld::row(m_tdb.db(), "PNETROCA", "T_CO", code, {"T_DE", "T_DT", "T_ZQ", "T_ZR", "T_SC"});
    }

    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    // Not owned; null while no form has been shown by the current test.
    ui::Form* m_shown = nullptr;
};

void TestCadastros::initTestCase()
{
    PNEUS_START_PROGRAM(m_program, cadworld::registers());
}

void TestCadastros::cleanupTestCase()
{
    m_program.stop();
}

void TestCadastros::init()
{
    m_tdb.clear();
    testing::Company company;
    // The third of these names is replaced in the test on parameters, while the second is expected
    // there as it stands.
    company.subConditions = {"NOVO", "USADO", "RECAPADO", "CONSERTO", "", ""};
    testing::addCompany(m_tdb.db(), company);
    // Sizes and models start with code 01 alone, so a typed "2" is a new code in both.
    cadworld::insert(m_tdb.db(), "PNEMEDID", {"01", "295/80 R22.5"});
    // X is neither of the structures the form writes, D and R.
    cadworld::insert(m_tdb.db(), "PNEMODEL", {"01", "LISO", "16", "X"});
    cadworld::insert(m_tdb.db(), "PNEPOSIC", {"DE", "DIANTEIRO ESQUERDO", "S"});
    // Any value but S counts as the box being off; X checks that, where N would not.
    cadworld::insert(m_tdb.db(), "PNEPOSIC", {"EST", "ESTEPE", "X"});
    // The two reasons are opposites in both boxes, so loading one after the other shows each box
    // changing. The 9 in the second matches none of the six radios.
    cadworld::insert(m_tdb.db(), "PNETROCA", {"001", "DESGASTE", "1", "1", "0", "3"});
    cadworld::insert(m_tdb.db(), "PNETROCA", {"002", "FURO", "0", "0", "1", "9"});
}

void TestCadastros::cleanup()
{
    testing::ScriptedDialogs dialogs;
    // Null when a test failed before it showed a form.
    if (m_shown)
        m_shown->close();
    m_shown = nullptr;
}

ui::Form* TestCadastros::show(ui::Form* form)
{
    m_shown = form;
    form->showBeside();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns one.
    if (!uitest::waitActive(form))
        qWarning("the register did not become active");
    return form;
}

void TestCadastros::insertConfirmed(QPushButton* incluir)
{
    // Lives just for this one click, so a test can call this helper again for a further insert.
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::InformationOkCancel, inclusao, Answer::Ok);
    QTest::mouseClick(incluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
}

void TestCadastros::fieldsDoNotOverlap_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("models") << "T_cad_modelos"
                            << QStringList{"Ecodi", "BitBtn2", "Edesc", "Ecaplo", "est1", "est2"};
    // This register names its code field pos instead of Ecodi, which is also why it has no row in
    // insertThenLoad.
    QTest::newRow("positions") << "T_cad_pos" << QStringList{"pos", "BitBtn2", "des", "atu"};
    QTest::newRow("swap reasons") << "T_cad_troc" << QStringList{"Ecodi", "BitBtn2", "desc", "dest",
                                                                 "zerq",  "zerr",    "sc1",  "sc2"};
}

void TestCadastros::fieldsAsWideAsTheirLength_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("brands") << "T_cad_marc" << QStringList{"Ecodi", "Efabri"};
    QTest::newRow("sizes") << "T_cad_medidas" << QStringList{"Ecodi", "Edesc"};
    QTest::newRow("models") << "T_cad_modelos" << QStringList{"Ecodi", "Edesc", "Ecaplo"};
    QTest::newRow("rubber types") << "T_cad_tipo" << QStringList{"Ecodi", "Edesc", "Eborr"};
    QTest::newRow("swap reasons") << "T_cad_troc" << QStringList{"Ecodi", "desc"};
    QTest::newRow("positions") << "T_cad_pos" << QStringList{"pos", "des"};
}

// A code of a few characters is not stretched across the form: every field
// is about as wide as its longest text.
void TestCadastros::fieldsAsWideAsTheirLength()
{
    QFETCH(QString, form);
    QFETCH(QStringList, fields);
    // The form is found by its registered name, since the data rows hold text and not form
    // variables.
    ui::Form* f = show(qobject_cast<ui::Form*>(residentForm(form)));
    for (const QString& name : fields) {
        auto* field = f->findChild<QLineEdit*>(name);
        QVERIFY2(field, qPrintable(name));
        const QFontMetrics metrics = field->fontMetrics();
        // W stands for the widest letter: a length of 3 is measured as the width of "WWW".
        const int longest = metrics.horizontalAdvance(QString(field->maxLength(), QLatin1Char('W')));
        // The slack of two average characters and 12 pixels leaves room for the frame and margins
        // around the text.
        QVERIFY2(field->width() <= longest + 2 * metrics.averageCharWidth() + 12,
                 qPrintable(QStringLiteral("%1: %2 px for %3 characters")
                                .arg(name)
                                .arg(field->width())
                                .arg(field->maxLength())));
        // The lower limit takes average letters, not wide ones. It also catches a field without a
        // length limit, which Qt reports as 32767 characters.
        QVERIFY2(field->width() >= metrics.averageCharWidth() * field->maxLength(), qPrintable(name));
    }
}

void TestCadastros::fieldsDoNotOverlap()
{
    QFETCH(QString, form);
    QFETCH(QStringList, controls);
    ui::Form* f = show(qobject_cast<ui::Form*>(residentForm(form)));
    QList<QRect> rects;
    for (const QString& name : controls) {
        auto* w = f->findChild<QWidget*>(name);
        // A hidden control may never have been laid out, so its rectangle would prove nothing.
        QVERIFY2(w && w->isVisible(), qPrintable(name));
        // Positions are relative to the parent, and controls may sit in different containers;
        // mapping to the form makes them comparable.
        const QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
        // Compares with the controls before this one, so each pair is checked once. One rectangle
        // is added per name, so rects[i] belongs to controls[i] and the message names both.
        for (int i = 0; i < rects.size(); ++i)
            QVERIFY2(!r.intersects(rects[i]), qPrintable(name + " / " + controls[i]));
        rects << r;
    }
}

void TestCadastros::insertThenLoad_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    // Two pairs of lists run in step: fields with typed, and columns with stored. A row with lists
    // of different lengths would read past the end of one.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("stored");
    // The apostrophe checks the text on the way in and on the way back.
    QTest::newRow("sizes") << "T_cad_medidas"
                           << "PNEMEDID"
                           << "ME_COD" << QStringList{"Edesc"} << QStringList{"275/80 R22'5"}
                           << QStringList{"ME_COD", "ME_DES"} << QStringList{"02", "275/80 R22'5"};
    // est1 is a radio and is clicked, so its typed text is empty and serves just to keep the lists
    // in step.
    QTest::newRow("models, diagonal")
        << "T_cad_modelos"
        << "PNEMODEL"
        << "MO_COD" << QStringList{"Edesc", "Ecaplo", "est1"} << QStringList{"BORRACHUDO", "14", ""}
        << QStringList{"MO_COD", "MO_DES", "MO_CLO", "MO_EST"} << QStringList{"02", "BORRACHUDO", "14", "D"};
    // No radio is touched, so the R comes from the form's default, and the field left alone is
    // stored blank.
    QTest::newRow("models, radial by default")
        << "T_cad_modelos"
        << "PNEMODEL"
        << "MO_COD" << QStringList{"Edesc"} << QStringList{"MISTO"}
        << QStringList{"MO_COD", "MO_DES", "MO_CLO", "MO_EST"} << QStringList{"02", "MISTO", "", "R"};
    QTest::newRow("rubber types") << "T_cad_tipo"
                                  << "PNETIPO"
                                  << "D_CO" << QStringList{"Edesc", "Eborr"}
                                  << QStringList{"LISO TRASEIRO", "BANDAG"}
                                  << QStringList{"D_CO", "D_DE", "D_BO"}
                                  << QStringList{"02", "LISO TRASEIRO", "BANDAG"};
}

// Each field goes to its column, and the stored row comes back into the same
// fields.
void TestCadastros::insertThenLoad()
{
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, stored);
    // Unchecked cast: a form named in the data has to derive from registers::Register and have a
    // code field called Ecodi.
    auto* f = static_cast<registers::Register*>(show(qobject_cast<ui::Form*>(residentForm(form))));
    auto* code = f->findChild<TTextEdit*>("Ecodi");
    QVERIFY(cadworld::typeAndLeave(code, "2"));
    QVERIFY(f->Incluir->isEnabled());
    for (int i = 0; i < fields.size(); ++i) {
        QWidget* field = f->findChild<QWidget*>(fields[i]);
        // The kind of control decides how it is filled; a radio takes a click because there is no
        // text to type.
        if (auto* radio = qobject_cast<QRadioButton*>(field))
            radio->click();
        else
            QVERIFY(cadworld::typeAndLeave(field, typed[i]));
    }
    insertConfirmed(f->Incluir);
    QCOMPARE(cadworld::row(m_tdb.db(), table, key, "02", columns), stored);
    for (const QString& name : fields) {
        // A radio's name gives no line edit, so radios are skipped and only the text fields are
        // checked for being cleared.
        if (auto* edit = f->findChild<QLineEdit*>(name))
            QCOMPARE(edit->text(), QString());
    }
    // The form is blank by now, so whatever it shows next must have come from the table.
    QVERIFY(cadworld::typeAndLeave(code, "2"));
    QVERIFY(f->Alterar->isEnabled());
    for (int i = 0; i < fields.size(); ++i) {
        QWidget* field = f->findChild<QWidget*>(fields[i]);
        if (auto* radio = qobject_cast<QRadioButton*>(field))
            QVERIFY(radio->isChecked());
        else
            QCOMPARE(static_cast<QLineEdit*>(field)->text(), typed[i]);
    }
}

void TestCadastros::structureOtherThanDiagonalIsRadial()
{
    auto* f = static_cast<TT_cad_modelos*>(show(T_cad_modelos));
    // Puts the choice on diagonal first. Otherwise est2 could be checked below merely because it
    // is the default.
    f->est1->click();
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "1"));
    // The stored X is shown as radial.
    QVERIFY(f->est2->isChecked());
    QCOMPARE(f->Ecaplo->text(), QStringLiteral("16"));
    // The alter writes what is shown, so the X becomes R although the user changed nothing.
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    QCOMPARE(cadworld::row(m_tdb.db(), "PNEMODEL", "MO_COD", "01", {"MO_DES", "MO_EST"}),
             (QStringList{"LISO", "R"}));
    QVERIFY(f->est2->isChecked());
}

void TestCadastros::deletingASizeInUseSucceeds()
{
    testing::Tyre tyre;
    tyre.number = QStringLiteral("0000042");
    // Ties the tyre to the size deleted below.
    tyre.size = QStringLiteral("01");
    testing::addTyre(m_tdb.db(), tyre);
    auto* f = static_cast<TT_cad_medidas*>(show(T_cad_medidas));
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "1"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::InformationOkCancel, QStringLiteral("Você Confirma a Exclusão ?"), Answer::Ok);
    QTest::mouseClick(f->Excluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    QCOMPARE(cadworld::count(m_tdb.db(), "PNEMEDID"), 0);
    // The tyre keeps size 01 although that size is gone: the delete is neither refused nor passed
    // on to the tyres.
    QCOMPARE(cadworld::row(m_tdb.db(), "PNEPNEU", "P_NF", "0000042", {"P_MED"}), QStringList{"01"});
}

void TestCadastros::positionCodesArePadded_data()
{
    QTest::addColumn<QString>("typed");
    // Upper case comes with each key, padding only on leaving the field, so the two stages have a
    // column each.
    QTest::addColumn<QString>("shownWhileTyping");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("lower case, found") << "de"
                                       << "DE"
                                       << "DE " << true;
    // The blank shows while typing; on leaving, the code moves to the left and is filled up again:
    // " D" becomes "D  ".
    QTest::newRow("leading blank") << " d"
                                   << " D"
                                   << "D  " << false;
    QTest::newRow("three letters") << "tdi"
                                   << "TDI"
                                   << "TDI" << false;
}

void TestCadastros::positionCodesArePadded()
{
    QFETCH(QString, typed);
    QFETCH(QString, shownWhileTyping);
    QFETCH(QString, key);
    QFETCH(bool, found);
    auto* f = static_cast<TT_cad_pos*>(show(T_cad_pos));
    f->pos->setFocus();
    QTRY_VERIFY(f->pos->hasFocus());
    // typeAndLeave() would press Enter at once, and the text has to be seen before that.
    QTest::keyClicks(f->pos, typed);
    QCOMPARE(f->pos->text(), shownWhileTyping);
    QTest::keyClick(f->pos, Qt::Key_Return);
    QCOMPARE(f->pos->text(), key);
    QCOMPARE(f->Alterar->isEnabled(), found);
    QCOMPARE(f->Incluir->isEnabled(), !found);
    // The stored code ends here; the two new ones go on to be inserted.
    if (found) {
        QCOMPARE(f->des->text(), QStringLiteral("DIANTEIRO ESQUERDO"));
        return;
    }
    QVERIFY(cadworld::typeAndLeave(f->des, "NOVA"));
    insertConfirmed(f->Incluir);
    // Searched by name and read raw, because row() trims and would turn "D  " into "D", hiding the
    // padding this test is about.
    db::Query q(m_tdb.db(), QStringLiteral("SELECT P_POS, P_ATU FROM PNEPOSIC WHERE P_DES = 'NOVA'"));
    q.exec();
    QVERIFY(q.next());
    QCOMPARE(q.text(QStringLiteral("P_POS")), key);
    // A new position runs the kilometres unless the box was cleared.
    QCOMPARE(q.text(QStringLiteral("P_ATU")), QStringLiteral("S"));
    // The insert has cleared the form, and cleared means checked for this box.
    QVERIFY(f->atu->isChecked());
}

void TestCadastros::positionKmFlag_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("S") << "DE" << true << "S";
    // The stored X shows the box off, and an alter with the box off writes N.
    QTest::newRow("anything else") << "EST" << false << "N";
}

void TestCadastros::positionKmFlag()
{
    QFETCH(QString, code);
    QFETCH(bool, shown);
    QFETCH(QString, stored);
    auto* f = static_cast<TT_cad_pos*>(show(T_cad_pos));
    QVERIFY(cadworld::typeAndLeave(f->pos, code));
    QCOMPARE(f->atu->isChecked(), shown);
    // Nothing is edited in between, so any change in P_ATU comes from loading and writing back.
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    QCOMPARE(cadworld::row(m_tdb.db(), "PNEPOSIC", "P_POS", code, {"P_ATU"}), QStringList{stored});
    // Holds for EST too, whose box was off a moment ago: the alter clears the form and brings the
    // default back.
    QVERIFY(f->atu->isChecked());
}

void TestCadastros::reasonFlagsFollowTheRow()
{
    auto* f = static_cast<TT_cad_troc*>(show(T_cad_troc));
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "1"));
    QCOMPARE(f->desc->text(), QStringLiteral("DESGASTE"));
    QVERIFY(f->zerq->isChecked());
    QVERIFY(!f->zerr->isChecked());
    // Sub-conditions are stored counting from 1, so "3" is sc[2].
    QVERIFY(f->sc[2]->isChecked());
    // Destinations count from 0, so "1" is item 1, unlike the sub-conditions.
    QCOMPARE(f->dest->itemIndex(), 1);
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "2"));
    // Both boxes have to turn over from the reason loaded before, not just be set when the column
    // holds 1.
    QVERIFY(!f->zerq->isChecked());
    QVERIFY(f->zerr->isChecked());
    // "9" is no sub-condition: the radio of the previous reason stays.
    QVERIFY(f->sc[2]->isChecked());

    // Straight after a clear, a reason stored with "0" shows the box cleared
    // and alter keeps the "0".
    QTest::mouseClick(f->Limpar, Qt::LeftButton);
    // These are the defaults after Limpar: zerr on, the first sub-condition and the first
    // destination. Each of them differs from what reason 001 stores.
    QVERIFY(f->zerr->isChecked());
    QVERIFY(f->sc[0]->isChecked());
    QCOMPARE(f->dest->itemIndex(), 0);
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "1"));
    QVERIFY(!f->zerr->isChecked());
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    // The row is the same as init() stored it, so none of the defaults slipped in with the alter.
    QCOMPARE(reason("001"), (QStringList{"DESGASTE", "1", "1", "0", "3"}));
}

void TestCadastros::reasonZeroLifeCannotBeChanged()
{
    auto* f = static_cast<TT_cad_troc*>(show(T_cad_troc));
    // Off from the moment the form opens, before any code is loaded.
    QVERIFY(!f->zerq->isEnabled());
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "1"));
    QVERIFY(cadworld::typeAndLeave(f->desc, "DESGASTE IRREGULAR"));
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    // T_ZQ passes through the alter unchanged even though the user cannot reach its box.
    QCOMPARE(reason("001").value(2), QStringLiteral("1"));
    // A reason inserted right after a clear does not zero the life.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "3"));
    QVERIFY(cadworld::typeAndLeave(f->desc, "NOVO"));
    insertConfirmed(f->Incluir);
    // After the name come the form's defaults: destination 0, zerq off, zerr on, sub-condition 1.
    // The zerq of reason 001, loaded just before, is not carried over.
    QCOMPARE(reason("003"), (QStringList{"NOVO", "0", "0", "1", "1"}));
}

void TestCadastros::reasonDestination_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("item");
    QTest::newRow("sold") << "4" << 4;
    QTest::newRow("stock") << "0" << 0;
    // -1 is a list with nothing chosen.
    QTest::newRow("not a digit") << "X" << -1;
    QTest::newRow("blank") << " " << -1;
    // A valid digit is not enough: the list has no item 7.
    QTest::newRow("digit out of the list") << "7" << -1;
}

void TestCadastros::reasonDestination()
{
    QFETCH(QString, stored);
    QFETCH(int, item);
    m_tdb.db().exec(QStringLiteral("DELETE FROM PNETROCA"));
    // The stored value goes in third place, the column T_DT that reason() reads as the
    // destination.
    cadworld::insert(m_tdb.db(), "PNETROCA", {"005", "MOTIVO", stored, "0", "1", "1"});
    auto* f = static_cast<TT_cad_troc*>(show(T_cad_troc));
    testing::ScriptedDialogs dialogs; // no error box
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "5"));
    QCOMPARE(f->dest->itemIndex(), item);
    // The reason counts as found whatever its destination, so it can still be altered.
    QVERIFY(f->Alterar->isEnabled());
    QCOMPARE(dialogs.shown().size(), 0);
}

// A stored destination outside the list: an alter keeps it, and it is not
// copied under a new code until the user picks one.
void TestCadastros::reasonWithoutValidDestination()
{
    cadworld::insert(m_tdb.db(), "PNETROCA", {"005", "MOTIVO", "X", "0", "1", "1"});
    auto* f = static_cast<TT_cad_troc*>(show(T_cad_troc));
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "5"));
    QVERIFY(cadworld::typeAndLeave(f->desc, "MOTIVO NOVO"));
    testing::ScriptedDialogs dialogs;
    QTest::mouseClick(f->Alterar, Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 0);
    // The X survives because the alter with no destination chosen leaves the stored one in place.
    QCOMPARE(reason("005"), (QStringList{"MOTIVO NOVO", "X", "0", "1", "1"}));

    // The alter has cleared the form, so the reason is loaded once more to get back to an empty
    // destination.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "5"));
    // 006 is unknown and keeps what is shown, including the list with nothing chosen.
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "6"));
    QCOMPARE(f->dest->itemIndex(), -1);
    // The warning is the one box expected: the insert is turned down before it asks for
    // confirmation.
    dialogs.expect(DialogKind::Warning, QStringLiteral("Atenção !  Informe a Condição (Destino)"));
    QTest::mouseClick(f->Incluir, Qt::LeftButton);
    QVERIFY(dialogs.allShown());
    QVERIFY(reason("006").isEmpty());
    QCOMPARE(f->Ecodi->text(), QStringLiteral("006"));
    // Item 3 is stored as "3" in the row below.
    f->dest->item(3)->click();
    insertConfirmed(f->Incluir);
    // Name, boxes and sub-condition are those loaded from 005; the destination alone was picked by
    // hand.
    QCOMPARE(reason("006"), (QStringList{"MOTIVO NOVO", "3", "0", "1", "1"}));
}

void TestCadastros::subconditionsFromParameters_data()
{
    QTest::addColumn<bool>("parameters");
    // Counts from 1 like the stored digit, which leaves 0 free to mean none.
    QTest::addColumn<int>("picked"); // 0 picks none
    QTest::addColumn<QString>("stored");
    // The first sub-condition stays checked although its radio is hidden, so "1" is stored without
    // ever being on offer.
    QTest::newRow("only the third in use, none picked") << true << 0 << "1";
    QTest::newRow("only the third in use, picked") << true << 3 << "3";
    QTest::newRow("no parameters row") << false << 0 << "1";
}

void TestCadastros::subconditionsFromParameters()
{
    QFETCH(bool, parameters);
    QFETCH(int, picked);
    QFETCH(QString, stored);
    // Done before the form is shown: the form itself exists since the start, and it has to take
    // the parameters up on showing.
    m_tdb.db().exec(parameters
                        ? QStringLiteral("UPDATE PNEPARAM SET P_CON1 = 'N', P_CON2 = 'N', P_CON3 = 'S', "
                                         "P_CON4 = 'N', P_SCO3 = 'RECAP'")
                        : QStringLiteral("DELETE FROM PNEPARAM"));
    auto* f = static_cast<TT_cad_troc*>(show(T_cad_troc));
    // With the parameters only sc[2] is on show; without the row all six are hidden.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f->sc[i]->isVisible(), parameters && i == 2);
    if (parameters) {
        QCOMPARE(f->sc[2]->text(), QStringLiteral("RECAP"));
        // A hidden radio still gets its text, here the second name set in init().
        QCOMPARE(f->sc[1]->text(), QStringLiteral("USADO"));
    }
    QVERIFY(f->sc[0]->isChecked());
    QVERIFY(cadworld::typeAndLeave(f->Ecodi, "4"));
    QVERIFY(cadworld::typeAndLeave(f->desc, "NOVO"));
    // Turns the number into an index: 3 clicks sc[2], and "3" is what should be stored.
    if (picked)
        f->sc[picked - 1]->click();
    insertConfirmed(f->Incluir);
    QCOMPARE(reason("004").value(4), stored);
}

QTEST_MAIN(TestCadastros)
#include "tst_cadastros.moc"
