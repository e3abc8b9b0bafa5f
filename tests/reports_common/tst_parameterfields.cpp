/*
 * Drives the declared parameter fields through real forms on a running program. A form declares
 * its fields in its constructor, tying most of them to members of a parameter struct; a click on
 * visualizar in text mode has parameters() read them into that struct, and runText() keeps it in
 * `run` for the test to look at. The main form is opened anew for each test and closed after it,
 * while the smaller forms are built inside the tests that use them. The program itself is started
 * once, before the first test, and stopped after the last.
 */
#include "app/Pneus.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/ParameterFields.h"
#include "reports/common/ReportForm.h"
#include "tests/reports_common/TabChain.h"
#include "tests/support/Fixtures.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ReportTesting.h"
#include "tests/ui/UiTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using reports::Reset;

namespace {

// The values stand in the order of the choice's items, since the index of the checked button
// becomes the value: the second item, "Por Pneu", reads as ByTyre. Reordering one list means
// reordering the other.
enum class Order
{
    ByDate,
    ByTyre,
    ByVehicle,
};

// What one run of the form is handed. An invalid date or an empty code stands for a bound left
// open.
struct Sample
{
    QString company;
    QDate from;
    QDate to;
    reports::CodeRange tyre;
    reports::CodeRange brand;
    reports::CodeRange vehicle;
    Order order = Order::ByDate;
    bool summaryOnly = false;
    QString note;
};

// A form of every kind of field, some reset on activation, some kept.
class FieldsForm : public reports::ParameterForm<Sample>
{
public:
    // The order of the calls on `fields` matters: it gives the tab order that
    // tabFollowsTheDeclaration() expects. Each into() hands back the widgets just made, so the
    // pointers are set only after that call.
    explicit FieldsForm(QWidget* owner)
        : ParameterForm(owner, {.variable = "pne_campos", .caption = "Campos de Teste"}), fields(this)
    {
        // Made first, declared last: its place in the tab order is the
        // declaration's, not the making's.
        nota = ui::namedEdit<QLineEdit>(this, "nota", 10);
        // The company has no field on the form, so it adds no tab stop; the run still finds it in
        // the struct.
        fields.readsCompany(&Sample::company);
        ordem = fields.choice({.title = " Ordem ",
                               .name = "ordem",
                               .items = {{"o1", "Por Data"}, {"o2", "Por Pneu"}, {"o3", "Por Carro"}},
                               .columns = 3},
                              &Sample::order, Reset::OnActivation);
        // Fields declared from here to closeBox() become children of this box, which
        // namesAndCaptions() checks through their parent.
        fields.openBox(" Filtro ", "filtro");
        fields.period({.from = "datai", .to = "dataf"}, &Sample::from, &Sample::to, Reset::OnActivation)
            .into(datai, dataf);
        fields.codeRange(reports::tyreRange, &Sample::tyre, Reset::OnActivation).into(p_ini, p_fin);
        // Declared without a reset, so the brand outlives an activation, unlike the tyre range
        // above. Codes are padded with zeros to the given length: "7" becomes "007".
        fields.codeRange({"Marca", "ma1", "ma2", 3}, &Sample::brand).into(ma1, ma2);
        // Free text is put in upper case but not padded, and blanks around it are dropped only
        // when read: " abc" shows as " ABC" and reaches the run as "ABC".
        fields
            .textRange({.caption = "Carro", .from = "c_ini", .to = "c_fin", .length = 8, .upperCase = true},
                       &Sample::vehicle)
            .into(c_ini, c_fin);
        fields.closeBox();
        resumo =
            fields.checkBox("resumo", "Somente Resumo", &Sample::summaryOnly, false, Reset::OnActivation);
        // Tied to no member of Sample; its state reaches the run only through the reader declared
        // below.
        guias = fields.checkBox("guias", "Guias", true);
        fields.add(nota, QStringLiteral("Nota:"));
        // Reads what no declared field covers. The "G" makes the unbound box visible in the note:
        // a blank note with the box checked gives "G", the note "N" with it unchecked gives "N".
        fields.reads([this](Sample& s) { s.note = nota->text() + (guias->isChecked() ? "G" : ""); });
    }

