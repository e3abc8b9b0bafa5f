/*
 * Reads the tyres of a company's range and turns each into a history sheet of printed text: its
 * retreads, the cost and kilometres of its lives, and its swaps. HistoricoReader hands BlockReads
 * the functions that read tyres, read movements and make sheets, and next() gives the sheets out
 * one by one. readTyres also fills the names that the sheets look up, so it has to run before
 * makeSheets. The arithmetic and the pairing of swaps are in historicoSheet, which works on its
 * arguments alone and needs no database.
 */
#include "reports/ficha/Historico.h"

#include "platform/db/Rows.h"

#include "data/MasterData.h"
#include "data/OpenFittingKm.h"

#include "platform/text/DisplayFormat.h"

#include <algorithm>
#include <cstdlib>

namespace reports {

using db::Fixed;

namespace {

const QString moneyMask = QStringLiteral("#,##0.00");
const QString kmMask = QStringLiteral("#,##0.0");
const QString costPerKmMask = QStringLiteral("#,##0.000");
const QString swapKmMask = QStringLiteral("#0.0"); // the removal's kilometres as the swap table reads them
const QString openLife = QStringLiteral("<em aberto>");

// A value as a mask of `decimals` places shows it: half away from zero.
Fixed rounded(Fixed value, int decimals)
{
    // Fixed is handled here as an integer of ten-thousandths, so two places give a step of 100:
    // 12.3456 is 123456, plus 50 is 123506, cut to 123500, or 12.35. The sign is put back
    // afterwards, so -12.3456 gives -12.35.
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    const qint64 raw = value.scaled();
    const qint64 magnitude = (std::llabs(raw) + step / 2) / step * step;
    return Fixed::fromScaled(raw < 0 ? -magnitude : magnitude);
}

// Cost per kilometre of two figures above zero; blank otherwise.
QString costPerKm(Fixed cost, Fixed km)
{
    // A life can have no kilometres or no price; this test also keeps the division below from a
    // zero divisor.
    if (cost <= Fixed() || km <= Fixed())
        return {};
    return text::formatDisplay(cost.toDouble() / km.toDouble(), costPerKmMask);
}

// A life line: the cost per kilometre of the cost and kilometres as printed.
HistoricoLifeLine lifeLine(const QString& life, Fixed cost, Fixed km, const QString& note = {})
{
    return {life, text::formatDisplay(cost, moneyMask), text::formatDisplay(km, kmMask),
            costPerKm(rounded(cost, 2), rounded(km, 1)), note};
}

QString dayText(const QDate& date)
{
    return text::formatDate(date);
}

// A text as a fixed-width field of the swap lines holds it: cut to its width,
// its blanks at the end dropped.
QString cut(const QString& text, int width)
{
    return db::withoutPadding(text.left(width));
}

// The first fitting past the removals that has a date, in the order of the
// swaps: the one a mounted tyre has open on its vehicle. None when there is
// no such.
const data::TyreSwap* openFittingOf(const std::vector<data::TyreSwap>& swaps)
{
    // The removals are counted over the whole list first, because a fitting is open by its rank,
    // not by its place between removals. With one removal and two fittings, the second fitting is
    // the open one; if it has no date, the search goes on to a later fitting. The result points
    // into swaps and is valid only while that vector is unchanged.
    size_t removals = 0;
    for (const data::TyreSwap& s : swaps)
        removals += s.movement == QLatin1String("C") ? 0 : 1;
    size_t fittings = 0;
    for (const data::TyreSwap& s : swaps) {
        if (s.movement != QLatin1String("C"))
            continue;
        if (++fittings > removals && s.date.isValid())
            return &s;
    }
    return nullptr;
}

} // namespace

HistoricoSheet historicoSheet(const HistoricoTyre& tyre, const std::vector<data::ReturnRow>& retreads,
                              const std::vector<data::TyreSwap>& swaps, const HistoricoNames& names,
                              Fixed openKm)
{
    HistoricoSheet sheet;
    sheet.tyre = tyre;

    // The retreads, and the lives they end and start.
    for (size_t k = 0; k < retreads.size(); ++k) {
        const data::ReturnRow& r = retreads[k];
        HistoricoRetreadLine line;
        line.number = QString::number(k + 1);
        // A code without a name gives an empty string, and the line is kept.
        line.retreader = names.retreaders.value(r.retreader);
        line.date = dayText(r.date);
        line.document = r.document;
        if (!r.type.isEmpty())
            line.rubber = names.rubbers.value(r.type);
        line.price = text::formatDisplay(r.value, moneyMask);
        line.note = r.note;
        sheet.retreads.push_back(line);
    }
    // Starts with the price of the new tyre, so the loop below adds only the retreads' prices and
    // skips life 0.
    Fixed costTotal = tyre.price;
    Fixed kmTotal;
    // Without retreads the tyre is still in its first life, which carries all its kilometres and
    // is marked open.
    if (retreads.empty()) {
        sheet.lives.push_back(lifeLine(QStringLiteral("1ª Vida"), tyre.price, tyre.totalKm, openLife));
        kmTotal = tyre.totalKm;
    } else {
        // Life k ends with retread k and the tyre's kilometres then; the
        // last one runs on, with what the earlier ones did not run.
        Fixed ended;
        for (const data::ReturnRow& r : retreads)
            ended += r.km;
        // There is one life more than there are retreads. A tyre bought for 1,500 with 180,000 km,
        // retreaded after 70,000 km for 400 and after 60,000 more for 450, gives Novo 1,500 and
        // 70,000, 1º Recape 400 and 60,000, and 2º Recape 450 and the remaining 50,000, left open.
        for (size_t k = 0; k <= retreads.size(); ++k) {
            const bool last = k == retreads.size();
            const Fixed km = last ? tyre.totalKm - ended : retreads[k].km;
            const QString life = k == 0 ? QStringLiteral("Novo") : QStringLiteral("%1º Recape").arg(k);
            const Fixed cost = k == 0 ? tyre.price : retreads[k - 1].value;
            if (k > 0)
                costTotal += cost;
            // The last life is the remainder, so this sum always comes back to tyre.totalKm.
            kmTotal += km;
            sheet.lives.push_back(lifeLine(life, cost, km, last ? openLife : QString()));
        }
    }
    sheet.lives.push_back({});
    // The total divides the sums without rounding them first, unlike the life lines: 2,350 over
    // 180,000 km prints as 0.013.
    sheet.lives.push_back({QStringLiteral("TOTAL"),
                           text::formatDisplay(costTotal, moneyMask),
                           text::formatDisplay(kmTotal, kmMask),
                           costPerKm(costTotal, kmTotal),
                           {}});

    // The swaps: the j-th fitting with the j-th removal, by their order
    // alone. A fitting of a mounted tyre left without its removal is open,
    // on the vehicle and position it went to.
    std::vector<const data::TyreSwap*> fittings;
    std::vector<const data::TyreSwap*> removals;
    for (const data::TyreSwap& s : swaps)
        (s.movement == QLatin1String("C") ? fittings : removals).push_back(&s);
    const bool mounted = tyre.condition == QLatin1String("1");
    bool openSeen = false;
    Fixed swapTotal;
    // Runs to the longer of the two lists, so a fitting without a removal, or a removal without a
    // fitting, still gets a line with the other half blank.
    for (size_t j = 0; j < std::max(fittings.size(), removals.size()); ++j) {
        const data::TyreSwap* in = j < fittings.size() ? fittings[j] : nullptr;
        const data::TyreSwap* out = j < removals.size() ? removals[j] : nullptr;
        HistoricoSwapLine line;
        if (in) {
            line.fitted = dayText(in->date);
            line.fittedBy = cut(in->employee, 6);
        }
        QString km;
        if (out) {
            line.removed = dayText(out->date);
            line.vehicle = cut(out->vehicle, 8);
            line.position = cut(out->position, 3);
            km = text::formatDisplay(out->km, swapKmMask);
            line.reason = db::withoutPadding(out->reason);
            line.removedBy = cut(out->employee, 6);
        } else if (!line.fitted.isEmpty() && mounted) {
            // The fitted text is set only from in, so in cannot be null here.
            line.vehicle = cut(in->vehicle, 8);
            line.position = cut(in->position, 3);
            line.reason = openLife;
            // Only the first open fitting has its kilometres from the fuelling.
            if (!openSeen)
                km = text::formatDisplay(openKm, swapKmMask);
            openSeen = true;
        }
        // A pair without a printed date on either side is dropped before its kilometres reach the
        // total.
        if (line.fitted.isEmpty() && line.removed.isEmpty())
            continue;
        bool isNumber = false;
        // The kilometres are read back from their one-decimal text, so the total adds the figures
        // as printed: two swaps of 10.04 km count as 10.0 each and total 20.0, not 20.1. A blank,
        // as for a second open fitting, adds nothing.
        const Fixed value = Fixed::parse(km, &isNumber);
        if (isNumber && !km.trimmed().isEmpty()) {
            line.km = text::formatDisplay(value, kmMask);
            swapTotal += value;
        } else {
            line.km = km;
        }
        sheet.swaps.push_back(line);
    }
    sheet.swapKm = text::formatDisplay(swapTotal, kmMask);
    return sheet;
}

std::unique_ptr<db::Query> historicoTyresQuery(db::Database& db, const HistoricoParameters& p)
{
    const Clause numbers = codeRangeClause(p.number, "P_NF", "pneu");
    // historicoTyres reads these columns by position, so the list and its indexes must change
    // together. The supplier is a left join, which keeps a tyre whose supplier is not registered.
    // The same clause supplies the text put in at %1 and the values bound below.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P_NF, P_SE, P_DOT, P_DA, P_NO, P_VA, P_CO, P_KM, M_FA, ME_DES, "
                           "D_DE, F_NO FROM PNEPNEU "
                           "JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID ON ME_COD = P_MED "
                           "JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI "
                           "LEFT JOIN ESTFORNE ON F_CO = P_FO "
                           "WHERE P_EM = :emp%1 ORDER BY P_EM, P_NF")
                .arg(numbers.sql));
    q->bind(QStringLiteral("emp"), p.company);
    numbers.bindTo(*q);
    return q;
}

