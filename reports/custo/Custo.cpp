/*
 * Works out the km and cost of each tyre over its first lives and sums them for the report.
 * CustoReader loads the retreads and rubber names first, then goes through the tyre statement,
 * lays out each tyre's lives and has custoRow() turn them into a row. custoRows() collects those
 * rows in a list, while CustoRowSource gives them to a layout one at a time and adds each to its
 * totals. Those totals cover only the rows read so far, so they are complete once next() has
 * returned false.
 */
#include "reports/custo/Custo.h"

#include "data/MasterData.h"
#include "reports/common/CountedLife.h"

namespace reports {

using db::Fixed;

namespace {

// A ratio of the statement: only when both terms are above 0.
std::optional<double> guardedRatio(double dividend, double divisor)
{
    if (dividend > 0 && divisor > 0)
        return dividend / divisor;
    // No ratio is kept apart from a ratio of 0, and doubleOrNull() passes it on as a null value.
    return std::nullopt;
}
std::optional<double> guardedRatio(Fixed dividend, Fixed divisor)
{
    return guardedRatio(dividend.toDouble(), divisor.toDouble());
}

QVariant fixedOrNull(bool shown, Fixed value)
{
    return shown ? QVariant::fromValue(value) : QVariant();
}
QVariant doubleOrNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

// The columns of CustoRowSource, in the order of its values.
const QStringList sourceColumns{QStringLiteral("P_NF"),    QStringLiteral("M_FA"),  QStringLiteral("MO_DES"),
                                QStringLiteral("ME_DES"),  QStringLiteral("KM1"),   QStringLiteral("CUSTO1"),
                                QStringLiteral("KM2"),     QStringLiteral("BORR2"), QStringLiteral("CUSTO2"),
                                QStringLiteral("KM3"),     QStringLiteral("BORR3"), QStringLiteral("CUSTO3"),
                                QStringLiteral("DEFICIT"), QStringLiteral("CUSTO"), QStringLiteral("RODAGEM"),
                                QStringLiteral("CUSTOKM")};

} // namespace

void CustoTotals::add(const CustoRow& row)
{
    for (int l = 0; l < custoLives; ++l) {
        const CustoLife& life = row.lives[size_t(l)];
        // Only shown lives enter the averages per life, but row.km below holds the km of hidden
        // ones too, so the sums per life may come to less than the total.
        if (life.shown) {
            lifeKm[size_t(l)] += life.km;
            ++lifeCount[size_t(l)];
        }
    }
    ++tyres;
    km += row.km;
    cost += row.cost;
}

std::optional<double> CustoTotals::lifeAverage(int life) const
{
    // Divides by the tyres that show this life, not by all: 100000 km over 2 such tyres among 3
    // gives 50000.
    return guardedRatio(lifeKm[size_t(life)].toDouble(), double(lifeCount[size_t(life)]));
}

std::optional<double> CustoTotals::kmPerTyre() const
{
    return guardedRatio(km.toDouble(), double(tyres));
}

std::optional<double> CustoTotals::costPerTyre() const
{
    return guardedRatio(cost.toDouble(), double(tyres));
}

std::optional<double> CustoTotals::costPerKm() const
{
    if (tyres <= 0 || cost.scaled() <= 0 || km.scaled() <= 0)
        return std::nullopt;
    // Cost per tyre over km per tyre: with 2 tyres, a cost of 3000 and 100000 km, 1500 / 50000 =
    // 0.03.
    return (cost.toDouble() / tyres) / (km.toDouble() / tyres);
}

std::optional<CustoRow> custoRow(const QString& number, const QString& brand, const QString& model,
                                 const QString& size, Fixed price, const data::LifeTable& lives,
                                 const QHash<QString, QString>& rubberNames, bool openLives)
{
    // Lives past the third never show, but a tyre that ran only there is listed.
    Fixed allKm;
    // The life table is read from place 1, the new tyre's life; retreads follow from place 2.
    for (int l = 1; l <= data::lifeSlotCount; ++l)
        allKm += lives[size_t(l)].km;
    if (allKm.isZero())
        return std::nullopt;

    CustoRow row;
    row.number = number;
    row.brand = brand;
    row.model = model;
    row.size = size;
    // The price goes in here, so the loop adds only what the retreads cost: 1000 with retreads of
    // 300 and 250 ends at 1550.
    row.cost = price;
    for (int l = 0; l < custoLives; ++l) {
        const data::LifeSlot& slot = lives[size_t(l + 1)];
        CustoLife& life = row.lives[size_t(l)];
        // The new tyre's cost is its price; a retread's, what was paid for it.
        const Fixed value = l == 0 ? price : slot.value;
        life.km = slot.km;
        life.shown = countedLife(slot, openLives);
        // A life not shown gets no cost per km, yet its km and a retread's value still count in
        // the row's sums.
        if (life.shown)
            life.costPerKm = guardedRatio(value, slot.km);
        if (l > 0) {
            life.rubber = rubberNames.value(slot.type); // none for an empty code
            row.cost += value;
        }
        row.km += slot.km;
    }
    // Negative while the tyre is short of the target, positive once it has passed it.
    row.deficit = row.km - custoTargetKm;
    row.costPerKm = guardedRatio(row.cost, row.km);
    return row;
}

std::unique_ptr<db::Query> custoTyresQuery(db::Database& db, const CustoParameters& parameters)
{
    const TyreFilterValues& f = parameters.filters;
    // A tyre whose brand, size, model or rubber type is not registered is
    // left out; P_NF is the key, so the order is the same on every server.
    Clause where = f.conditionClause();
    // The end-date periods are not part of the statement; CustoReader::next() tests them on each
    // row.
    for (TyreRange range : {TyreRange::Brand, TyreRange::Size, TyreRange::Model, TyreRange::FireNumber})
        where.append(f.rangeClause(range));
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P.P_EM, P.P_NF, P.P_CO, P.P_RO, P.P_VA, P.P_DF, M.M_FA, ME.ME_DES, "
                           "MO.MO_DES FROM PNEPNEU P "
                           "JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                           "JOIN PNEMEDID ME ON ME.ME_COD = P.P_MED "
                           "JOIN PNEMODEL MO ON MO.MO_COD = P.P_MOD "
                           "JOIN PNETIPO T ON T.D_CO = P.P_TI "
                           "WHERE P.P_EM = :emp%1 ORDER BY P.P_EM, P.P_NF")
                .arg(where.sql));
    // Each clause begins with its own " AND", so it follows :emp directly. Its values must then be
    // bound to this same query.
    q->bind(QStringLiteral("emp"), parameters.company);
    where.bindTo(*q);
    return q;
}