    reports::ParameterFields<Sample> fields;
    controls::RadioGroup* ordem;
    TDataEdit* datai;
    TDataEdit* dataf;
    TTextEdit* p_ini;
    TTextEdit* p_fin;
    TTextEdit* ma1;
    TTextEdit* ma2;
    ui::MaskEdit* c_ini;
    ui::MaskEdit* c_fin;
    QCheckBox* resumo;
    QCheckBox* guias;
    QLineEdit* nota;
    // Stays empty until runText() is reached, which is how the tests tell a refused run from a
    // finished one.
    std::optional<Sample> run;

protected:
    // An empty result ends the run before runText(), so a refused field leaves `run` as it was.
    std::optional<Sample> parameters() override { return fields.read(); }
    void runText(const Sample& sample, const reports::RunOptions&) override { run = sample; }
};

// A period both of whose bounds the run needs.
class RequiredForm : public reports::ParameterForm<Sample>
{
public:
    explicit RequiredForm(QWidget* owner)
        : ParameterForm(owner, {.variable = "pne_periodo", .caption = "Período de Teste"}), fields(this)
    {
        // With `required` a blank bound refuses the run, where the period of FieldsForm would take
        // it as open.
        fields.period({.from = "s1", .to = "s2", .required = true}, &Sample::from, &Sample::to).into(s1, s2);
    }

    reports::ParameterFields<Sample> fields;
    TDataEdit* s1;
    TDataEdit* s2;
    std::optional<Sample> run;

protected:
    std::optional<Sample> parameters() override { return fields.read(); }
    void runText(const Sample& sample, const reports::RunOptions&) override { run = sample; }
};

struct Filtered
{
    reports::TyreFilterValues filters;
    bool openLives = false;
};

// The tyre filters between a choice and a check box, with a box of the
// form's own placed inside them.
class FilteredForm : public reports::ParameterForm<Filtered>
{
public:
    explicit FilteredForm(QWidget* owner)
        : ParameterForm(owner, {.variable = "pne_filtrado", .caption = "Filtros Declarados"}), fields(this),
          filters(this, reports::TyreRange::FireNumber)
    {
        // Given no member to fill, this choice is here for its place in the tab order and is not
        // read into Filtered.
        ordem = fields.choice(
            {.title = " Ordem ", .items = {{"o1", "Por Data"}, {"o2", "Por Pneu"}}, .columns = 2});
        // Made as a child of the filters' own condition box, so `fields` does not know of it until
        // addTabStop() below.
        laudo = ui::namedButton<QCheckBox>(filters.condicao, "laudo", QStringLiteral("Laudo"));
        fields.add(filters, &Filtered::filters, Reset::OnActivation);
        // Called after the filters are added, which puts the box behind their last field and
        // before the check box declared next.
        fields.addTabStop(laudo);
        vida = fields.checkBox("vida", "Considera Vida em Aberto", &Filtered::openLives, true);
    }

