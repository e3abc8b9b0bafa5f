#include "movements/vidas/AuditoriaVidas.h"

#include "app/Generic.h"
#include "data/LifeLoader.h"
#include "movements/common/GeneralParameters.h"
#include "movements/common/Refusal.h"
#include "platform/Clock.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>

namespace movements {

using db::Fixed;

namespace {

// --- Reading many rows: by position, without a lookup of the field name
// per value. ---

QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString textAt(const QSqlQuery& q, int column)
{
    return rightTrimmed(db::textOf(q.value(column)));
}

QDate dateAt(const QSqlQuery& q, int column)
{
    return db::dateOf(q.value(column));
}

Fixed fixedAt(const QSqlQuery& q, int column)
{
    return db::fixedOf(q.value(column));
}

int integerAt(const QSqlQuery& q, int column)
{
    return db::integerOf(q.value(column));
}

// --- Figures as the listings show them ---

constexpr qint64 tenth = Fixed::Scale / 10;

// Rounded half away from zero to the one decimal of the listings.
Fixed oneDecimal(Fixed value)
{
    const qint64 raw = value.raw();
    const qint64 magnitude = (std::abs(raw) + tenth / 2) / tenth * tenth;
    return Fixed::fromRaw(raw < 0 ? -magnitude : magnitude);
}

// The whole kilometres of a listed figure, its fraction dropped.
qint64 whole(Fixed value)
{
    return value.raw() / Fixed::Scale;
}

// Whether a one-decimal figure fits the nine characters of the listings'
// recomputed fields ("9999999.9", "-999999.9").
bool fitsListing(Fixed value)
{
    return value < Fixed::fromInt(10000000) && value > Fixed::fromInt(-1000000);
}

// A figure right-aligned in its field; one that does not fit fills it with "#".
QString field(Fixed value, int width)
{
    const QString text = text::formatNumber(value, 1, false);
    return text.size() > width ? QString(width, QLatin1Char('#'))
                               : text.rightJustified(width, QLatin1Char(' '));
}

bool isFitting(const SwapMovement& m)
{
    return m.movement == QLatin1String("C");
}

bool isRemoval(const SwapMovement& m)
{
    return m.movement == QLatin1String("R");
}

// Rows that no statement can tell apart: the same key and the same figure.
bool sameRow(const SwapMovement& a, const SwapMovement& b)
{
    return a.date == b.date && a.document == b.document && a.movement == b.movement &&
           a.vehicle == b.vehicle && a.position == b.position && a.counter == b.counter && a.km == b.km;
}

// --- The statements that read a tyre ---

// A tyre's swaps in the order the audit goes through them. MT_INT orders them;
// older rows all carry 0 and fall back on the date and the key.
const QString swapOrder = QStringLiteral("MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS");

// Tyre rows with their descriptions; a missing description row leaves its
// code column NULL.
enum TyreColumn
{
    TNumber,
    TCompany,
    TSeries,
    TBrand,
    TBrandName,
    TSize,
    TSizeName,
    TModel,
    TModelName,
    TModelPlies,
    TRubberType,
    TRubberTypeName,
    TRubber,
    TSupplier,
    TSupplierName,
    TPurchaseDate,
    TPrice,
    TCondition,
    TTotalKm,
    TLifeKm,
    TSwapKm,
    TRetreads,
    TRepairs,
    TSwaps,
    TBrandFound,
    TSizeFound,
    TModelFound,
    TRubberFound,
    TSupplierFound
};

QString tyreSql(const QString& condition)
{
    return QStringLiteral(
               "SELECT P_NF, P_EM, P_SE, P_MA, M_FA, P_MED, ME_DES, P_MOD, MO_DES, MO_CLO, P_TI, D_DE, D_BO, "
               "P_FO, F_NO, P_DA, P_VA, P_CO, P_KM, P_RO, P_KT, P_NR, P_NC, P_NT, "
               "M_CO, ME_COD, MO_COD, D_CO, F_CO FROM PNEPNEU "
               "LEFT JOIN PNEMARCA ON M_CO = P_MA LEFT JOIN PNEMEDID ON ME_COD = P_MED "
               "LEFT JOIN PNEMODEL ON MO_COD = P_MOD LEFT JOIN PNETIPO ON D_CO = P_TI "
               "LEFT JOIN ESTFORNE ON F_CO = P_FO WHERE %1 ORDER BY P_NF")
        .arg(condition);
}

// nullopt when a description row is missing.
std::optional<AuditedTyre> readTyre(const QSqlQuery& q)
{
    for (int c : {TBrandFound, TSizeFound, TModelFound, TRubberFound, TSupplierFound}) {
        if (q.value(c).isNull())
            return std::nullopt;
    }
    AuditedTyre t;
    t.number = textAt(q, TNumber);
    t.company = textAt(q, TCompany);
    t.series = textAt(q, TSeries);
    t.brand = textAt(q, TBrand);
    t.brandName = textAt(q, TBrandName);
    t.size = textAt(q, TSize);
    t.sizeName = textAt(q, TSizeName);
    t.model = textAt(q, TModel);
    t.modelName = textAt(q, TModelName);
    t.modelPlies = textAt(q, TModelPlies);
    t.rubberType = textAt(q, TRubberType);
    t.rubberTypeName = textAt(q, TRubberTypeName);
    t.rubber = textAt(q, TRubber);
    t.supplier = textAt(q, TSupplier);
    t.supplierName = textAt(q, TSupplierName);
    t.purchaseDate = dateAt(q, TPurchaseDate);
    t.price = fixedAt(q, TPrice);
    t.condition = textAt(q, TCondition).trimmed();
    t.figures = {fixedAt(q, TTotalKm),    fixedAt(q, TLifeKm),    fixedAt(q, TSwapKm),
                 integerAt(q, TRetreads), integerAt(q, TRepairs), integerAt(q, TSwaps)};
    return t;
}

// Swap rows; the first column is the tyre.
QString swapSql(const QString& join, const QString& condition)
{
    return QStringLiteral("SELECT MT_PNE, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS, MT_INT, MT_TR1, T_DE "
                          "FROM PNEMOVTR %1 LEFT JOIN PNETROCA ON T_CO = MT_MOT WHERE %2 ORDER BY MT_PNE, %3")
        .arg(join, condition, swapOrder);
}

SwapMovement readSwap(const QSqlQuery& q)
{
    SwapMovement m;
    m.date = dateAt(q, 1);
    m.document = textAt(q, 2);
    m.movement = textAt(q, 3).trimmed();
    m.vehicle = textAt(q, 4);
    m.position = textAt(q, 5);
    m.counter = integerAt(q, 6);
    m.km = fixedAt(q, 7);
    m.reason = textAt(q, 8);
    return m;
}

// PNEMOVRE and PNEMOVCO have the same columns under their own prefixes.
struct ReturnTable
{
    const char* table;
    const char* prefix;
    const char* detail;
    const char* accepted; // a condition on the rows listed, or ""
};
const ReturnTable retreadTable{"PNEMOVRE", "MR", "MR_TIP", "MR_RECU = 'N' AND "};
const ReturnTable repairTable{"PNEMOVCO", "MC", "MC_DES", ""};

QString returnSql(const ReturnTable& t, const QString& join, const QString& condition)
{
    const QString p = QLatin1String(t.prefix);
    return QStringLiteral("SELECT %1_PNE, %1_DAT, %1_DOC, %1_REC, F_NO, %1_VAL, %1_RO, %2 FROM %3 %4 "
                          "LEFT JOIN ESTFORNE ON F_CO = %1_REC WHERE %5%6 ORDER BY %1_PNE, %1_DAT, %1_DOC")
        .arg(p, QLatin1String(t.detail), QLatin1String(t.table), join, QLatin1String(t.accepted), condition);
}

ReturnMovement readReturn(const QSqlQuery& q)
{
    return {dateAt(q, 1),  textAt(q, 2),  textAt(q, 3), textAt(q, 4),
            fixedAt(q, 5), fixedAt(q, 6), textAt(q, 7)};
}

QString sqlText(const QString& value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

// --- FuelLedger ---

void FuelLedger::accumulate(Vehicle& v)
{
    if (!std::is_sorted(v.days.begin(), v.days.end())) {
        std::vector<size_t> order(v.days.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return v.days[a] < v.days[b]; });
        Vehicle sorted;
        for (size_t i : order) {
            sorted.days.push_back(v.days[i]);
            sorted.sums.push_back(v.sums[i]);
        }
        v = std::move(sorted);
    }
    std::partial_sum(v.sums.begin(), v.sums.end(), v.sums.begin());
}

void FuelLedger::loadAll(db::Database& db, const std::function<void()>& tick)
{
    db::Query q(db, QStringLiteral("SELECT A_CAR, A_DAT, A_HKM FROM MANABAST"));
    q.exec();
    QSqlQuery& r = q.raw();
    QString last;
    Vehicle* current = nullptr;
    qint64 rows = 0;
    while (r.next()) {
        // Rows come mostly vehicle by vehicle; the pointer is taken again after
        // every new vehicle, the only moment the table grows.
        const QString vehicle = textAt(r, 0);
        if (!current || vehicle != last) {
            current = &m_vehicles[vehicle];
            last = vehicle;
        }
        const QDate day = dateAt(r, 1);
        if (day.isValid()) {
            current->days.push_back(day.toJulianDay());
            current->sums.push_back(fixedAt(r, 2).raw());
        }
        if (tick && ++rows % 65536 == 0)
            tick();
    }
    for (Vehicle& v : m_vehicles)
        accumulate(v);
}

void FuelLedger::loadVehicles(db::Database& db, const QStringList& vehicles)
{
    std::optional<db::Query> q;
    for (const QString& code : vehicles) {
        const QString vehicle = code.trimmed();
        if (m_vehicles.contains(vehicle))
            continue;
        if (!q)
            q.emplace(db, QStringLiteral("SELECT A_DAT, A_HKM FROM MANABAST WHERE A_CAR = :car"));
        q->bind(QStringLiteral("car"), vehicle).exec();
        Vehicle v;
        QSqlQuery& r = q->raw();
        while (r.next()) {
            const QDate day = dateAt(r, 0);
            if (day.isValid()) {
                v.days.push_back(day.toJulianDay());
                v.sums.push_back(fixedAt(r, 1).raw());
            }
        }
        accumulate(v);
        m_vehicles.insert(vehicle, std::move(v));
    }
}

bool FuelLedger::holds(const QString& vehicle) const
{
    return m_vehicles.contains(vehicle.trimmed());
}

qint64 FuelLedger::upTo(const Vehicle& v, qint64 day)
{
    const auto after = std::upper_bound(v.days.begin(), v.days.end(), day);
    return after == v.days.begin() ? 0 : v.sums[size_t(after - v.days.begin()) - 1];
}

Fixed FuelLedger::kmSince(const QString& vehicle, const QDate& start, const QDate& end) const
{
    if (!start.isValid() || (end.isValid() && end <= start))
        return Fixed();
    const auto it = m_vehicles.constFind(vehicle.trimmed());
    if (it == m_vehicles.constEnd() || it->days.empty())
        return Fixed();
    const qint64 upper = end.isValid() ? upTo(*it, end.toJulianDay()) : it->sums.back();
    return Fixed::fromRaw(upper - upTo(*it, start.toJulianDay()));
}

// --- The audit ---

bool LifeAudit::divergent(const TyreLives& lives) const
{
    auto marked = [](const std::vector<AuditLine>& lines) {
        return std::any_of(lines.begin(), lines.end(), [](const AuditLine& l) { return l.marked; });
    };
    return corrected != lives.tyre.figures || marked(swapLines) || marked(retreadLines) ||
           marked(repairLines);
}

LifeAudit auditLives(const TyreLives& lives, const FuelLedger& fuel, const QDate& openEnd)
{
    LifeAudit a;
    const LifeFigures& stored = lives.tyre.figures;

    // A removal dated as the row above it goes above it: rows of the same day
    // carry no order of their own. The tyre's first two rows stay as read.
    a.grid = lives.swaps;
    for (size_t i = 2; i < a.grid.size(); ++i) {
        if (a.grid[i].date == a.grid[i - 1].date && isRemoval(a.grid[i]))
            std::swap(a.grid[i], a.grid[i - 1]);
    }

    // A mounted tyre whose last row fits it holds that position now.
    if (!a.grid.empty() && lives.tyre.condition == QLatin1String("1") && isFitting(a.grid.back())) {
        a.open = int(a.grid.size()) - 1;
        const SwapMovement& m = a.grid.back();
        a.openKm = oneDecimal(fuel.kmSince(m.vehicle, m.date, openEnd));
    }

    // Each removal ran from the line before it to its own date.
    const SwapMovement* previous = nullptr;
    for (int i = 0; i < int(a.grid.size()); ++i) {
        const SwapMovement& m = a.grid[size_t(i)];
        if (!m.date.isValid())
            continue;
        AuditLine line;
        line.row = i;
        if (i == a.open) {
            line.stored = oneDecimal(stored.swapKm);
            line.recomputed = true;
            line.value = a.openKm;
            line.marked = a.openKm != stored.swapKm;
        } else {
            if (!isFitting(m))
                line.stored = oneDecimal(m.km);
            if (isRemoval(m) && previous) {
                line.recomputed = true;
                line.value = oneDecimal(fuel.kmSince(m.vehicle, previous->date, m.date));
                line.marked = whole(line.stored) != whole(line.value);
            }
        }
        a.swapStored += line.stored;
        a.swapTotal += line.value;
        a.swapLines.push_back(line);
        previous = &m;
    }

    // A life, or the span between repairs, holds the removals after the
    // previous one's date up to and including its own: none counts twice.
    auto removals = [&a](const QDate& after, const QDate& upTo) {
        Fixed sum;
        for (const AuditLine& l : a.swapLines) {
            const SwapMovement& m = a.grid[size_t(l.row)];
            if (isRemoval(m) && m.date <= upTo && (!after.isValid() || m.date > after))
                sum += l.value;
        }
        return sum;
    };
    auto audit = [&](const std::vector<ReturnMovement>& rows, std::vector<AuditLine>& lines,
                     Fixed& storedTotal, Fixed& total) {
        QDate after;
        for (int i = 0; i < int(rows.size()); ++i) {
            const ReturnMovement& r = rows[size_t(i)];
            AuditLine line;
            line.row = i;
            line.recomputed = true;
            line.stored = oneDecimal(r.km);
            line.value = r.date.isValid() ? removals(after, r.date) : Fixed();
            line.marked = whole(line.stored) != whole(line.value);
            storedTotal += line.stored;
            total += line.value;
            lines.push_back(line);
            after = r.date;
        }
    };
    audit(lives.retreads, a.retreadLines, a.retreadStored, a.retreadTotal);
    audit(lives.repairs, a.repairLines, a.repairStored, a.repairTotal);

    // The open life: what ran after the last retread. The position held now
    // counts when it began on that day or later.
    const QDate lastRetread = lives.retreads.empty() ? QDate() : lives.retreads.back().date;
    a.openLife.recomputed = true;
    a.openLife.stored = oneDecimal(stored.lifeKm);
    for (const AuditLine& l : a.swapLines) {
        const SwapMovement& m = a.grid[size_t(l.row)];
        const bool counts = l.row == a.open ? m.date >= lastRetread : l.recomputed && m.date > lastRetread;
        if (!lastRetread.isValid() || counts)
            a.openLife.value += l.value;
    }
    a.openLife.marked = a.openLife.value != stored.lifeKm;
    a.retreadStored += a.openLife.stored;
    a.retreadTotal += a.openLife.value;

    auto dated = [](const std::vector<ReturnMovement>& rows) {
        return int(std::count_if(rows.begin(), rows.end(),
                                 [](const ReturnMovement& r) { return r.date.isValid(); }));
    };
    a.corrected = {a.swapTotal,           a.openLife.value,     a.open >= 0 ? a.openKm : Fixed(),
                   dated(lives.retreads), dated(lives.repairs), int(a.swapLines.size())};
    return a;
}

// --- The listings ---

namespace {

const QString dashes(55, QLatin1Char('-'));

QString swapLine(const SwapMovement& m, const AuditLine& line, bool open, Fixed swapKm)
{
    QString s = Ajusta_Texto(text::formatDate(m.date), 10) +
                (isFitting(m) ? QStringLiteral("  <  ") : QStringLiteral("  >  ")) +
                Ajusta_Texto(m.movement, 1) + QString(6, QLatin1Char(' ')) + Ajusta_Texto(m.vehicle, 8) +
                QLatin1Char(' ') + Ajusta_Texto(m.position, 3) + QLatin1Char(' ');
    if (open)
        s += QLatin1Char(' ') + field(swapKm, 9) + field(line.value, 10);
    else
        s += (isFitting(m) ? QString(10, QLatin1Char(' ')) : field(line.stored, 10)) + QLatin1Char(' ') +
             (line.recomputed ? field(line.value, 9) : QString(9, QLatin1Char(' ')));
    if (line.marked)
        s += QLatin1Char('*');
    return rightTrimmed(s.left(60));
}

QString returnLine(const QString& head, const AuditLine& line)
{
    return (head + field(line.stored, 9) + QLatin1Char(' ') + field(line.value, 9) +
            (line.marked ? QStringLiteral(" *") : QString()))
        .left(60);
}

QStringList returnLines(const std::vector<ReturnMovement>& rows, const std::vector<AuditLine>& lines)
{
    QStringList out{QStringLiteral("DATA       REFORMADOR                RODAGEM   APURAÇÃO"), dashes};
    for (const AuditLine& l : lines) {
        const ReturnMovement& r = rows[size_t(l.row)];
        out << returnLine(Ajusta_Texto(text::formatDate(r.date), 10) + QLatin1Char(' ') +
                              Ajusta_Texto(r.retreader, 6) + QLatin1Char(' ') +
                              Ajusta_Texto(r.retreaderName, 16) + QLatin1Char(' '),
                          l);
    }
    return out;
}

} // namespace

AuditListings auditListings(const TyreLives& lives, const LifeAudit& a)
{
    AuditListings out;
    out.swaps << QStringLiteral("DATA        COL/RET   VEICULO  POS KM-POSICAO  APURAÇÃO") << dashes;
    for (const AuditLine& l : a.swapLines)
        out.swaps << swapLine(a.grid[size_t(l.row)], l, l.row == a.open, lives.tyre.figures.swapKm);
    out.swaps << dashes;

    out.retreads = returnLines(lives.retreads, a.retreadLines);
    out.retreads << dashes << returnLine(Ajusta_Texto(QStringLiteral("RODAGEM EM ABERTO"), 35), a.openLife);
    out.repairs = returnLines(lives.repairs, a.repairLines);
    return out;
}

QString AuditRunSummary::message() const
{
    QStringList lines;
    lines << (failed == 0 ? QStringLiteral("Processo de Conferência e Correção realizado com Sucesso !")
                          : QStringLiteral("Processo de Conferência e Correção concluído com falhas !"))
          << QStringLiteral("Pneus corrigidos: %1").arg(corrected)
          << QStringLiteral("Pneus sem divergências: %1").arg(unchanged)
          << QStringLiteral("Pneus não encontrados (ignorados): %1").arg(skipped)
          << QStringLiteral("Pneus com falha (nada gravado): %1").arg(failed);
    constexpr qsizetype shown = 10;
    lines << failures.mid(0, shown);
    if (failures.size() > shown)
        lines << QStringLiteral("... e mais %1").arg(failures.size() - shown);
    return lines.join(QStringLiteral("\r\n"));
}

// --- The writes ---

const QString swapUpdate =
    QStringLiteral("UPDATE PNEMOVTR SET MT_TR1 = :km WHERE MT_EMP = :emp AND MT_PNE = :pne "
                   "AND MT_DAT = :dat AND MT_DOC = :doc AND MT_MOV = :mov AND MT_CAR = :car "
                   "AND MT_POS = :pos AND MT_INT = :seq AND COALESCE(MT_TR1, 0) = :old");
const QString tyreUpdate =
    QStringLiteral("UPDATE PNEPNEU SET P_KM = :km, P_RO = :ro, P_KT = :kt, P_NR = :nr, "
                   "P_NC = :nc, P_NT = :nt WHERE P_NF = :pne AND P_EM = :emp "
                   "AND COALESCE(P_KM, 0) = :okm AND COALESCE(P_RO, 0) = :oro "
                   "AND COALESCE(P_KT, 0) = :okt AND COALESCE(P_NR, 0) = :onr "
                   "AND COALESCE(P_NC, 0) = :onc AND COALESCE(P_NT, 0) = :ont");

// The writes of one tyre's correction, through the audit's statements,
// prepared once for every tyre of a run. Each names the whole key of the row
// it corrects and the figure it read there, and must change exactly the rows
// it means to.
class AuditoriaVidas::Writer
{
public:
    explicit Writer(AuditoriaVidas& posting) : m_posting(posting) {}

