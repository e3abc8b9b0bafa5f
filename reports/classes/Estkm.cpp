/*
 * Works out average kilometres per tyre life, grouped by brand, size, model or type, for a page
 * layout and for a text work file. Both outputs read the class rows and the tyres with separate
 * statements and join them in memory by trimmed class code, so the class rows set the order and a
 * tyre whose class is not among them is left out. The page layout then lays out each tyre's lives
 * from the company's retreads and sums them for estkmLabels. The text output instead sums the
 * first returns of each tyre into eight columns, which estkmBlock turns into lines.
 */
#include "reports/classes/Estkm.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/LifeLoader.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/CountedLife.h"

#include <QHash>

namespace reports {

namespace {

// Indexed by the value of Classificacao, so the order here must follow that enum. The last number
// pads the code to the 25 columns before the bar: 3 + 22 for a three-character brand code, 2 + 23
// for a two-character one.
const EstkmClassTable classTables[] = {
    {"PNEMARCA", "M_CO", "M_FA", "P_MA", TyreRange::Brand, "Media de Km de Pneus por Marca", "MARCAS",
     "MEDIA DE KM POR MARCA ", 22},
    {"PNEMEDID", "ME_COD", "ME_DES", "P_MED", TyreRange::Size, "Media de Km de Pneus por Medida", "MEDIDAS",
     "MEDIA DE KM POR MEDIDA ", 23},
    {"PNEMODEL", "MO_COD", "MO_DES", "P_MOD", TyreRange::Model, "Media de Km de Pneus por Modelo", "MODELOS",
     "MEDIA DE KM POR MODELO ", 23},
    {"PNETIPO", "D_CO", "D_DE", "P_TI", TyreRange::Type, "Media de Km de Pneus por Tipo", "TIPOS",
     "MEDIA DE KM POR TIPO/DESENHO ", 23},
};

// A range other than size, model or type falls back to the brand range.
const CodeRange& classRange(const TyreFilterValues& f, TyreRange range)
{
    switch (range) {
    case TyreRange::Size:
        return f.size;
    case TyreRange::Model:
        return f.model;
    case TyreRange::Type:
        return f.type;
    default:
        return f.brand;
    }
}

struct ClassRow
{
    QString code;
    QString description;
};

// The rows of the class table within the classification's own range, by code.
std::vector<ClassRow> classRows(db::Database& db, const EstkmParameters& p)
{
    // The code is trimmed here and in tyresByClass; both sides must stay alike, or padded codes
    // would no longer find their tyres.
    const std::unique_ptr<db::Query> statement = estkmClassQuery(db, p);
    db::Query& q = *statement;
    q.exec();
    std::vector<ClassRow> rows;
    while (q.next())
        rows.push_back(
            {q.trimmed(QStringLiteral("CODIGO")), db::withoutPadding(q.text(QStringLiteral("DESCRICAO")))});
    return rows;
}

struct TyreOfClass
{
    TyreFilterRow tyre;
    db::Fixed price;  // P_VA
    db::Fixed lifeKm; // P_RO
};
using TyresByClass = QHash<QString, std::vector<TyreOfClass>>;

// The company's tyres within the four code ranges and the fire-number range,
// by the code of their class; the text mode's statement holds the condition
// and sub-condition choices too.
TyresByClass tyresByClass(db::Database& db, const EstkmParameters& p, EstkmMode mode)
{
    // Tyres are appended as they are read, so each class keeps them in fire-number order. The hash
    // itself has no order, which does no harm because the callers walk the class rows.
    const std::unique_ptr<db::Query> statement = estkmTyresQuery(db, p, mode);
    db::Rows rows(*statement);
    const int classColumn = rows.at(QStringLiteral("CLASSE"));
    const int value = rows.at(QStringLiteral("P_VA"));
    const int lifeKm = rows.at(QStringLiteral("P_RO"));
    TyresByClass tyres;
    while (rows.next())
        tyres[rows.text(classColumn).trimmed()].push_back(
            {TyreFilterRow::from(rows.row()), rows.fixed(value), rows.fixed(lifeKm)});
    return tyres;
}

// Limits the read of lives to the same fire-number range as the tyres.
data::LifeScope scopeOf(const EstkmParameters& p)
{
    return data::LifeScope{p.company, db::typedBound(p.filters.number.from),
                           db::typedBound(p.filters.number.to)};
}

// Average km as text, blank when either figure is not above 0, which also keeps the division from
// a zero count. For example, 100000 km over 3 lives shows 33333.3, with the format's grouping.
QString guardedKm(db::Fixed km, int count)
{
    if (km.scaled() <= 0 || count <= 0)
        return {};
    return text::formatDisplay(km.toDouble() / count, QStringLiteral("#,##0.0"));
}

// The choices of c1 to c5 as line 4 of the work file's header names them.
QString conditionText(const TyreFilterValues& f)
{
    // The words stand in the order of the conditions array, and conditionCount must not exceed
    // their number. With the first two chosen the result is "( ESTOQUE RODANDO )"; with none it is
    // "( )".
    static const char* const words[] = {"ESTOQUE ", "RODANDO ", "REFORMA ", "SUCATA ", "VENDIDO "};
    QString text = QStringLiteral("( ");
    for (int i = 0; i < conditionCount; ++i) {
        if (f.conditions[size_t(i)])
            text += QLatin1String(words[i]);
    }
    return text + QLatin1Char(')');
}

} // namespace

std::unique_ptr<db::Query> estkmClassQuery(db::Database& db, const EstkmParameters& p)
{
    const EstkmClassTable& t = classTable(p.classificacao);
    const CodeRange& range = classRange(p.filters, t.range);
    const Clause where = codeRangeClause(range, QLatin1String(t.code), QStringLiteral("classe"));
    // The always true 1 = 1 lets the range clause follow as a further condition or be empty. Only
    // names from classTables go into the text; the range's values are bound afterwards.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT %1 AS CODIGO, %2 AS DESCRICAO FROM %3 WHERE 1 = 1%4 ORDER BY %1")
                .arg(QLatin1String(t.code), QLatin1String(t.description), QLatin1String(t.table), where.sql));
    where.bindTo(*q);
    return q;
}