    reports::ParameterFields<Filtered> fields;
    reports::TyreFilters filters;
    controls::RadioGroup* ordem;
    QCheckBox* laudo;
    QCheckBox* vida;
    std::optional<Filtered> run;

protected:
    std::optional<Filtered> parameters() override { return fields.read(); }
    void runText(const Filtered& filtered, const reports::RunOptions&) override { run = filtered; }
};

// Boxes two to a row: " Ordem " beside " Resumo ", which is declared last
// and takes its tab place after the period; " Período " beside the filter;
// " Opções " across both columns under them.
class PlacedForm : public reports::ParameterForm<Filtered>
{
public:
    // The braces of at() give row, column and, where there is a third number, the columns spanned:
    // {2, 0, 2} is the third row across both columns.
    explicit PlacedForm(QWidget* owner)
        : ParameterForm(owner, {.variable = "pne_lado_a_lado", .caption = "Caixas Lado a Lado"}),
          fields(this), filters(this, reports::TyreRange::FireNumber)
    {
        ordem = fields.at({0, 0}).choice(
            {.title = " Ordem ", .items = {{"o1", "Por Data"}, {"o2", "Por Pneu"}}, .columns = 2});
        periodo = fields.at({1, 0}).openBox(" Período ", "periodo");
        fields.period({.from = "datai", .to = "dataf"}).into(datai, dataf);
        fields.closeBox();
        // Only the fire number box is placed here, so reading the filters has to be declared by a
        // call of its own, and the two condition boxes, which have no place in this grid, are
        // hidden.
        fields.at({1, 1}).addBox(filters, filters.filtro);
        fields.readsFilters(filters, &Filtered::filters);
        filters.condicao->hide();
        filters.cond2->hide();
        opcoes = fields.at({2, 0, 2}).openBox(" Opções ", "opcoes");
        vida = fields.checkBox("vida", "Considera Vida em Aberto", &Filtered::openLives, true);
        fields.closeBox();
        // tabAfter() needs dataf already made, so the period has to be declared earlier. Without
        // it these two boxes would come after the last check box in the tab order, although they
        // stand in the first row.
        resumo = fields.at({0, 1}).tabAfter(dataf).openBox(" Resumo ", "resumo");
        res1 = fields.checkBox("res1", "Por Marca");
        res2 = fields.checkBox("res2", "Por Medida");
        fields.closeBox();
    }

    reports::ParameterFields<Filtered> fields;
    reports::TyreFilters filters;
    controls::RadioGroup* ordem;
    QGroupBox* periodo;
    TDataEdit* datai;
    TDataEdit* dataf;
    QGroupBox* opcoes;
    QCheckBox* vida;
    QGroupBox* resumo;
    QCheckBox* res1;
    QCheckBox* res2;
    std::optional<Filtered> run;

protected:
    std::optional<Filtered> parameters() override { return fields.read(); }
    void runText(const Filtered& filtered, const reports::RunOptions&) override { run = filtered; }
};

// Where a widget stands on its form.
QRect placeOf(const QWidget* widget)
{
    // Mapped to the window because a position relative to the parent could not be compared between
    // widgets in different containers.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

} // namespace

class TestParameterFields : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void namesAndCaptions();
    void tabFollowsTheDeclaration();
    void activationResetsTheDeclaredFields();
    void runReadsTheParameters();
    void blankPeriodBoundsAreOpen();
    void refusedDateStopsTheRun();
    void tyreFiltersTakeTheirPlace();
    void boxesStandSideBySide();
    void requiredPeriodNeedsBothDates_data();
    void requiredPeriodNeedsBothDates();

private:
    // Valid only between init() and cleanup(), while the form is open.
    FieldsForm& form() { return *m_open.form; }
    // Every field of the form typed or clicked as a user does.
    void fillEveryField();
    // Runs the text mode and gives what the run was handed.
    std::optional<Sample> runText();
    // The form loses the active window and gets it back, as after a preview.
    bool reactivate();

    // The order of these members matters: the program fixture is given the database, so the
    // database must be built before it and destroyed after it.
    testing::TestDatabase m_tdb;
    testing::ProgramFixture m_program{m_tdb};
    testing::OpenForm<FieldsForm> m_open;
    QTemporaryDir m_dir;
};

void TestParameterFields::initTestCase()
{
    PNEUS_START_PROGRAM(m_program);
}

void TestParameterFields::cleanupTestCase()
{
    m_program.stop();
}

void TestParameterFields::init()
{
    // A failure here makes Qt Test skip the test itself, so no test goes on to use a form that was
    // not opened.
    QVERIFY(reporttest::startCase(m_tdb, m_dir.path()));
    QVERIFY(m_open.open());
}

