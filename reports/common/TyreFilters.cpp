/*
 * Builds the filter controls of a tyre report, copies their state into plain values, and applies
 * those values as SQL clauses or as tests on rows already read. The constructor makes the
 * controls, setUpSubConditions() decides which sub-condition boxes show, and values() takes the
 * copy, so later clicks don't touch a report under way. Text mode combines the clauses with
 * textRowAccepted(), while the page layout puts each row through pageLayoutRowAccepted(). Both
 * work on a TyreFilterRow, filled by name for a single row or through column places found once for
 * many.
 */
#include "reports/common/TyreFilters.h"

#include "platform/db/Row.h"
#include "platform/db/Rows.h"

#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/Fields.h"
#include "data/GeneralParameters.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

namespace reports {

namespace {

// The place in this table is the place of the box in c and in conditions, so the order ties boxes,
// clause and row test together.
const char* const conditionCodes[conditionCount] = {"0", "1", "2", "3", "4"};

QString rangeBound(const ui::MaskEdit* field)
{
    // A report that did not ask for a range has no field for it; the empty bound then sets no
    // limit.
    return field ? field->text().trimmed() : QString();
}

int conditionIndex(const QString& condition)
{
    for (int i = 0; i < conditionCount; ++i) {
        if (condition == QLatin1String(conditionCodes[i]))
            return i;
    }
    // A code outside the table; conditionAccepts() lets such a row through.
    return -1;
}

// An optional bound: an empty field stays empty.
TDataEdit* dateField(QWidget* parent, const char* name)
{
    return controls::dateEdit(parent, name, true);
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

bool CodeRange::contains(const QString& value) const
{
    // Text order needs codes of equal width: in "010" to "020" the value "015" passes, but "15"
    // fails because its "1" comes after the "0" of the upper bound. An empty value fails any lower
    // bound and passes when only the upper one is given.
    if (!from.isEmpty() && QString::compare(value, from, Qt::CaseSensitive) < 0)
        return false;
    return to.isEmpty() || QString::compare(value, to, Qt::CaseSensitive) <= 0;
}

bool EndDatePeriod::excludes(const QDate& endDate) const
{
    if (!active)
        return false;
    // No end date is earlier than any typed date: a start bound leaves it out.
    if (from.isValid() && (!endDate.isValid() || endDate < from))
        return true;
    // A missing end date passes here, so a period with only an upper bound keeps the tyres that
    // have none.
    return to.isValid() && endDate.isValid() && endDate > to;
}

TyreFilterRow TyreFilterRow::from(const db::Row& s)
{
    TyreFilterRow row;
    TyreFilterColumns(s).read(s, row);
    return row;
}

namespace {

// Sets the places of tyreFilterColumns found by `place`.
template <typename Place> void placeColumns(TyreFilterColumns& c, Place place)
{
    c.number = place("P_NF");
    c.condition = place("P_CO");
    c.subCondition = place("P_C2");
    c.endDate = place("P_DF");
    c.brand = place("P_MA");
    c.size = place("P_MED");
    c.model = place("P_MOD");
    c.type = place("P_TI");
    c.vehicle = place("P_CA");
}

} // namespace

TyreFilterColumns::TyreFilterColumns(const db::Row& row)
{
    placeColumns(*this, [&row](const char* name) { return row.column(QLatin1String(name)); });
}

TyreFilterColumns::TyreFilterColumns(db::Rows& rows)
{
    placeColumns(*this, [&rows](const char* name) { return rows.at(QLatin1String(name)); });
}

void TyreFilterColumns::read(const db::Row& row, TyreFilterRow& tyre) const
{
    tyre.number = row.text(number);
    tyre.condition = row.text(condition);
    tyre.subCondition = row.text(subCondition);
    tyre.endDate = row.date(endDate);
    tyre.brand = row.text(brand);
    tyre.size = row.text(size);
    tyre.model = row.text(model);
    tyre.type = row.text(type);
    tyre.vehicle = row.text(vehicle);
}

Clause codeRangeClause(const CodeRange& range, const QString& column, const QString& bind)
{
    // The prefix keeps bind names apart when several ranges join one statement: "marca" gives
    // marca_ini and marca_fin.
    return db::codeRangeClause(db::typedBound(range.from), db::typedBound(range.to), column,
                               bind + QLatin1String("_ini"), bind + QLatin1String("_fin"));
}

Clause TyreFilterValues::conditionClause() const
{
    Clause clause;
    QStringList terms;
    for (int i = 0; i < conditionCount; ++i) {
        if (!conditions[size_t(i)])
            continue;
        // The bind's number is the index of the box, so the fourth box gives cond3 with the value
        // "3".
        const QString name = QStringLiteral("cond%1").arg(i);
        terms << QStringLiteral("P_CO = :%1").arg(name);
        clause.values.emplace_back(name, QLatin1String(conditionCodes[i]));
    }
    // Returning an empty clause also drops the values gathered above, which would have no
    // placeholder to bind to. With no box checked the statement takes every condition, whereas
    // conditionAccepts() then refuses all five known codes.
    if (terms.isEmpty() || terms.size() == conditionCount)
        return {};
    clause.sql = QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return clause;
}

Clause TyreFilterValues::subConditionClause() const
{
    // conditions[0] is c1, the box that also shows or hides the whole sub-condition group.
    if (!conditions[0])
        return {};
    Clause clause;
    QStringList terms;
    for (int k = 1; k <= subConditionCount; ++k) {
        // A hidden box can still be checked, since hiding it does not clear the check; both flags
        // are needed.
        if (!subConditionShown[size_t(k - 1)] || !subConditionChecked[size_t(k - 1)])
            continue;
        const QString name = QStringLiteral("subcond%1").arg(k);
        terms << QStringLiteral("P_C2 = :%1").arg(name);
        clause.values.emplace_back(name, QString::number(k));
    }
    // With no shown box checked nothing is restricted. There is no such shortcut when all are
    // checked: the clause still leaves out tyres whose P_C2 is none of those codes.
    if (terms.isEmpty())
        return {};
    clause.sql = QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return clause;
}

Clause TyreFilterValues::rangeClause(TyreRange range) const
{
    // Each range has a bind prefix of its own, so a report can append several of these clauses to
    // one statement.
    switch (range) {
    case TyreRange::FireNumber:
        return codeRangeClause(number, "P_NF", "pneu");
    case TyreRange::Vehicle:
        return codeRangeClause(vehicle, "P_CA", "carro");
    case TyreRange::Brand:
        return codeRangeClause(brand, "P_MA", "marca");
    case TyreRange::Size:
        return codeRangeClause(size, "P_MED", "medida");
    case TyreRange::Model:
        return codeRangeClause(model, "P_MOD", "modelo");
    case TyreRange::Type:
        return codeRangeClause(type, "P_TI", "tipo");
    }
    return {};
}

bool TyreFilterValues::conditionAccepts(const TyreFilterRow& row) const
{
    const int at = conditionIndex(row.condition);
    // Only a known code whose box is unchecked is refused; an empty or unknown condition passes.
    return at < 0 || conditions[size_t(at)];
}

bool TyreFilterValues::subConditionAccepts(const TyreFilterRow& row) const
{
    if (!conditions[0])
        return true;
    for (int k = 1; k <= subConditionCount; ++k) {
        // Refuses only the codes of boxes shown but unchecked, so an empty P_C2 or the code of a
        // hidden box passes. subConditionClause() works the other way round and lets through only
        // the checked codes.
        if (subConditionShown[size_t(k - 1)] && !subConditionChecked[size_t(k - 1)] &&
            row.subCondition == QString::number(k))
            return false;
    }
    return true;
}

bool TyreFilterValues::periodsAccept(const TyreFilterRow& row) const
{
    // Both periods look at the same end date, whatever the row's condition; with both active, a
    // row must pass the two.
    return !scrap.excludes(row.endDate) && !sale.excludes(row.endDate);
}

bool TyreFilterValues::rangesAccept(const TyreFilterRow& row, TyreRanges ranges) const
{
    const auto accepts = [&](TyreRange range, const CodeRange& bounds, const QString& value) {
        // A range left out of the flags accepts any value, even when its bounds are filled in.
        return !ranges.testFlag(range) || bounds.contains(value);
    };
    // The vehicle counts only for condition "1": a row in any other condition passes whatever its
    // P_CA holds. rangeClause() makes no such exception, so the same bounds select differently in
    // a statement.
    return accepts(TyreRange::FireNumber, number, row.number) &&
           accepts(TyreRange::Brand, brand, row.brand) && accepts(TyreRange::Size, size, row.size) &&
           accepts(TyreRange::Model, model, row.model) && accepts(TyreRange::Type, type, row.type) &&
           (row.condition != QLatin1String("1") || accepts(TyreRange::Vehicle, vehicle, row.vehicle));
}

// The ranges every row test applies; the fire number is the report's choice.
static TyreRanges rowRanges(bool testFireNumber)
{
    TyreRanges ranges =
        TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type | TyreRange::Vehicle;
    if (testFireNumber)
        ranges |= TyreRange::FireNumber;
    return ranges;
}

bool TyreFilterValues::textRowAccepted(const TyreFilterRow& row, TyreRanges inStatement,
                                       bool testFireNumber) const
{
    // Masks out what the statement has already tested: rowRanges(false) is 0x3E, and with Vehicle
    // (0x20) in the statement 0x1E is left. Conditions and sub-conditions are not tested here, so
    // the caller's statement must carry their clauses.
    return periodsAccept(row) && rangesAccept(row, rowRanges(testFireNumber) & ~inStatement);
}

bool TyreFilterValues::pageLayoutRowAccepted(const TyreFilterRow& row, bool testFireNumber) const
{
    return conditionAccepts(row) && subConditionAccepts(row) && periodsAccept(row) &&
           rangesAccept(row, rowRanges(testFireNumber));
}

TyreFilters::TyreFilters(ui::Form* form, TyreRanges ranges) : m_form(form)
{
    condicao = new QGroupBox(QStringLiteral(" Condição "), form);
    condicao->setObjectName(QStringLiteral("condicao"));
    static const char* const captions[conditionCount] = {"Estoque", "Carro", "Reformador", "Sucata",
                                                         "Vendido"};
    for (int i = 0; i < conditionCount; ++i) {
        // Object names count from 1 and the array from 0: c[0] is named "c1".
        c[size_t(i)] = checkBox(condicao, QStringLiteral("c%1").arg(i + 1), QString::fromUtf8(captions[i]));
        c[size_t(i)]->setChecked(true);
    }
    // The named pointers and the array refer to the same boxes. They have no initial value in the
    // class, so they must be set before any other method uses them.
    c1 = c[0];
    c2 = c[1];
    c3 = c[2];
    c4 = c[3];
    c5 = c[4];
    s1 = dateField(condicao, "s1");
    s2 = dateField(condicao, "s2");
    v1 = dateField(condicao, "v1");
    v2 = dateField(condicao, "v2");
    auto* conditions = new QGridLayout(condicao);
    // The first three conditions stand alone; the last two share their grid rows with the two date
    // fields of their period.
    for (int i = 0; i < 3; ++i)
        conditions->addWidget(c[size_t(i)], i, 0);
    conditions->addWidget(c4, 3, 0);
    conditions->addWidget(s1, 3, 1);
    conditions->addWidget(new QLabel(QStringLiteral("a"), condicao), 3, 2);
    conditions->addWidget(s2, 3, 3);
    conditions->addWidget(c5, 4, 0);
    conditions->addWidget(v1, 4, 1);
    conditions->addWidget(new QLabel(QStringLiteral("a"), condicao), 4, 2);
    conditions->addWidget(v2, 4, 3);

    cond2 = new QGroupBox(form);
    cond2->setObjectName(QStringLiteral("cond2"));
    auto* subConditions = new QGridLayout(cond2);
    for (int k = 0; k < subConditionCount; ++k) {
        sc[size_t(k)] = checkBox(cond2, QStringLiteral("sc%1").arg(k + 1), QString());
        // Hidden explicitly, because values() reads isHidden(): until setUpSubConditions() shows a
        // box, it plays no part in the filters.
        sc[size_t(k)]->hide();
        // Three boxes to a row: k = 4, which is sc5, lands in row 1, column 1.
        subConditions->addWidget(sc[size_t(k)], k / 3, k % 3);
    }

    // Without ranges, filtro and the range fields stay null; boxes(), tabStops(), clearRanges()
    // and rangeBound() all allow for that.
    if (ranges) {
        filtro = new QGroupBox(QStringLiteral(" Filtro "), form);
        filtro->setObjectName(QStringLiteral("filtro"));
        auto* grid = new QGridLayout(filtro);
        int row = 0;
        // The row is held by reference and moves on only when a range is added, so the ranges a
        // report leaves out make no gaps in the grid.
        const auto addRange = [&](const QString& first, QWidget* from, const QString& last, QWidget* to) {
            grid->addWidget(new QLabel(first, filtro), row, 0);
            grid->addWidget(from, row, 1);
            grid->addWidget(new QLabel(last, filtro), row, 2);
            grid->addWidget(to, row, 3);
            ++row;
        };
        // The fire number takes any character; the other codes digits only.
        struct CodeRange
        {
            TyreRange range;
            const char* from;
            const char* to;
            int length;
            int tag;
            const char* first;
            const char* last;
            // Pointers to members let the loop below store each new field in the member named in
            // the table.
            TTextEdit* TyreFilters::*fromField;
            TTextEdit* TyreFilters::*toField;
        };
        // The order of the entries is the order of the rows on the form; tabStops() lists the
        // fields in the same order and must follow a change here.
        static const CodeRange codeRanges[] = {
            {TyreRange::FireNumber, "p_ini", "p_fin", 7, 1,
             "Pneu Inicial:", "Pneu Final:", &TyreFilters::p_ini, &TyreFilters::p_fin},
            {TyreRange::Brand, "ma1", "ma2", 3, 0, "Marca Inicial:", "Marca Final:", &TyreFilters::ma1,
             &TyreFilters::ma2},
            {TyreRange::Size, "me1", "me2", 2, 0, "Medida Inicial:", "Medida Final:", &TyreFilters::me1,
             &TyreFilters::me2},
            {TyreRange::Model, "mo1", "mo2", 2, 0, "Modelo Inicial:", "Modelo Final:", &TyreFilters::mo1,
             &TyreFilters::mo2},
            {TyreRange::Type, "ti1", "ti2", 2, 0, "Tipo Inicial:", "Tipo Final:", &TyreFilters::ti1,
             &TyreFilters::ti2},
        };
        for (const CodeRange& r : codeRanges) {
            if (!ranges.testFlag(r.range))
                continue;
            this->*r.fromField = controls::codeEdit(filtro, r.from, r.length, r.tag);
            this->*r.toField = controls::codeEdit(filtro, r.to, r.length, r.tag);
            addRange(QString::fromUtf8(r.first), this->*r.fromField, QString::fromUtf8(r.last),
                     this->*r.toField);
        }
        // Kept out of the table because its fields are ui::MaskEdit pointers, which the table's
        // TTextEdit members cannot hold.
        if (ranges.testFlag(TyreRange::Vehicle)) {
            c_ini = ui::upperCaseEdit<ui::MaskEdit>(filtro, "c_ini", 8);
            c_fin = ui::upperCaseEdit<ui::MaskEdit>(filtro, "c_fin", 8);
            ui::fitToLength(c_ini);
            ui::fitToLength(c_fin);
            addRange(QStringLiteral("Carro Inicial:"), c_ini, QStringLiteral("Carro Final:"), c_fin);
        }
    }

    form->onClick(c1, [this] { c1Click(); });
    // Both boxes share one handler, which tells them apart by the object passed to it.
    form->onClick(c4, [this] { c4Click(c4); });
    form->onClick(c5, [this] { c4Click(c5); });
    // The boxes were checked before their handlers were attached, so the handlers are run once by
    // hand to bring cond2 and the date fields into line with them.
    c1Click();
    c4Click(c4);
    c4Click(c5);
}

void TyreFilters::addTo(QBoxLayout* column) const
{
    for (QWidget* box : boxes())
        column->addWidget(box);
}

std::vector<QWidget*> TyreFilters::boxes() const
{
    std::vector<QWidget*> all{condicao, cond2};
    if (filtro)
        all.push_back(filtro);
    return all;
}

std::vector<QWidget*> TyreFilters::tabStops() const
{
    std::vector<QWidget*> stops{c1, c2, c3, c4, s1, s2, c5, v1, v2};
    // All the sub-condition boxes go in, hidden ones too, since a later set-up may show them.
    stops.insert(stops.end(), sc.begin(), sc.end());
    for (QWidget* field : std::initializer_list<QWidget*>{p_ini, p_fin, ma1, ma2, me1, me2, mo1, mo2, ti1,
                                                          ti2, c_ini, c_fin}) {
        if (field)
            stops.push_back(field);
    }
    return stops;
}

QWidget* TyreFilters::firstField() const
{
    return c1;
}

void TyreFilters::setUpSubConditions(db::Database& db)
{
    setUpSubConditions(db, data::generalParametersCompany);
}

void TyreFilters::setUpSubConditions(db::Database& db, const QString& company)
{
    // Starts from none shown, so a box shown by an earlier activation does not stay when its
    // sub-condition is no longer in use or the company has no parameters.
    for (QCheckBox* box : sc)
        box->hide();
    const auto parameters = data::readGeneralParameters(db, company);
    // With every box hidden, the sub-conditions restrict neither the statement nor the rows.
    if (!parameters)
        return;
    for (int k = 0; k < subConditionCount; ++k) {
        // Each activation checks the boxes in use again, undoing what the user had unchecked. A
        // box not in use keeps its old check, which values() pairs with its hidden state.
        if (parameters->subConditionInUse[size_t(k)]) {
            sc[size_t(k)]->show();
            sc[size_t(k)]->setChecked(true);
        }
        sc[size_t(k)]->setText(parameters->subConditionCaptions[size_t(k)]);
    }
    // The boxes shown change the form's size: lay it out now, before the
    // form is first painted, not when the layout's request comes round.
    if (QLayout* layout = m_form->layout())
        layout->activate();
}

void TyreFilters::clearRanges()
{
    for (ui::MaskEdit* field : std::initializer_list<ui::MaskEdit*>{p_ini, p_fin, ma1, ma2, me1, me2, mo1,
                                                                    mo2, ti1, ti2, c_ini, c_fin}) {
        // Only the ranges the report asked for have fields. The condition boxes and the dates keep
        // their state.
        if (field)
            field->clear();
    }
}

void TyreFilters::c1Click()
{
    cond2->setVisible(c1->isChecked());
}

void TyreFilters::c4Click(QObject* Sender)
{
    // Any sender other than c4 is taken for c5.
    const bool scrap = Sender == c4;
    const bool on = (scrap ? c4 : c5)->isChecked();
    ui::setEditable(scrap ? s1 : v1, on);
    ui::setEditable(scrap ? s2 : v2, on);
}

std::optional<TyreFilterValues> TyreFilters::values()
{
    TyreFilterValues v;
    for (int i = 0; i < conditionCount; ++i)
        v.conditions[size_t(i)] = c[size_t(i)]->isChecked();
    for (int k = 0; k < subConditionCount; ++k) {
        // isHidden() tells whether the box itself was hidden, whereas isVisible() would also be
        // false while cond2 or the form is not on screen.
        v.subConditionShown[size_t(k)] = !sc[size_t(k)]->isHidden();
        v.subConditionChecked[size_t(k)] = sc[size_t(k)]->isChecked();
    }
    // A date is read only while its box is checked: a disabled field keeps a
    // text that plays no part.
    v.scrap.active = c4->isChecked();
    v.sale.active = c5->isChecked();
    // Stops at the first field refused, so the end of the period is not read when its start fails.
    // The caller gets no values at all and has nothing to run the report with.
    if (v.scrap.active && (!s1->readBound(v.scrap.from) || !s2->readBound(v.scrap.to)))
        return std::nullopt;
    if (v.sale.active && (!v1->readBound(v.sale.from) || !v2->readBound(v.sale.to)))
        return std::nullopt;
    // Ranges without fields come out as empty bounds, so the clauses and row tests need not know
    // which ones the form offers.
    v.number = {rangeBound(p_ini), rangeBound(p_fin)};
    v.brand = {rangeBound(ma1), rangeBound(ma2)};
    v.size = {rangeBound(me1), rangeBound(me2)};
    v.model = {rangeBound(mo1), rangeBound(mo2)};
    v.type = {rangeBound(ti1), rangeBound(ti2)};
    v.vehicle = {rangeBound(c_ini), rangeBound(c_fin)};
    return v;
}

} // namespace reports