std::unique_ptr<db::Query> estkmTyresQuery(db::Database& db, const EstkmParameters& p, EstkmMode mode)
{
    const EstkmClassTable& t = classTable(p.classificacao);
    Clause where;
    // All five ranges apply whatever the classification, so a report by brand can still be
    // narrowed by size or model.
    for (TyreRange r :
         {TyreRange::FireNumber, TyreRange::Brand, TyreRange::Size, TyreRange::Model, TyreRange::Type})
        where.append(p.filters.rangeClause(r));
    // The page layout leaves these two choices out of its statement and tests them on each row in
    // estkmPage. The period test is made in code for both modes.
    if (mode == EstkmMode::Text) {
        where.append(p.filters.conditionClause());
        where.append(p.filters.subConditionClause());
    }
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT %1, P_VA, P_RO, %2 AS CLASSE FROM PNEPNEU WHERE P_EM = :emp%3 "
                           "ORDER BY P_NF")
                .arg(tyreFilterColumns, QLatin1String(t.tyreColumn), where.sql));
    q->bind(QStringLiteral("emp"), p.company);
    where.bindTo(*q);
    return q;
}

const EstkmClassTable& classTable(Classificacao classificacao)
{
    return classTables[int(classificacao)];
}

EstkmPage estkmPage(db::Database& db, const EstkmParameters& p)
{
    EstkmPage page;
    const std::vector<ClassRow> classes = classRows(db, p);
    const TyresByClass tyres = tyresByClass(db, p, EstkmMode::PageLayout);
    data::LifeLoader loader(db);
    // The sums take the lives' km and values: the rest of a retread's row is
    // not read.
    const data::LifeLoader::RowsByTyre retreads = loader.retreads(scopeOf(p), data::LifeLoader::Detail::Shown);
    const std::vector<data::ReturnRow> none;
    for (const ClassRow& c : classes) {
        // A class without tyres still gets a row, with empty sums.
        EstkmClass row{c.code, c.description, {}};
        const auto ofClass = tyres.constFind(c.code);
        if (ofClass != tyres.constEnd()) {
            for (const TyreOfClass& t : *ofClass) {
                const TyreFilterValues& f = p.filters;
                if (!f.conditionAccepts(t.tyre) || !f.subConditionAccepts(t.tyre) || !f.periodsAccept(t.tyre))
                    continue;
                // The purchase of every selected tyre is part of its class's cost.
                row.sums.value += t.price;
                const auto found = retreads.constFind(t.tyre.number);
                // A tyre with no retreads is laid out from an empty list, so that its condition
                // and current km still take part.
                const data::LifeTable lives =
                    data::layOutLives(found == retreads.constEnd() ? none : *found, QStringLiteral("T"),
                                      t.tyre.condition, t.lifeKm);
                row.sums.add(lives, p.openLives);
            }
        }
        // The total takes the sums before the row is moved into the page.
        page.total.add(row.sums);
        page.classes.push_back(std::move(row));
    }
    return page;
}