void TestParameterFields::cleanup()
{
    QVERIFY(m_open.close());
}

std::optional<Sample> TestParameterFields::runText()
{
    FieldsForm& f = form();
    // A test may run the form twice; without the reset a refused second run would hand back the
    // result of the first.
    f.run.reset();
    f.tipo_imp->setCurrentIndex(FieldsForm::textOutput);
    // The handler is called directly instead of clicking the button, so the call itself does not
    // move the focus out of a field still being typed in.
    f.ButtonClick(f.visualizar);
    return f.run;
}

bool TestParameterFields::reactivate()
{
    // Another window takes the focus, as a preview does, and goes.
    {
        // Lives in its own block so that it is destroyed, and its window gone, before the form is
        // activated again.
        QWidget other;
        if (!uitest::showActive(other))
            return false;
    }
    return uitest::showActive(form());
}

void TestParameterFields::namesAndCaptions()
{
    FieldsForm& f = form();
    // The labels are made from the caption of the range: "Marca" gives "Marca Inicial:" and "Marca
    // Final:".
    const QList<std::pair<const char*, const char*>> labelled = {
        {"datai", "Data Inicial:"},  {"dataf", "Data Final:"},  {"p_ini", "Pneu Inicial:"},
        {"p_fin", "Pneu Final:"},    {"ma1", "Marca Inicial:"}, {"ma2", "Marca Final:"},
        {"c_ini", "Carro Inicial:"}, {"c_fin", "Carro Final:"},
    };
    auto* filtro = f.findChild<QGroupBox*>(QStringLiteral("filtro"));
    QVERIFY(filtro);
    QCOMPARE(filtro->title(), QStringLiteral(" Filtro "));
    for (const auto& [name, label] : labelled) {
        auto* field = f.findChild<QLineEdit*>(QLatin1String(name));
        QVERIFY2(field, name);
        QCOMPARE(field->parentWidget(), filtro);
        // The label stands just left of its field in the box's grid.
        auto* grid = qobject_cast<QGridLayout*>(filtro->layout());
        int row, column, rowSpan, columnSpan;
        // Gives the cell of the field; the label is then looked up one column to the left in the
        // same row.
        grid->getItemPosition(grid->indexOf(field), &row, &column, &rowSpan, &columnSpan);
        auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, column - 1)->widget());
        QVERIFY2(caption, name);
        QCOMPARE(caption->text(), QString::fromUtf8(label));
    }
    // The fire number range brings its own length and tag, while the brand range gets the length
    // of 3 it was declared with and keeps a tag of 0.
    QCOMPARE(f.p_ini->maxLength(), 7);
    QCOMPARE(f.p_ini->tag(), 1);
    QCOMPARE(f.ma1->maxLength(), 3);
    QCOMPARE(f.ma1->tag(), 0);
    QCOMPARE(f.c_ini->maxLength(), 8);
    QCOMPARE(f.ordem->title(), QStringLiteral(" Ordem "));
    QCOMPARE(f.findChild<QRadioButton*>(QStringLiteral("o2"))->text(), QStringLiteral("Por Pneu"));
    QVERIFY(f.ordem->item(0)->isChecked());
    QCOMPARE(f.resumo->text(), QStringLiteral("Somente Resumo"));
    QVERIFY(!f.resumo->isChecked());
    QVERIFY(f.guias->isChecked());
    // The focus starts on the first field declared.
    QCOMPARE(QApplication::focusWidget(), f.ordem->item(0));
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));
}