CustoReader::CustoReader(db::Database& db, const CustoParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    const TyreFilterValues& f = parameters.filters;
    data::LifeScope scope{parameters.company, {}, {}};
    // Narrows the retreads to the fire numbers the tyre statement can return. The other filters do
    // not narrow them, so retreads of tyres left out may be loaded too.
    if (!f.number.from.isEmpty())
        scope.from = f.number.from;
    if (!f.number.to.isEmpty())
        scope.to = f.number.to;
    // The statement shows the lives' km, values and rubber types: the rest of
    // a retread's row is not read.
    m_retreads = data::LifeLoader(db).retreads(scope, data::LifeLoader::Detail::Shown);

    const QHash<QString, data::RubberType> types = data::readRubberTypes(db);
    for (auto type = types.cbegin(); type != types.cend(); ++type)
        m_rubberNames.insert(type.key(), type->description);

    m_tyres = std::make_unique<db::Rows>(custoTyresQuery(db, parameters), db::Rows::Reading::Ahead);
}

CustoReader::~CustoReader() = default;

std::optional<CustoRow> CustoReader::next()
{
    static const std::vector<data::ReturnRow> none;
    static const QString everyRetread = QStringLiteral("T");
    while (m_tyres->next()) {
        // The places are looked up by name once, on the first row, and kept for all the others.
        if (!m_columns) {
            db::Rows& t = *m_tyres;
            m_columns = Columns{t.at(QStringLiteral("P_DF")),   t.at(QStringLiteral("P_NF")),
                                t.at(QStringLiteral("P_CO")),   t.at(QStringLiteral("P_RO")),
                                t.at(QStringLiteral("M_FA")),   t.at(QStringLiteral("MO_DES")),
                                t.at(QStringLiteral("ME_DES")), t.at(QStringLiteral("P_VA"))};
        }
        const Columns& c = *m_columns;
        const db::Row& q = m_tyres->row();
        TyreFilterRow filterRow;
        // The end date is all periodsAccept() looks at, so the other fields stay empty.
        filterRow.endDate = q.date(c.endDate);
        if (!m_parameters.filters.periodsAccept(filterRow))
            continue;
        QString keep;
        // Each view is turned into a string of its own before keep is used again for the condition
        // below.
        const QString number = q.textView(c.number, keep).trimmed().toString();
        const auto found = m_retreads.constFind(number);
        // A tyre without retreads is laid out from the empty list, so its first life still counts.
        const data::LifeTable lives =
            data::layOutLives(found == m_retreads.constEnd() ? none : *found, everyRetread,
                              q.textView(c.condition, keep).trimmed().toString(), q.fixed(c.lifeKm));
        std::optional<CustoRow> row = custoRow(number, q.text(c.brand), q.text(c.model), q.text(c.size),
                                               q.fixed(c.price), lives, m_rubberNames, m_parameters.openLives);
        // A tyre without km gives no row and the loop moves on to the next; returning none here
        // would tell the caller that the reading is over.
        if (row)
            return row;
    }
    return std::nullopt;
}

std::vector<CustoRow> custoRows(db::Database& db, const CustoParameters& parameters)
{
    CustoReader reader(db, parameters);
    std::vector<CustoRow> rows;
    while (std::optional<CustoRow> row = reader.next())
        rows.push_back(std::move(*row));
    return rows;
}

CustoRowSource::CustoRowSource(db::Database& db, const CustoParameters& parameters) : m_reader(db, parameters)
{
}

QStringList CustoRowSource::columns() const
{
    return sourceColumns;
}

bool CustoRowSource::next()
{
    const std::optional<CustoRow> row = m_reader.next();
    if (!row) {
        // Past the last row value() gives nulls, not the values of the last tyre.
        m_values.clear();
        return false;
    }
    m_totals.add(*row);
    // The values must be added in the order of sourceColumns, because value() finds them by place
    // alone.
    m_values = {row->number, row->brand, row->model, row->size};
    for (int l = 0; l < custoLives; ++l) {
        const CustoLife& life = row->lives[size_t(l)];
        m_values.push_back(fixedOrNull(life.shown, life.km));
        // The first life has no rubber column: it fills places 4 and 5, the second life 6 to 8 and
        // the third 9 to 11.
        if (l > 0)
            m_values.push_back(life.rubber);
        m_values.push_back(doubleOrNull(life.costPerKm));
    }
    m_values.push_back(QVariant::fromValue(row->deficit));
    m_values.push_back(QVariant::fromValue(row->cost));
    m_values.push_back(QVariant::fromValue(row->km));
    m_values.push_back(doubleOrNull(row->costPerKm));
    return true;
}

QVariant CustoRowSource::value(int column) const
{
    // A column out of range, or a call before the first row, gives a null value.
    return column >= 0 && size_t(column) < m_values.size() ? m_values[size_t(column)] : QVariant();
}

} // namespace reports
