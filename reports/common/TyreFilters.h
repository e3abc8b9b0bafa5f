#pragma once

#include "platform/db/Clause.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QFlags>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class TDataEdit;
class TTextEdit;

namespace ui {
class Form;
class MaskEdit;
} // namespace ui

namespace db {
class Row;
class Rows;
}

namespace reports {

// The code ranges a report offers in its " Filtro " box.
enum class TyreRange
{
    FireNumber = 0x01, // P_NF: p_ini, p_fin
    Brand = 0x02,      // P_MA: ma1, ma2
    Size = 0x04,       // P_MED: me1, me2
    Model = 0x08,      // P_MOD: mo1, mo2
    Type = 0x10,       // P_TI: ti1, ti2
    Vehicle = 0x20,    // P_CA: c_ini, c_fin, on mounted tyres only
};
Q_DECLARE_FLAGS(TyreRanges, TyreRange)
Q_DECLARE_OPERATORS_FOR_FLAGS(TyreRanges)

constexpr int conditionCount = 5;    // c1 to c5: P_CO "0" to "4"
constexpr int subConditionCount = 6; // sc1 to sc6: P_C2 "1" to "6"

// A range of codes compared as texts, character by character, bounds
// included; an empty bound sets no limit. With the fields zero-filled to the
// column's width this is the numeric order of the codes.
struct CodeRange
{
    QString from;
    QString to;
    bool isEmpty() const { return from.isEmpty() && to.isEmpty(); }
    bool contains(const QString& value) const;
};

// A period on the end date P_DF, tested while its box is checked. A tyre
// without an end date counts as ending before any date that can be typed.
struct EndDatePeriod
{
    bool active = false;
    QDate from; // invalid: no lower bound
    QDate to;   // invalid: no upper bound
    bool excludes(const QDate& endDate) const;
};

// What the filters look at in a row of PNEPNEU.
struct TyreFilterRow
{
    QString number;       // P_NF
    QString condition;    // P_CO
    QString subCondition; // P_C2
    QDate endDate;        // P_DF
    QString brand;        // P_MA
    QString size;         // P_MED
    QString model;        // P_MOD
    QString type;         // P_TI
    QString vehicle;      // P_CA
    // The row's columns of tyreFilterColumns, without their padding: a row
    // of a statement's rows or of a layout.
    static TyreFilterRow from(const db::Row& row);
};
// The places of tyreFilterColumns in a statement's rows, found once: read()
// gives what TyreFilterRow::from gives, without a look-up by name per row.
struct TyreFilterColumns
{
    // A column the rows lack reads as empty, as TyreFilterRow::from reads it.
    explicit TyreFilterColumns(const db::Row& row);
    // A column the statement lacks throws db::Error, naming it.
    explicit TyreFilterColumns(db::Rows& rows);
    void read(const db::Row& row, TyreFilterRow& tyre) const;

    int number, condition, subCondition, endDate, brand, size, model, type, vehicle;
};
// The PNEPNEU columns a statement selects for the row tests.
inline const QString tyreFilterColumns =
    QStringLiteral("P_NF, P_CO, P_C2, P_DF, P_MA, P_MED, P_MOD, P_TI, P_CA");

using db::Clause;

// The range on any code column (" AND column >= :bind_ini AND column <=
// :bind_fin", each bound only when given).
Clause codeRangeClause(const CodeRange& range, const QString& column, const QString& bind);

// The filters as they stood at the click. The two output modes select on
// purpose in different ways: the text mode puts the conditions and
// sub-conditions into its statement, the page layout declines rows one by one.
struct TyreFilterValues
{
    std::array<bool, conditionCount> conditions{true, true, true, true, true};
    std::array<bool, subConditionCount> subConditionShown{};
    std::array<bool, subConditionCount> subConditionChecked{};
    EndDatePeriod scrap; // c4: s1, s2
    EndDatePeriod sale;  // c5: v1, v2
    CodeRange number;
    CodeRange brand;
    CodeRange size;
    CodeRange model;
    CodeRange type;
    CodeRange vehicle;