void TestParameterFields::tabFollowsTheDeclaration()
{
    FieldsForm& f = form();
    // The note field is left out on purpose of the comparison: the walk passes over controls that
    // are not listed. Its place between guias and tipo_imp is checked by the key presses below.
    const QList<QWidget*> declared = {f.ordem->item(0),
                                      f.ordem->item(1),
                                      f.ordem->item(2),
                                      f.datai,
                                      f.dataf,
                                      f.p_ini,
                                      f.p_fin,
                                      f.ma1,
                                      f.ma2,
                                      f.c_ini,
                                      f.c_fin,
                                      f.resumo,
                                      f.guias,
                                      f.tipo_imp,
                                      f.impressao,
                                      f.consolidar,
                                      f.visualizar,
                                      f.Imprimir,
                                      f.BitBtn2};
    QCOMPARE(reporttest::tabChainFrom(declared), declared);

    // Tab and Enter go that way too.
    f.datai->setFocus();
    QTest::keyClick(f.datai, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.dataf);
    // Entering a text also leaves the field, so the focus must be on the next declared control,
    // here outside the box.
    testing::enter(f.c_fin, QStringLiteral("A"));
    QCOMPARE(QApplication::focusWidget(), f.resumo);
    f.guias->setFocus();
    QTest::keyClick(f.guias, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.nota);
    QTest::keyClick(f.nota, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.tipo_imp);
}

void TestParameterFields::fillEveryField()
{
    // Moves the fields away from what a fresh form shows, so that a reset and a kept value can be
    // told apart afterwards. Only the upper brand and the lower vehicle are filled, which leaves
    // one bound of each range open.
    FieldsForm& f = form();
    f.ordem->item(1)->click();
    // Dates are typed as day, month and year without separators: 01022025 is the first of February
    // 2025.
    testing::enter(f.datai, QStringLiteral("01022025"));
    testing::enter(f.dataf, QStringLiteral("28022025"));
    testing::enter(f.p_ini, QStringLiteral("12"));
    // The blanks must go before the padding: " 99 " is read as "0000099".
    testing::enter(f.p_fin, QStringLiteral(" 99 "));
    testing::enter(f.ma2, QStringLiteral("7"));
    testing::enter(f.c_ini, QStringLiteral(" abc"));
    testing::clickBox(f.resumo);
    // This box starts checked, so the click clears it, while the one above starts clear and gets
    // checked.
    testing::clickBox(f.guias);
    testing::enter(f.nota, QStringLiteral("N"));
}

void TestParameterFields::activationResetsTheDeclaredFields()
{
    FieldsForm& f = form();
    fillEveryField();
    // Proves that the fields were really filled; otherwise the empty ones found after the
    // activation would show nothing.
    QCOMPARE(f.p_ini->text(), QStringLiteral("0000012"));
    QVERIFY(f.resumo->isChecked());

    QVERIFY(reactivate());
    // Reset: the choice, the period, the fire numbers and the summary box.
    QCOMPARE(f.ordem->itemIndex(), 0);
    QVERIFY(f.datai->isBlank());
    QVERIFY(f.dataf->isBlank());
    QVERIFY(f.p_ini->text().isEmpty());
    QVERIFY(f.p_fin->text().isEmpty());
    QVERIFY(!f.resumo->isChecked());
    // Kept: the brand, the vehicle, the guides box and the form's own field.
    QCOMPARE(f.ma2->text(), QStringLiteral("007"));
    QCOMPARE(f.c_ini->text(), QStringLiteral(" ABC"));
    QVERIFY(!f.guias->isChecked());
    QCOMPARE(f.nota->text(), QStringLiteral("N"));
    // Activation also brings the focus back to the first declared field, though the note was the
    // last one typed in.
    QCOMPARE(QApplication::focusWidget(), f.ordem->item(0));
}

void TestParameterFields::runReadsTheParameters()
{
    fillEveryField();
    const std::optional<Sample> s = runText();
    QVERIFY(s);
    QCOMPARE(s->company, QStringLiteral("001"));
    QCOMPARE(s->from, QDate(2025, 2, 1));
    QCOMPARE(s->to, QDate(2025, 2, 28));
    QCOMPARE(s->tyre.from, QStringLiteral("0000012"));
    QCOMPARE(s->tyre.to, QStringLiteral("0000099"));
    QVERIFY(s->brand.from.isEmpty());
    QCOMPARE(s->brand.to, QStringLiteral("007"));
    QCOMPARE(s->vehicle.from, QStringLiteral("ABC"));
    QVERIFY(s->vehicle.to.isEmpty());
    QCOMPARE(s->order, Order::ByTyre);
    QVERIFY(s->summaryOnly);
    // No "G" follows, since fillEveryField() unchecked the guides box.
    QCOMPARE(s->note, QStringLiteral("N"));
}