std::unique_ptr<db::Query> historicoRetreadersQuery(db::Database& db, const HistoricoParameters& p)
{
    const Clause numbers = codeRangeClause(p.number, "MR_PNE", "pneu");
    // The inner join leaves out retreaders that are not registered; their codes then find no name
    // when the sheet is made.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT DISTINCT F_CO, F_NO FROM PNEMOVRE JOIN ESTFORNE ON F_CO = MR_REC "
                           "WHERE MR_EMP = :emp AND MR_RECU = 'N'%1")
                .arg(numbers.sql));
    q->bind(QStringLiteral("emp"), p.company);
    numbers.bindTo(*q);
    return q;
}

std::vector<HistoricoTyre> historicoTyres(db::Database& db, const HistoricoParameters& p)
{
    std::vector<HistoricoTyre> tyres;
    db::Rows r(historicoTyresQuery(db, p));
    // The trimmed fire number is later the key under which makeSheets looks up the tyre's retreads
    // and swaps.
    const auto text = [&r](int column) { return r.text(column).trimmed(); };
    while (r.next()) {
        HistoricoTyre t;
        t.number = text(0);
        t.series = text(1);
        t.dot = text(2);
        t.purchased = r.date(3);
        t.invoice = text(4);
        t.price = r.fixed(5);
        t.condition = text(6);
        t.totalKm = r.fixed(7);
        t.maker = text(8);
        t.size = text(9);
        t.type = text(10);
        t.supplier = text(11);
        tyres.push_back(std::move(t));
    }
    return tyres;
}

