#include "reports/estpneu/EstRef.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/db/Rows.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"
#include "reports/common/CountedLife.h"

#include <cmath>

namespace reports {

namespace {

// P_NF is unique, so it ends every order.
QString orderBy(EstRefOrder order)
{
    switch (order) {
    case EstRefOrder::ByFireNumber:
        return QStringLiteral("P_EM, P_CO, P_NF");
    case EstRefOrder::ByVehicle:
        return QStringLiteral("P_EM, P_CO, P_CA, P_PO, P_NF");
    case EstRefOrder::ByBrand:
        break;
    }
    return QStringLiteral("P_EM, P_MA, P_NF");
}

} // namespace

namespace {

// The columns of estRefTyres, in the order it selects them: its rows are read
// by place, not by a name looked up per row.
enum TyreColumn
{
    NF,
    SE,
    MA,
    FA,
    MED,
    MOD,
    TI,
    CO,
    C2,
    DF,
    RO,
    CA
};

} // namespace

EstRefTyre EstRefTyre::from(const db::Row& s)
{
    EstRefTyre row;
    row.tyre.number = s.text(NF);
    row.tyre.condition = s.text(CO);
    row.tyre.subCondition = s.text(C2);
    row.tyre.endDate = s.date(DF);
    row.tyre.brand = s.text(MA);
    row.tyre.size = s.text(MED);
    row.tyre.model = s.text(MOD);
    row.tyre.type = s.text(TI);
    row.tyre.vehicle = s.text(CA);
    row.series = s.text(SE);
    row.brandName = s.text(FA);
    row.lifeKm = s.fixed(RO);
    return row;
}

std::unique_ptr<db::Query> estRefTyres(db::Database& db, const EstRefParameters& p, EstRefMode mode)
{
    Clause where;
    if (mode == EstRefMode::Text) {
        where.append(p.filters.conditionClause());
        where.append(p.filters.subConditionClause());
    }
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P_NF, P_SE, P_MA, M_FA, P_MED, P_MOD, P_TI, P_CO, P_C2, P_DF, P_RO, "
                           "P_CA FROM PNEPNEU LEFT JOIN PNEMARCA ON M_CO = P_MA "
                           "WHERE P_EM = :emp%1 ORDER BY %2")
                .arg(where.sql, orderBy(p.order)));
    q->bind(QStringLiteral("emp"), p.company);
    where.bindTo(*q);
    return q;
}

data::LifeLoader::RowsByTyre estRefRetreads(db::Database& db, const QString& company)
{
    return data::LifeLoader(db).retreads(data::LifeScope{company, std::nullopt, std::nullopt});
}

EstRefLives estRefLives(const std::vector<data::ReturnRow>& retreads, const QString& mode,
                        const EstRefTyre& tyre, bool openLives)
{
    EstRefLives l;
    l.lives = data::layOutLives(retreads, mode, tyre.tyre.condition, tyre.lifeKm);
    for (int life = 1; life <= data::lifeSlotCount; ++life) {
        const data::LifeSlot& slot = l.lives[size_t(life)];
        l.sum += slot.km;
        l.shown[size_t(life)] = countedLife(slot, openLives);
        l.anyShown = l.anyShown || l.shown[size_t(life)];
    }
    return l;
}

void EstRefLifeTotals::add(const EstRefLives& lives)
{
    for (int life = 1; life <= data::lifeSlotCount; ++life) {
        if (!lives.shown[size_t(life)])
            continue;
        km[size_t(life)] += lives.lives[size_t(life)].km;
        ++count[size_t(life)];
    }
}

namespace {

std::optional<double> guardedAverage(db::Fixed km, int count)
{
    if (km.scaled() <= 0 || count <= 0)
        return std::nullopt;
    return km.toDouble() / count;
}

} // namespace

std::optional<double> EstRefLifeTotals::average(int life) const
{
    return guardedAverage(km[size_t(life)], count[size_t(life)]);
}

std::optional<double> EstRefLifeTotals::overall() const
{
    db::Fixed allKm;
    int all = 0;
    for (int life = 1; life <= data::lifeSlotCount; ++life) {
        allKm += km[size_t(life)];
        all += count[size_t(life)];
    }
    return guardedAverage(allKm, all);
}

EstRefEntries estRefEntries(const std::vector<data::ReturnRow>& retreads, const QString& mode, bool openLives)
{
    EstRefEntries entries;
    const size_t used = std::min(retreads.size(), entries.size());
    for (size_t k = 0; k < used; ++k) {
        const data::ReturnRow& r = retreads[k];
        if (data::retreadOfMode(r, mode))
            entries[k] = {true, r.retreader, r.km.toDouble()};
    }
    // The last return ended the life the tyre runs now: an open life unless
    // the user counts those.
    if (!openLives && !retreads.empty() && retreads.size() <= entries.size())
        entries[retreads.size() - 1] = {};
    return entries;
}