    // Text mode. No clause when every condition box or none is checked;
    // otherwise "AND (P_CO = ... OR ...)" over the checked ones.
    Clause conditionClause() const;
    // Only while c1 is checked and some shown box is checked: the tyres whose
    // P_C2 is one of those boxes, whatever their condition.
    Clause subConditionClause() const;
    // The fire-number or vehicle range in the statement, for every condition.
    Clause rangeClause(TyreRange range) const;
    // The periods and the brand, size, model, type and vehicle ranges tested
    // on each row, except the ranges the statement holds already; the
    // fire-number range only when the report tests it per row.
    bool textRowAccepted(const TyreFilterRow& row, TyreRanges inStatement = {},
                         bool testFireNumber = false) const;

    // Page layout: the row tests in their order (condition, sub-condition,
    // scrap period, sale period, code ranges); the fire-number range only when
    // the layout tests it per row.
    bool pageLayoutRowAccepted(const TyreFilterRow& row, bool testFireNumber = false) const;

    bool conditionAccepts(const TyreFilterRow& row) const;
    bool subConditionAccepts(const TyreFilterRow& row) const;
    bool periodsAccept(const TyreFilterRow& row) const;
    bool rangesAccept(const TyreFilterRow& row, TyreRanges ranges) const;
};

// The filter controls of a report form: the condition boxes c1 to c5 with the
// scrap and sale periods in " Condição ", the sub-condition boxes sc1 to sc6
// in cond2, and the ranges the report asks for in " Filtro ".
class TyreFilters
{
public:
    TyreFilters(ui::Form* form, TyreRanges ranges);

    QGroupBox* condicao; // " Condição "
    QCheckBox* c1;
    QCheckBox* c2;
    QCheckBox* c3;
    QCheckBox* c4;
    QCheckBox* c5;
    std::array<QCheckBox*, conditionCount> c; // c1 to c5
    QGroupBox* cond2;
    std::array<QCheckBox*, subConditionCount> sc{};
    TDataEdit* s1;
    TDataEdit* s2;
    TDataEdit* v1;
    TDataEdit* v2;
    QGroupBox* filtro = nullptr; // " Filtro ", when the report has ranges
    TTextEdit* p_ini = nullptr;
    TTextEdit* p_fin = nullptr;
    TTextEdit* ma1 = nullptr;
    TTextEdit* ma2 = nullptr;
    TTextEdit* me1 = nullptr;
    TTextEdit* me2 = nullptr;
    TTextEdit* mo1 = nullptr;
    TTextEdit* mo2 = nullptr;
    TTextEdit* ti1 = nullptr;
    TTextEdit* ti2 = nullptr;
    ui::MaskEdit* c_ini = nullptr;
    ui::MaskEdit* c_fin = nullptr;

    // The boxes in the form's column, in the order the forms show them.
    void addTo(QBoxLayout* column) const;
    // The boxes, in that order.
    std::vector<QWidget*> boxes() const;
    // Their controls in the order Tab goes through them.
    std::vector<QWidget*> tabStops() const;
    // The first control of the filters, where activation puts the focus.
    QWidget* firstField() const;

    // Part of the form's activation: the sub-condition boxes from the
    // parameters of company "001", shown and checked when in use.
    void setUpSubConditions(db::Database& db);
    // The same from the parameters of `company` (one report reads the
    // current company's row).
    void setUpSubConditions(db::Database& db, const QString& company);
    // Empties the range fields (most forms do so on activation).
    void clearRanges();

    // cond2 is shown while c1 is checked.
    void c1Click();
    // s1 and s2 follow c4, v1 and v2 follow c5.
    void c4Click(QObject* Sender);

    // The filters now; none when a date field tested holds no valid date (the
    // field has then refused it, as when the user leaves it).
    std::optional<TyreFilterValues> values();

private:
    ui::Form* m_form;
};

} // namespace reports