// The functions given to m_blocks capture this, so the reader must stay where it was built.
// companyScope() is called during this initialisation and reads m_parameters, which therefore has
// to be declared before m_blocks.
HistoricoReader::HistoricoReader(db::Database& db, const HistoricoParameters& parameters)
    : m_parameters(parameters),
      m_blocks(db, {[this](db::Database& db) { return readTyres(db); },
                    [this](db::Database& db, const std::vector<HistoricoTyre>& tyres) {
                        // This scope names the block's tyres one by one and leaves both ends of
                        // the range unset, where companyScope() sets the ends and lists no
                        // numbers.
                        data::LifeScope scope{m_parameters.company, std::nullopt, std::nullopt, {}};
                        for (const HistoricoTyre& tyre : tyres)
                            scope.numbers.push_back(tyre.number);
                        return readMovements(db, scope);
                    },
                    [scope = companyScope()](db::Database& db) { return readMovements(db, scope); },
                    [this](db::Database& db, const std::vector<HistoricoTyre>& tyres, Movements& movements) {
                        return makeSheets(db, tyres, movements);
                    }})
{
}

HistoricoReader::~HistoricoReader() = default;

HistoricoReader::Movements HistoricoReader::readMovements(db::Database& db, const data::LifeScope& scope)
{
    data::LifeLoader loader(db);
    return {loader.retreads(scope), loader.swaps(scope)};
}