namespace {

// A kilometre figure as Alinha_Milhar1(10, km) writes it, appended to the
// line: a figure of four decimals or fewer (every km read) takes the
// fixed-point path formatNumber takes for it, any other its text.
void appendKm(QString& line, double km)
{
    if (std::abs(km) < 1e11) {
        const double scaled = std::nearbyint(km * double(db::Fixed::Scale));
        if (scaled / double(db::Fixed::Scale) == km) {
            text::appendNumber(line, db::Fixed::fromScaled(int64_t(scaled)), 1, true, 10);
            return;
        }
    }
    line += Alinha_Milhar1(10, km);
}

} // namespace

// Built in one buffer: the work file writes a line per tyre.
QString estRefTextLine(const EstRefTyre& tyre, const EstRefEntries& entries, bool openLives,
                       EstRefColumns& columns)
{
    const QLatin1String bar(" | ");
    QString line;
    line.reserve(estRefLineMax + 24);
    text::appendFitted(line, tyre.tyre.number, 7);
    line += bar;
    text::appendFitted(line, tyre.series, 15);
    line += bar;
    text::appendFitted(line, tyre.tyre.brand, 3);
    line += u' ';
    text::appendFitted(line, tyre.brandName, 20);
    for (size_t k = 0; k < entries.size(); ++k) {
        const EstRefEntry& e = entries[k];
        if (!e.filled) {
            if (openLives) {
                line += bar;
                appendKm(line, tyre.lifeKm.toDouble());
                line.resize(line.size() + 7, u' ');
            }
            break;
        }
        line += bar;
        appendKm(line, e.km);
        line += u' ';
        text::appendFitted(line, e.retreader, 6);
        columns.km[k] += e.km;
        ++columns.count[k];
    }
    line.truncate(estRefLineMax);
    return line;
}

QString estRefSummaryLine(const EstRefColumns& columns)
{
    QString line = Ajusta_Texto(QStringLiteral("  MEDIA"), 51);
    for (size_t k = 0; k < columns.km.size(); ++k) {
        if (columns.km[k] > 0)
            line += QStringLiteral(" | ") + Alinha_Milhar1(10, columns.km[k] / columns.count[k]) +
                    QLatin1Char(' ') + Alinha_Milhar(6, columns.count[k]);
        else
            line += QStringLiteral(" |") + QString(18, QLatin1Char(' '));
    }
    return line;
}

void writeEstRefText(TextReport& report, db::Database& db, const EstRefParameters& parameters)
{
    // The tyres start being read ahead on a second connection while the
    // returns are read on this one. Where they cannot be read ahead, nothing
    // runs before the returns are read, and the tyres then stream alone on
    // the connection.
    db::Rows tyres(estRefTyres(db, parameters, EstRefMode::Text), db::Rows::Reading::Ahead);
    tyres.start();
    const data::LifeLoader::RowsByTyre retreads = estRefRetreads(db, parameters.company);
    tyres.columns();
    report.setHeader(QStringLiteral("ESTATISTICA DE REFORMAS POR PNEU"),
                     {QStringLiteral("                                                    |   PRIMEIRA VIDA  "
                                     " |  PRIMEIRO RECAPE  |  SEGUNDO  RECAPE  |  TERCEIRO RECAPE"),
                      QStringLiteral("PNEU   | SERIE           | MARCA DO PNEU            |    RODAGEM "
                                     "RECAPA |    RODAGEM RECAPA |    RODAGEM RECAPA |    RODAGEM RECAPA")});
    report.beginPage();
    EstRefColumns columns;
    while (tyres.next()) {
        const EstRefTyre tyre = EstRefTyre::from(tyres.row());
        if (!parameters.filters.textRowAccepted(tyre.tyre))
            continue;
        // A tyre without an accepted return prints nothing, and so never
        // starts a page.
        const auto rows = retreads.constFind(tyre.tyre.number);
        if (rows == retreads.cend() || rows->empty())
            continue;
        report.line(estRefTextLine(tyre, estRefEntries(*rows, parameters.mode, parameters.openLives),
                                   parameters.openLives, columns));
    }
    const QString rule(estRefWidth, QLatin1Char('-'));
    report.write(rule);
    report.write(estRefSummaryLine(columns));
    report.write(rule);
}

} // namespace reports