    void apply(const TyreLives& lives, const LifeAudit& a);

private:
    static QString returnUpdate(const ReturnTable& t)
    {
        return QStringLiteral(
                   "UPDATE %1 SET %2_RO = :km WHERE %2_EMP = :emp AND %2_DAT = :dat AND %2_DOC = :doc "
                   "AND %2_PNE = :pne AND COALESCE(%2_RO, 0) = :old")
            .arg(QLatin1String(t.table), QLatin1String(t.prefix));
    }
    static void refuseOversize(const LifeAudit& a, const LifeFigures& stored);
    void correctReturns(const ReturnTable& table, const TyreLives& lives,
                        const std::vector<ReturnMovement>& rows, const std::vector<AuditLine>& lines);
    db::Query& statement(const QString& sql) { return m_posting.statement(sql); }
    void write(db::Query& q, int expected) { m_posting.writeExactly(q, expected, changedText()); }

    AuditoriaVidas& m_posting;
};

// What the listing cannot show is not written.
void AuditoriaVidas::Writer::refuseOversize(const LifeAudit& a, const LifeFigures& stored)
{
    std::vector<Fixed> written;
    for (const std::vector<AuditLine>* lines : {&a.swapLines, &a.retreadLines, &a.repairLines}) {
        for (const AuditLine& l : *lines) {
            if (l.marked)
                written.push_back(l.value);
        }
    }
    const LifeFigures& c = a.corrected;
    for (const auto& [now, before] :
         {std::pair{c.totalKm, stored.totalKm}, std::pair{c.lifeKm, stored.lifeKm},
          std::pair{c.swapKm, stored.swapKm}}) {
        if (now != before)
            written.push_back(now);
    }
    if (!std::all_of(written.begin(), written.end(), fitsListing))
        throw Refusal(oversizeText());
}

void AuditoriaVidas::Writer::correctReturns(const ReturnTable& table, const TyreLives& lives,
                                            const std::vector<ReturnMovement>& rows,
                                            const std::vector<AuditLine>& lines)
{
    db::Query& q = statement(returnUpdate(table));
    for (const AuditLine& l : lines) {
        if (!l.marked)
            continue;
        const ReturnMovement& r = rows[size_t(l.row)];
        q.bind(QStringLiteral("km"), l.value)
            .bind(QStringLiteral("emp"), lives.company)
            .bind(QStringLiteral("dat"), r.date)
            .bind(QStringLiteral("doc"), r.document)
            .bind(QStringLiteral("pne"), lives.tyre.number)
            .bind(QStringLiteral("old"), r.km);
        write(q, 1);
    }
}

void AuditoriaVidas::Writer::apply(const TyreLives& lives, const LifeAudit& a)
{
    refuseOversize(a, lives.tyre.figures);
    const QString& tyre = lives.tyre.number;
    m_posting.startAction();

    for (size_t i = 0; i < a.swapLines.size(); ++i) {
        const AuditLine& l = a.swapLines[i];
        const SwapMovement& m = a.grid[size_t(l.row)];
        // The open position's mark is for P_KT.
        if (!l.marked || !isRemoval(m))
            continue;
        // Identical rows get one statement, which must then change them all
        // to the same figure.
        int expected = 0;
        bool first = true;
        for (size_t j = 0; j < a.swapLines.size(); ++j) {
            const AuditLine& other = a.swapLines[j];
            if (!sameRow(a.grid[size_t(other.row)], m))
                continue;
            if (!other.marked || other.value != l.value)
                throw Refusal(repeatedText());
            first = first && j >= i;
            ++expected;
        }
        if (!first)
            continue;
        db::Query& swap = statement(swapUpdate);
        swap.bind(QStringLiteral("km"), l.value)
            .bind(QStringLiteral("emp"), lives.company)
            .bind(QStringLiteral("pne"), tyre)
            .bind(QStringLiteral("dat"), m.date)
            .bind(QStringLiteral("doc"), m.document)
            .bind(QStringLiteral("mov"), m.movement)
            .bind(QStringLiteral("car"), m.vehicle)
            .bind(QStringLiteral("pos"), m.position)
            .bind(QStringLiteral("seq"), m.counter)
            .bind(QStringLiteral("old"), m.km);
        write(swap, expected);
    }
    correctReturns(retreadTable, lives, lives.retreads, a.retreadLines);
    correctReturns(repairTable, lives, lives.repairs, a.repairLines);

    const LifeFigures& before = lives.tyre.figures;
    const LifeFigures& after = a.corrected;
    if (after == before)
        return;
    db::Query& row = statement(tyreUpdate);
    row.bind(QStringLiteral("km"), after.totalKm)
        .bind(QStringLiteral("ro"), after.lifeKm)
        .bind(QStringLiteral("kt"), after.swapKm)
        .bind(QStringLiteral("nr"), after.retreads)
        .bind(QStringLiteral("nc"), after.repairs)
        .bind(QStringLiteral("nt"), after.swaps)
        .bind(QStringLiteral("pne"), tyre)
        .bind(QStringLiteral("emp"), lives.tyre.company)
        .bind(QStringLiteral("okm"), before.totalKm)
        .bind(QStringLiteral("oro"), before.lifeKm)
        .bind(QStringLiteral("okt"), before.swapKm)
        .bind(QStringLiteral("onr"), before.retreads)
        .bind(QStringLiteral("onc"), before.repairs)
        .bind(QStringLiteral("ont"), before.swaps);
    write(row, 1);
}

// --- AuditoriaVidas ---

QString AuditoriaVidas::notFoundText()
{
    return QStringLiteral("Pneus não encontrado !");
}

QString AuditoriaVidas::changedText()
{
    return QStringLiteral("Atenção !  Movimentos do pneu alterados após a conferência, nada foi corrigido");
}

QString AuditoriaVidas::repeatedText()
{
    return QStringLiteral(
        "Atenção !  Pneu com movimentos de troca repetidos (mesma data, documento, veículo e "
        "posição), nada foi corrigido");
}

QString AuditoriaVidas::oversizeText()
{
    return QStringLiteral(
        "Atenção !  Quilometragem apurada de 10,000,000 km ou mais não cabe na conferência, "
        "nada foi corrigido");
}

QDate AuditoriaVidas::openPositionsEnd()
{
    db::Query q(m_db, QStringLiteral("SELECT MAX(P_DAT) AS D FROM PNEINTEG"));
    q.exec();
    const QDate last = q.next() ? q.date(QStringLiteral("D")) : QDate();
    return last.isValid() ? last : platform::today();
}

std::optional<AuditedTyre> AuditoriaVidas::findTyre(const QString& number)
{
    db::Query q(m_db, tyreSql(QStringLiteral("P_NF = :pne")));
    q.bind(QStringLiteral("pne"), number).exec();
    return q.next() ? readTyre(q.raw()) : std::nullopt;
}

TyreLives AuditoriaVidas::loadLives(const AuditedTyre& tyre, const QString& company)
{
    TyreLives lives;
    lives.tyre = tyre;
    lives.company = company;
    const QString condition = QStringLiteral("%1_EMP = :emp AND %1_PNE = :pne");
    auto run = [&](const QString& sql, auto read) {
        db::Query q(m_db, sql);
        q.bind(QStringLiteral("emp"), company).bind(QStringLiteral("pne"), tyre.number).exec();
        while (q.raw().next())
            read(q.raw());
    };
    for (const data::TyreSwap& m : data::LifeLoader(m_db).swapsOf(company, tyre.number))
        lives.swaps.push_back(
            {m.date, m.document, m.movement, m.vehicle, m.position, m.counter, m.km, m.reason});
    run(returnSql(retreadTable, QString(), condition.arg(QStringLiteral("MR"))),
        [&](const QSqlQuery& q) { lives.retreads.push_back(readReturn(q)); });
    run(returnSql(repairTable, QString(), condition.arg(QStringLiteral("MC"))),
        [&](const QSqlQuery& q) { lives.repairs.push_back(readReturn(q)); });
    return lives;
}

LifeAudit AuditoriaVidas::audit(const TyreLives& lives, const QDate& openEnd)
{
    FuelLedger fuel;
    QStringList vehicles;
    for (const SwapMovement& m : lives.swaps)
        vehicles << m.vehicle;
    fuel.loadVehicles(m_db, vehicles);
    return auditLives(lives, fuel, openEnd);
}

void AuditoriaVidas::correct(const TyreLives& shown, const LifeAudit& shownAudit, const QDate& openEnd)
{
    db::Transaction transaction(m_db);
    db::Query lock(m_db, QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_NF = :pne") +
                             m_db.dialect().lockSuffix());
    lock.bind(QStringLiteral("pne"), shown.tyre.number).exec();
    const bool present = lock.next();
    lock.close();
    const std::optional<AuditedTyre> tyre = present ? findTyre(shown.tyre.number) : std::nullopt;
    if (!tyre || !(*tyre == shown.tyre))
        throw Refusal(changedText());
    const TyreLives lives = loadLives(*tyre, shown.company);
    if (!(lives == shown) || !(audit(lives, openEnd) == shownAudit))
        throw Refusal(changedText());
    Writer(*this).apply(lives, shownAudit);
    transaction.commit();
}

AuditRunSummary AuditoriaVidas::correctAll(const QString& from, const Progress& progress)
{
    AuditRunSummary summary;
    db::Transaction transaction(m_db);
    // The integration and its undo take this lock too. Without it a day
    // integrated while the fuelling is read reaches the tyre rows read after
    // it but not the end of open positions read before, and the correction
    // writes the day away.
    lockGeneralParameters(m_db);
    const QDate openEnd = openPositionsEnd();
    auto report = [&](int done, int total, const QString& tyre) {
        if (progress)
            progress(done, total, tyre);
    };

    FuelLedger fuel;
    fuel.loadAll(m_db, [&] { report(0, 0, QString()); });
    report(0, 0, QString());

    // Every tyre with its movements in its own company, each table in one
    // ordered pass; nothing is written before all is read.
    std::vector<std::optional<TyreLives>> tyres;
    std::vector<QString> numbers;
    QHash<QString, size_t> index;
    {
        db::Query q(m_db, tyreSql(QStringLiteral("P_NF >= :from")));
        q.bind(QStringLiteral("from"), from).exec();
        while (q.raw().next()) {
            const QString number = textAt(q.raw(), TNumber);
            index.insert(number, tyres.size());
            numbers.push_back(number);
            std::optional<TyreLives> lives;
            if (std::optional<AuditedTyre> tyre = readTyre(q.raw())) {
                lives.emplace();
                lives->company = tyre->company;
                lives->tyre = std::move(*tyre);
            }
            tyres.push_back(std::move(lives));
        }
    }
    auto readAll = [&](const QString& sql, auto add) {
        db::Query q(m_db, sql);
        q.bind(QStringLiteral("from"), from).exec();
        while (q.raw().next()) {
            const auto it = index.constFind(textAt(q.raw(), 0));
            if (it != index.constEnd() && tyres[*it])
                add(*tyres[*it], q.raw());
        }
    };
    const QString ownCompany = QStringLiteral("JOIN PNEPNEU ON P_NF = %1_PNE AND P_EM = %1_EMP");
    const QString fromNumber = QStringLiteral("P_NF >= :from");
    readAll(swapSql(ownCompany.arg(QStringLiteral("MT")), fromNumber),
            [](TyreLives& t, const QSqlQuery& q) { t.swaps.push_back(readSwap(q)); });
    readAll(returnSql(retreadTable, ownCompany.arg(QStringLiteral("MR")), fromNumber),
            [](TyreLives& t, const QSqlQuery& q) { t.retreads.push_back(readReturn(q)); });
    readAll(returnSql(repairTable, ownCompany.arg(QStringLiteral("MC")), fromNumber),
            [](TyreLives& t, const QSqlQuery& q) { t.repairs.push_back(readReturn(q)); });

    Writer writer(*this);
    const int total = int(tyres.size());
    for (int i = 0; i < total; ++i) {
        report(i, total, numbers[size_t(i)]);
        const std::optional<TyreLives>& lives = tyres[size_t(i)];
        if (!lives) {
            ++summary.skipped;
            continue;
        }
        const LifeAudit audit = auditLives(*lives, fuel, openEnd);
        if (!audit.divergent(*lives)) {
            ++summary.unchanged;
            continue;
        }
        m_db.exec(QStringLiteral("SAVEPOINT pneu"));
        QString failure;
        try {
            writer.apply(*lives, audit);
        } catch (const Refusal& refusal) {
            failure = refusal.message();
        } catch (const db::Error& error) {
            failure = error.message();
        }
        if (failure.isEmpty()) {
            ++summary.corrected;
        } else {
            m_db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT pneu"));
            ++summary.failed;
            summary.failures << lives->tyre.number + QStringLiteral(": ") + failure;
        }
        m_db.exec(QStringLiteral("RELEASE SAVEPOINT pneu"));
    }
    transaction.commit();
    report(total, total, QString());
    return summary;
}

QStringList AuditoriaVidas::alternationBreaks(const QString& company, const Progress& progress)
{
    db::Query q(m_db,
                QStringLiteral("SELECT MT_PNE, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS, MT_INT FROM PNEMOVTR "
                               "JOIN PNEPNEU ON P_NF = MT_PNE WHERE MT_EMP = :emp ORDER BY MT_PNE, ") +
                    swapOrder);
    q.bind(QStringLiteral("emp"), company).exec();
    QStringList out;
    QString tyre;
    QString movement;
    int tyres = 0;
    QSqlQuery& r = q.raw();
    while (r.next()) {
        const QString number = textAt(r, 0);
        const QString mov = textAt(r, 3);
        if (number != tyre) {
            tyre = number;
            movement = mov;
            if (progress)
                progress(++tyres, 0, tyre);
            continue;
        }
        if (mov == movement) {
            const QDate day = dateAt(r, 1);
            out << QStringLiteral(
                       "DELETE FROM PNEMOVTR WHERE MT_EMP = %1 AND MT_PNE = %2 AND MT_DAT %3 AND "
                       "MT_DOC = %4 AND MT_MOV = %5 AND MT_CAR = %6 AND MT_POS = %7 AND MT_INT = %8;")
                       .arg(sqlText(company.trimmed()), sqlText(tyre),
                            day.isValid() ? QStringLiteral("= ") + sqlText(day.toString(Qt::ISODate))
                                          : QStringLiteral("IS NULL"),
                            sqlText(textAt(r, 2)), sqlText(mov), sqlText(textAt(r, 4)), sqlText(textAt(r, 5)),
                            QString::number(integerAt(r, 6)));
        }
        movement = mov;
    }
    return out;
}

} // namespace movements