std::vector<HistoricoTyre> HistoricoReader::readTyres(db::Database& db)
{
    std::vector<HistoricoTyre> tyres = historicoTyres(db, m_parameters);
    const QHash<QString, data::RubberType> types = data::readRubberTypes(db);
    // Keyed by rubber code, the way historicoSheet looks up the type of a retread.
    for (auto type = types.cbegin(); type != types.cend(); ++type)
        m_names.rubbers.insert(type.key(), type->tread + QLatin1Char(' ') + type->description);
    // The names of the range's retreaders; an unknown one stays blank.
    db::Rows retreaders(historicoRetreadersQuery(db, m_parameters));
    const int code = retreaders.at(QStringLiteral("F_CO"));
    const int name = retreaders.at(QStringLiteral("F_NO"));
    // The code is trimmed because it is the lookup key: with its padding it would not match an
    // unpadded code.
    while (retreaders.next())
        m_names.retreaders.insert(retreaders.text(code).trimmed(), retreaders.text(name).trimmed());
    return tyres;
}

data::LifeScope HistoricoReader::companyScope() const
{
    data::LifeScope scope{m_parameters.company, std::nullopt, std::nullopt, {}};
    // Each end is set on its own, and an empty one stays unset: a range from 100 with no end sets
    // only scope.from.
    if (!m_parameters.number.from.isEmpty())
        scope.from = m_parameters.number.from;
    if (!m_parameters.number.to.isEmpty())
        scope.to = m_parameters.number.to;
    return scope;
}

// Every sheet is built with make_shared and is never null, so a null pointer can only mean the
// end.
std::shared_ptr<const HistoricoSheet> HistoricoReader::next()
{
    std::optional<Sheet> sheet = m_blocks.next();
    return sheet ? std::move(*sheet) : nullptr;
}

std::vector<HistoricoReader::Sheet> HistoricoReader::makeSheets(db::Database& db,
                                                                const std::vector<HistoricoTyre>& tyres,
                                                                Movements& movements) const
{
    // The fitting each mounted tyre has open: the first one past its
    // removals that has a date, in the order of its swaps, as its sheet
    // pairs them.
    std::vector<data::OpenFitting> open;
    // This pass only looks at the swaps, and must come before the one below, which takes them out
    // of movements. It gathers the open fittings of the whole block so that fuellingSince is
    // called once for all of them.
    for (const HistoricoTyre& tyre : tyres) {
        if (tyre.condition != QLatin1String("1"))
            continue;
        const auto swaps = movements.swaps.constFind(tyre.number);
        if (swaps == movements.swaps.constEnd())
            continue;
        if (const data::TyreSwap* fitting = openFittingOf(*swaps))
            open.push_back({tyre.number, fitting->vehicle, fitting->date});
    }
    const QHash<QString, Fixed> openKm = data::fuellingSince(db, open);
    std::vector<Sheet> sheets;
    sheets.reserve(tyres.size());
    for (const HistoricoTyre& tyre : tyres) {
        // take() removes the rows from movements, so they are released once the sheet is made, and
        // a second lookup of the same number would find none.
        const std::vector<data::ReturnRow> retreads = movements.retreads.take(tyre.number);
        const std::vector<data::TyreSwap> swaps = movements.swaps.take(tyre.number);
        // A tyre without an entry in openKm gets a default Fixed, which is zero; the sheet uses
        // the value only for a mounted tyre's first open fitting.
        sheets.push_back(std::make_shared<const HistoricoSheet>(
            historicoSheet(tyre, retreads, swaps, m_names, openKm.value(tyre.number))));
    }
    return sheets;
}

} // namespace reports