EstkmLabels estkmLabels(const LifeSums& s)
{
    EstkmLabels labels;
    // The first six labels are the averages of the single lives. A count is shown only beside an
    // average, so a life with returns but no km leaves both blank.
    for (size_t i = 0; i < 6; ++i) {
        labels.r[i] = guardedKm(s.km[i], s.count[i]);
        if (!labels.r[i].isEmpty())
            labels.q[i] = QString::number(s.count[i]);
    }
    const db::Fixed km = s.totalKm();
    const int count = s.counted();
    labels.r[6] = guardedKm(km, count);
    if (!labels.r[6].isEmpty())
        labels.q[6] = QString::number(count);
    // Retreaded lives per first life, a plain ratio.
    const int later = count - s.count[0];
    // With 10 first lives and 15 counted in all, later is 5 and the label shows 0.5.
    if (s.count[0] > 0 && later > 0)
        labels.r[7] = text::formatDisplay(double(later) / s.count[0], QStringLiteral("#,##0.0"));
    // Both sums are fixed-point values of the same type, so their scale cancels out and the
    // quotient is money per km.
    if (s.value.scaled() > 0 && km.scaled() > 0)
        labels.r[8] =
            text::formatDisplay(double(s.value.scaled()) / double(km.scaled()), QStringLiteral("#,##0.0000"));
    return labels;
}

void EstkmReturnColumns::add(const EstkmReturnColumns& other)
{
    // Covers the whole-tyre column too, so the report's averages come from summed km and counts
    // and not from averages of class averages.
    for (size_t i = 0; i < km.size(); ++i) {
        km[i] += other.km[i];
        count[i] += other.count[i];
    }
    money += other.money;
}

// Lays out the averages on the first line and the counts on the second. Each column takes ten
// characters and a bar, filled or blank, to stay under the header. With closing set, the code,
// description and classification are not used.
std::array<QString, 3> estkmBlock(const QString& code, const QString& description,
                                  Classificacao classificacao, const EstkmReturnColumns& s, bool closing)
{
    QString first;
    QString second;
    if (closing) {
        // 25 blanks, the bar and ROD make up the 29 characters of the header's first column;
        // MEDIAS with 19 blanks does the same below.
        first = QString(25, u' ') + QStringLiteral("|ROD|");
        second = QStringLiteral("MEDIAS") + QString(19, u' ') + QStringLiteral("|QTD|");
    } else {
        first = code + QString(classTable(classificacao).codeBlanks, u' ') + QStringLiteral("|ROD|");
        second = Ajusta_Texto(description, 20) + QStringLiteral("     |QTD|");
    }
    for (size_t c = 0; c < 8; ++c) {
        if (s.km[c].scaled() > 0 && s.count[c] > 0) {
            first += Alinha_Milhar1(9, s.km[c].toDouble() / s.count[c]) + QStringLiteral(" |");
            second += Alinha_Milhar(9, s.count[c]) + QStringLiteral(" |");
        } else {
            first += QStringLiteral("          |");
            second += QStringLiteral("          |");
        }
    }
    first += QStringLiteral("      |");
    // Adds the second to seventh returns only; column 8 counts whole tyres and would distort the
    // ratio. First returns of 10 and later ones of 4 and 1 give 5 / 10 = 0.5.
    int later = 0;
    for (size_t c = 1; c < 7; ++c)
        later += s.count[c];
    second += s.count[0] < 1 || later < 1 ? QString(5, u' ') : Alinha_Milhar1(5, double(later) / s.count[0]);
    second += QStringLiteral(" | ");
    // Column 8 holds the km of all counted returns, which makes it the divisor for the cost per
    // km.
    if (s.money > 0 && s.km[7].scaled() > 0)
        second += Alinha_Decimal3(5, s.money / s.km[7].toDouble());
    return {
        first, second,
        QStringLiteral("-------------------------+---+----------+----------+----------+----------+----------+"
                       "----------+----------+----------+------+------")};
}