void TestParameterFields::blankPeriodBoundsAreOpen()
{
    FieldsForm& f = form();
    // One bound is filled at a time, so each half shows that a blank date comes through as invalid
    // without stopping the run.
    testing::enter(f.dataf, QStringLiteral("15032025"));
    std::optional<Sample> s = runText();
    QVERIFY(s);
    QVERIFY(!s->from.isValid());
    QCOMPARE(s->to, QDate(2025, 3, 15));
    // The note was not touched and the guides box is still checked, so the form's own reader adds
    // just its letter.
    QCOMPARE(s->note, QStringLiteral("G"));

    // The end date has to be emptied first, as the form still holds it from the run above.
    testing::clearAndEnter(f.dataf, QString());
    testing::enter(f.datai, QStringLiteral("15032025"));
    s = runText();
    QVERIFY(s);
    QCOMPARE(s->from, QDate(2025, 3, 15));
    QVERIFY(!s->to.isValid());
}

void TestParameterFields::refusedDateStopsTheRun()
{
    FieldsForm& f = form();
    // Typed but not left: the run reads the field and refuses it.
    f.dataf->setText(QStringLiteral("31/02/2025"));
    // The expected message is announced before the run, because it comes up while runText() is
    // still working.
    m_open.dialogs->expect(ui::DialogKind::Message, QStringLiteral("Data informada, incoerente..."));
    QVERIFY(!runText());
    // The refused date is also taken out of the field, so the user does not meet it again.
    QVERIFY(f.dataf->isBlank());
}

void TestParameterFields::tyreFiltersTakeTheirPlace()
{
    // A local form owned by the main window; it goes at the end of the test, apart from the one
    // init() opened.
    FilteredForm f(MenuPrinc);
    QVERIFY(uitest::showActive(f));
    const reports::TyreFilters& t = f.filters;
    // laudo was made before the filters were added, yet stands after their last field, where
    // addTabStop() put it.
    const QList<QWidget*> declared = {
        f.ordem->item(0), f.ordem->item(1), t.c1,    t.c2,   t.c3,      t.c4, t.s1, t.s2, t.c5, t.v1, t.v2,
        t.p_ini,          t.p_fin,          f.laudo, f.vida, f.tipo_imp};
    QCOMPARE(reporttest::tabChainFrom(declared), declared);
    QCOMPARE(QApplication::focusWidget(), f.ordem->item(0));

    // The run reads the filters; activation empties their ranges, and the
    // condition boxes stay as the user left them.
    testing::enter(f.filters.p_ini, QStringLiteral("12"));
    // The condition starts checked, so one click clears it; it is the third box and is read at
    // index 2.
    testing::clickBox(f.filters.c3);
    testing::clickBox(f.vida);
    f.tipo_imp->setCurrentIndex(FilteredForm::textOutput);
    f.ButtonClick(f.visualizar);
    QVERIFY(f.run);
    QCOMPARE(f.run->filters.number.from, QStringLiteral("0000012"));
    QVERIFY(!f.run->filters.conditions[2]);
    QVERIFY(!f.run->openLives);
    // Calls the form's own activation step, with no second window to take the focus as in the
    // other test.
    f.reactivate();
    QVERIFY(f.filters.p_ini->text().isEmpty());
    QVERIFY(!f.filters.c3->isChecked());
    f.close();
}

