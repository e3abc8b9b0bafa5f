/*
 * Checks the month typed for a management report and sums that month's retreads into groups. The
 * chosen report selects the key columns, joins and order of one statement, whose rows come out
 * numbered by each tyre's accepted retreads. gerencialGroups reads them once, opens a group
 * whenever the key changes and adds each accepted return to the slot of its number. This works
 * only while the order keeps equal keys together and the key count matches the columns selected.
 */
#include "reports/gerencial/Gerencial.h"

#include "app/Generic.h"
#include "platform/db/Rows.h"

namespace reports {

using db::Fixed;

QString GerencialMonth::reference() const
{
    return Nome_do_Mes(QString::number(month)).trimmed().toUpper() + QLatin1Char('/') +
           QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

GerencialMonthCheck gerencialCheckMonth(const QString& text, int currentYear)
{
    using Outcome = GerencialMonthCheck::Outcome;
    GerencialMonthCheck check;
    // An untouched field holds only the slash and blanks. It keeps its text and leaves with the
    // default outcome, Empty.
    if (text.trimmed() == QLatin1String("/") || text.trimmed().isEmpty()) {
        check.text = text;
        return check;
    }
    const QString month = Zeros_a_Esquerda(text.left(2), 2);
    // Comparing as text works because both sides have two digits: "00" sorts before "01" and "13"
    // after "12". The result's text is still unset here, so the field is emptied.
    if (month < QLatin1String("01") || month > QLatin1String("12")) {
        check.outcome = Outcome::NoSuchMonth;
        return check;
    }
    QString year = text.mid(3, 4).remove(QLatin1Char(' '));
    check.text = text;
    // With 2024 as the current year, "05/" followed by blanks becomes "05/2024".
    if (year.isEmpty()) {
        year = QString::number(currentYear);
        check.text = text.left(3) + year;
    }
    // Year 0000 is no calendar year: the period could not be made of it.
    if (year.size() != 4 || year == QLatin1String("0000")) {
        // A year of two digits, such as "24", is refused and not completed. The text was already
        // copied above, so it has to be cleared here.
        check.outcome = Outcome::WrongYear;
        check.text.clear();
        return check;
    }
    check.outcome = Outcome::Accepted;
    check.month = {month.toInt(), year.toInt()};
    return check;
}

void GerencialFigures::add(Fixed lifeKm, Fixed retreadCost)
{
    ++count;
    km += lifeKm;
    cost += retreadCost;
}

void GerencialFigures::add(const GerencialFigures& other)
{
    count += other.count;
    km += other.km;
    cost += other.cost;
}

std::optional<double> GerencialFigures::average() const
{
    // Without retreads or kilometres there is no average, which also keeps the division from a
    // zero count. 90000 km over 3 retreads give 30000.
    if (count <= 0 || km.scaled() <= 0)
        return std::nullopt;
    return km.toDouble() / count;
}

std::optional<double> GerencialFigures::costPerKm() const
{
    // Both sums must be above zero, so a missing price gives no figure instead of a cost of 0. A
    // cost of 1800 over 90000 km gives 0.02, and kmPerMoney gives the inverse, 50.
    if (km.scaled() <= 0 || cost.scaled() <= 0)
        return std::nullopt;
    return cost.toDouble() / km.toDouble();
}

std::optional<double> GerencialFigures::kmPerMoney() const
{
    if (km.scaled() <= 0 || cost.scaled() <= 0)
        return std::nullopt;
    return km.toDouble() / cost.toDouble();
}

GerencialFigures GerencialGroup::total() const
{
    // Sums are added, not averages, so an average taken from the total weighs each place by its
    // number of retreads.
    GerencialFigures t;
    for (const GerencialFigures& f : retreads)
        t.add(f);
    return t;
}

namespace {

// What one report groups its returns by: the columns of the statement (code
// and name pairs, in the report's order) and the joins that give the names.
struct Grouping
{
    // Must equal the number of columns listed in columns; the reader finds the fields after the
    // key by counting from it.
    int keys; // the columns that make the group
    const char* columns;
    const char* joins;
    const char* order;
};

// The inner joins drop returns whose brand, size or type has no record. The order starts with the
// key's codes so that rows of one group stay adjacent.
Grouping groupingOf(GerencialReport report)
{
    switch (report) {
    case GerencialReport::MediaAlisamento:
        return {6, "P.P_MA, M.M_FA, P.P_MED, ME.ME_DES, P.P_TI, T.D_DE",
                "JOIN PNEMARCA M ON M.M_CO = P.P_MA JOIN PNEMEDID ME ON ME.ME_COD = P.P_MED "
                "JOIN PNETIPO T ON T.D_CO = P.P_TI",
                "P.P_MA, M.M_FA, P.P_MED, ME.ME_DES, P.P_TI, T.D_DE"};
    case GerencialReport::ComparaBanda:
        // The left join keeps returns whose retreader is not registered; their name comes back
        // empty.
        return {6, "R.MR_REC, F.F_NO, P.P_MED, ME.ME_DES, P.P_TI, T.D_DE",
                "JOIN PNEMEDID ME ON ME.ME_COD = P.P_MED JOIN PNETIPO T ON T.D_CO = P.P_TI "
                "LEFT JOIN ESTFORNE F ON F.F_CO = R.MR_REC",
                "R.MR_REC, P.P_MED, ME.ME_DES, P.P_TI, T.D_DE"};
    case GerencialReport::ComparaMarcaMedida:
        return {4, "P.P_MA, M.M_FA, P.P_MED, ME.ME_DES",
                "JOIN PNEMARCA M ON M.M_CO = P.P_MA JOIN PNEMEDID ME ON ME.ME_COD = P.P_MED",
                "P.P_MA, M.M_FA, P.P_MED, ME.ME_DES"};
    case GerencialReport::Custo:
        // By the rubber type the retread applied.
        return {6, "P.P_MA, M.M_FA, P.P_MED, ME.ME_DES, R.MR_TIP, T.D_DE",
                "JOIN PNEMARCA M ON M.M_CO = P.P_MA JOIN PNEMEDID ME ON ME.ME_COD = P.P_MED "
                "JOIN PNETIPO T ON T.D_CO = R.MR_TIP",
                "P.P_MA, M.M_FA, P.P_MED, ME.ME_DES, R.MR_TIP, T.D_DE"};
    }
    return {};
}

// The month's returns of the company, refused ones too, each with its place
// among its tyre's accepted retreads of the company (VEZ; counted only when
// MR_RECU is 'N'). Rows after the month cannot change a place, so the
// numbering stops at its end.
QString monthStatement(const Grouping& g)
{
    // Accepted and refused returns are numbered apart, so a refusal uses up no place: accepted in
    // January, refused in February and accepted in March makes March number 2. The start of the
    // month is applied outside the numbering, because inside it would hide the earlier retreads
    // and restart the count at 1.
    return QStringLiteral("SELECT %1, R.MR_RECU, R.VEZ, R.MR_RO, R.MR_VAL, P.P_VA "
                          "FROM (SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_TIP, MR_RO, MR_VAL, MR_RECU, "
                          "ROW_NUMBER() OVER (PARTITION BY MR_PNE, MR_RECU ORDER BY MR_DAT, MR_DOC) AS VEZ "
                          "FROM PNEMOVRE WHERE MR_EMP = :emp AND MR_DAT <= :dataf) R "
                          "JOIN PNEPNEU P ON P.P_NF = R.MR_PNE %2 "
                          "WHERE R.MR_DAT >= :datai "
                          "ORDER BY %3, R.MR_PNE, R.MR_DAT, R.MR_DOC")
        .arg(QLatin1String(g.columns), QLatin1String(g.joins), QLatin1String(g.order));
}

} // namespace

std::unique_ptr<db::Query> gerencialMonthQuery(db::Database& db, const GerencialParameters& parameters)
{
    auto q = std::make_unique<db::Query>(db, monthStatement(groupingOf(parameters.report)));
    // Both dates are included: February 2024 runs from the 1st to the 29th.
    q->bind(QStringLiteral("emp"), parameters.company)
        .bind(QStringLiteral("datai"), parameters.month.first())
        .bind(QStringLiteral("dataf"), parameters.month.last());
    return q;
}

std::vector<GerencialGroup> gerencialGroups(db::Database& db, const GerencialParameters& parameters)
{
    const int keyColumns = groupingOf(parameters.report).keys;
    const std::unique_ptr<db::Query> statement = gerencialMonthQuery(db, parameters);
    db::Query& q = *statement;
    db::Rows r(q);

    std::vector<GerencialGroup> groups;
    QStringList key;
    while (r.next()) {
        QStringList rowKey;
        for (int c = 0; c < keyColumns; ++c)
            rowKey << r.text(c).trimmed();
        // Only the last key is compared, so a key that came back after another would open a second
        // group.
        if (groups.empty() || rowKey != key) {
            key = rowKey;
            GerencialGroup g;
            // Codes and names alternate in the key, so the names are at 1, 3 and 5. The
            // retreader's code is kept as well, as its name may be empty.
            switch (parameters.report) {
            case GerencialReport::MediaAlisamento:
            case GerencialReport::Custo:
                g.brand = key[1];
                g.size = key[3];
                g.rubber = key[5];
                break;
            case GerencialReport::ComparaBanda:
                g.retreader = key[0];
                g.retreaderName = key[1];
                g.size = key[3];
                g.rubber = key[5];
                break;
            case GerencialReport::ComparaMarcaMedida:
                g.brand = key[1];
                g.size = key[3];
                break;
            }
            groups.push_back(std::move(g));
        }
        GerencialGroup& g = groups.back();
        // Counted before the filter below, so refused returns and fourth or later retreads count
        // as returns without adding figures. A group may thus have returns and no retreads.
        ++g.returns;
        const bool accepted = r.text(keyColumns).trimmed() == QLatin1String("N");
        const int place = r.integer(keyColumns + 1);
        // Place 1 goes to slot 0. With six key columns, 6 is the refusal mark, 7 the place, 8 the
        // kilometres, 9 the retread's value and 10 the tyre's price. A tyre of 1500 with a retread
        // of 300 adds 1800 to the cost.
        if (!accepted || place < 1 || place > gerencialRetreads)
            continue;
        // The kilometres of the life the retread ended; the tyre's price and
        // what this retread cost.
        g.retreads[size_t(place - 1)].add(r.fixed(keyColumns + 2),
                                          r.fixed(keyColumns + 4) + r.fixed(keyColumns + 3));
    }
    return groups;
}

} // namespace reports