void writeEstkmText(TextReport& report, db::Database& db, const EstkmParameters& p)
{
    const EstkmClassTable& t = classTable(p.classificacao);
    const std::vector<ClassRow> classes = classRows(db, p);
    report.setHeader(
        QLatin1String(t.textTitle) + Ajusta_Texto(conditionText(p.filters), 50),
        {QStringLiteral("COD/DESCRICAO                | 1a. VIDA | 1o.RECAP | 2o.RECAP | 3o.RECAP | "
                        "4o.RECAP | 5o.RECAP | 6o.RECAP |  MEDIA   |% REF | R$/KM")});
    report.setHeaderRule(
        QStringLiteral("-----------------------------+----------+----------+----------+----------+"
                       "----------+----------+----------+----------+------+------"));
    report.setCountAfterHeader(6);
    report.beginPage();
    const TyresByClass tyres = tyresByClass(db, p, EstkmMode::Text);
    data::LifeLoader loader(db);
    const data::LifeLoader::FirstReturnsByTyre returns =
        loader.firstReturnsOfEveryCompany(scopeOf(p), estkmFirstReturns);
    EstkmReturnColumns total;
    for (const ClassRow& c : classes) {
        EstkmReturnColumns sums;
        const auto ofClass = tyres.constFind(c.code);
        if (ofClass != tyres.constEnd()) {
            for (const TyreOfClass& tyre : *ofClass) {
                if (!p.filters.periodsAccept(tyre.tyre))
                    continue;
                // The price is added before the returns are looked up, so a tyre without returns
                // still weighs on its class's cost.
                sums.money += tyre.price.toDouble();
                const auto found = returns.constFind(tyre.tyre.number);
                if (found == returns.constEnd())
                    continue;
                // The index is also the column, so no more than seven rows may arrive: index 7 is
                // the whole tyre.
                for (size_t i = 0; i < found->rows.size(); ++i) {
                    const data::ReturnRow& r = found->rows[i];
                    sums.km[i] += r.km;
                    sums.km[7] += r.km;
                    ++sums.count[i];
                    sums.money += r.value.toDouble();
                    if (i == 0)
                        ++sums.count[7];
                    // Without the open life the tyre's last return does not
                    // count; its value stays in the money.
                    if (!p.openLives && int(i) + 1 == found->total) {
                        // Takes back what was just added. Returns of 40000 and 30000 km leave
                        // 40000 km and one counted return; a tyre with a single return drops out
                        // of column 8 as well. A tyre with 9 returns keeps its first seven, since
                        // its last one is not among them.
                        sums.km[i] -= r.km;
                        sums.km[7] -= r.km;
                        --sums.count[i];
                        if (i == 0)
                            --sums.count[7];
                    }
                }
            }
        }
        // A class skipped here adds nothing to the report's total either, not even its money,
        // whereas the page layout totals every class.
        if (sums.count[7] == 0)
            continue;
        report.pageTest();
        for (const QString& line : estkmBlock(c.code, c.description, p.classificacao, sums))
            report.write(line);
        // Must match the number of lines estkmBlock returns.
        report.setLineCount(report.lineCount() + 3);
        total.add(sums);
    }
    // No closing block is written when no class was.
    if (total.count[7] > 0) {
        for (const QString& line : estkmBlock({}, {}, p.classificacao, total, true))
            report.write(line);
    }
}

} // namespace reports