void TestParameterFields::boxesStandSideBySide()
{
    PlacedForm f(MenuPrinc);
    QVERIFY(uitest::showActive(f));
    // The places are taken after the form is shown, when the layout has given the boxes their
    // final geometry.
    const QRect ordem = placeOf(f.ordem);
    const QRect resumo = placeOf(f.resumo);
    const QRect periodo = placeOf(f.periodo);
    const QRect filtro = placeOf(f.filters.filtro);
    const QRect opcoes = placeOf(f.opcoes);
    QCOMPARE(resumo.top(), ordem.top());
    // QRect::right() is the last column of pixels inside the box, so a strict comparison is enough
    // to rule out an overlap.
    QVERIFY(resumo.left() > ordem.right());
    QCOMPARE(filtro.top(), periodo.top());
    QVERIFY(filtro.left() > periodo.right());
    QCOMPARE(filtro.left(), resumo.left());
    // Measured against the lower edge of the taller neighbour, as boxes in one row may differ in
    // height.
    QVERIFY(periodo.top() > std::max(ordem.bottom(), resumo.bottom()));
    QVERIFY(opcoes.top() > std::max(periodo.bottom(), filtro.bottom()));
    // Both outer edges are compared, since a box kept to one column would still agree on the left.
    QCOMPARE(opcoes.left(), periodo.left());
    QCOMPARE(opcoes.right(), filtro.right());
    QVERIFY2(testing::layoutFaults(&f).isEmpty(), qPrintable(testing::layoutFaults(&f).join(u';')));

    // The two boxes of " Resumo " come right after the period, though declared last, and the fire
    // numbers follow them. The hidden condition fields are not listed, so the walk passes over
    // them.
    const QList<QWidget*> declared = {f.ordem->item(0), f.ordem->item(1), f.datai, f.dataf,   f.res1, f.res2,
                                      f.filters.p_ini,  f.filters.p_fin,  f.vida,  f.tipo_imp};
    QCOMPARE(reporttest::tabChainFrom(declared), declared);
    QCOMPARE(QApplication::focusWidget(), f.ordem->item(0));

    // The filter box placed apart is read as the whole filters are.
    testing::enter(f.filters.p_ini, QStringLiteral("12"));
    testing::clickBox(f.vida);
    f.tipo_imp->setCurrentIndex(PlacedForm::textOutput);
    f.ButtonClick(f.visualizar);
    QVERIFY(f.run);
    QCOMPARE(f.run->filters.number.from, QStringLiteral("0000012"));
    QVERIFY(!f.run->openLives);
    f.close();
}

void TestParameterFields::requiredPeriodNeedsBothDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("runs");
    // The one row that runs; the others leave out the start, the end or both, so each bound is
    // shown to be needed by itself.
    QTest::newRow("both") << "01022025"
                          << "28022025" << true;
    QTest::newRow("no start") << ""
                              << "28022025" << false;
    QTest::newRow("no end") << "01022025"
                            << "" << false;
    QTest::newRow("neither") << ""
                             << "" << false;
}

void TestParameterFields::requiredPeriodNeedsBothDates()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, runs);
    RequiredForm f(MenuPrinc);
    QVERIFY(uitest::showActive(f));
    testing::enter(f.s1, from);
    testing::enter(f.s2, to);
    // A blank bound of a required period stays blank when left.
    QCOMPARE(f.s1->isBlank(), from.isEmpty());
    f.tipo_imp->setCurrentIndex(RequiredForm::textOutput);
    f.ButtonClick(f.visualizar);
    // The form is new for each row, so a value in `run` can only come from the click just made.
    QCOMPARE(f.run.has_value(), runs);
    // A refused run leaves nothing to compare, and reading the empty optional would be undefined.
    if (runs) {
        QCOMPARE(f.run->from, QDate(2025, 2, 1));
        QCOMPARE(f.run->to, QDate(2025, 2, 28));
    }
    f.close();
}

// These tests show widgets and follow the focus, so they need the application object that this
// macro creates.
QTEST_MAIN(TestParameterFields)
#include "tst_parameterfields.moc"
