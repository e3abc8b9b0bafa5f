#include "reports/classes/MarcaMedida.h"

#include "platform/db/Clause.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "reports/common/CountedLife.h"

#include <algorithm>

namespace reports {

namespace {

// A ratio of two fixed-point sums, or nothing when either is not above 0.
std::optional<double> guardedRatio(db::Fixed dividend, db::Fixed divisor)
{
    if (dividend.scaled() <= 0 || divisor.scaled() <= 0)
        return std::nullopt;
    return double(dividend.scaled()) / double(divisor.scaled());
}

// The footers' formats, read once for every run of rows.
const text::DisplayFormat kmFormat(QStringLiteral("#,##0.0"));
const text::DisplayFormat costFormat(QStringLiteral("#,##0.00000"));

QString kmText(std::optional<double> km)
{
    return km ? kmFormat.format(*km) : QString();
}

} // namespace

std::unique_ptr<db::Query> marcaMedidaQuery(db::Database& db, const MarcaMedidaParameters& p)
{
    const db::Clause period = db::periodClause(p.from, p.to, QStringLiteral("R.MR_DAT"), QStringLiteral("de"),
                                               QStringLiteral("ate"));
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P.P_NF, P.P_MED, P.P_CO, P.P_RO, P.P_VA, M.M_FA, D.ME_DES "
                           "FROM PNEMOVRE R "
                           "JOIN PNEPNEU P ON P.P_NF = R.MR_PNE "
                           "JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                           "JOIN PNEMEDID D ON D.ME_COD = P.P_MED "
                           "WHERE R.MR_EMP = :emp%1 "
                           "ORDER BY P.P_EM, P.P_MA, P.P_NF, R.MR_DAT, R.MR_DOC")
                .arg(period.sql));
    q->bind(QStringLiteral("emp"), p.company);
    period.bindTo(*q);
    return q;
}

std::vector<MarcaMedidaRow> marcaMedidaRows(db::Database& db, const MarcaMedidaParameters& p)
{
    // The returns are read first without their lives, which are laid out
    // once every row is known (the fire numbers bound the retreads read);
    // a row keeps only the line its lives show.
    struct Return
    {
        QString number;
        QString size;
        QString sizeDescription;
        QString brandName;
        db::Fixed price;
        QString condition;
        db::Fixed lifeKm;
    };
    std::vector<Return> returns;
    {
        // The columns are found once; each value is read from its cell.
        db::Rows r(marcaMedidaQuery(db, p));
        const int number = r.at(QStringLiteral("P_NF"));
        const int size = r.at(QStringLiteral("P_MED"));
        const int sizeDescription = r.at(QStringLiteral("ME_DES"));
        const int brandName = r.at(QStringLiteral("M_FA"));
        const int price = r.at(QStringLiteral("P_VA"));
        const int condition = r.at(QStringLiteral("P_CO"));
        const int lifeKm = r.at(QStringLiteral("P_RO"));
        QString keep;
        const auto trimmed = [&](int column) { return r.textView(column, keep).trimmed().toString(); };
        while (r.next())
            returns.push_back({trimmed(number), trimmed(size), r.text(sizeDescription), r.text(brandName),
                               r.fixed(price), trimmed(condition), r.fixed(lifeKm)});
    }
    std::vector<MarcaMedidaRow> rows;
    if (returns.empty())
        return rows;

    // The lives as the lives table holds them for the current company: only
    // the fire numbers listed are read.
    const auto [first, last] = std::minmax_element(
        returns.begin(), returns.end(), [](const Return& a, const Return& b) { return a.number < b.number; });
    data::LifeLoader loader(db);
    // Only the lives' km and values are shown: the rest of a retread's row is
    // not read.
    const data::LifeLoader::RowsByTyre retreads =
        loader.retreads(data::LifeScope{p.company, first->number, last->number}, data::LifeLoader::Detail::Shown);
    const std::vector<data::ReturnRow> none;
    const QString everyRetread = QStringLiteral("T");
    rows.resize(returns.size());
    for (size_t i = 0; i < returns.size(); ++i) {
        Return& r = returns[i];
        MarcaMedidaRow& row = rows[i];
        // A tyre's returns follow one another: the line of its first serves
        // the others.
        const Return* before = i > 0 ? &returns[i - 1] : nullptr;
        if (before && before->number == r.number && before->condition == r.condition &&
            before->lifeKm == r.lifeKm && before->price == r.price) {
            row.line = rows[i - 1].line;
        } else {
            const auto found = retreads.constFind(r.number);
            row.line = marcaMedidaLine(data::layOutLives(found == retreads.constEnd() ? none : *found,
                                                         everyRetread, r.condition, r.lifeKm),
                                       r.price, p.openLives);
        }
        row.number = std::move(r.number);
        row.size = std::move(r.size);
        row.sizeDescription = std::move(r.sizeDescription);
        row.brandName = std::move(r.brandName);
        row.price = r.price;
    }
    return rows;
}

MarcaMedidaLine marcaMedidaLine(const data::LifeTable& lives, db::Fixed price, bool openLives)
{
    MarcaMedidaLine line;
    db::Fixed values = price;
    for (int life = 1; life <= data::lifeSlotCount; ++life) {
        const data::LifeSlot& slot = lives[size_t(life)];
        line.total += slot.km;
        values += slot.value;
        if (countedLife(slot, openLives)) {
            line.shown[size_t(life - 1)] = slot.km;
            line.counted = true;
        }
    }
    // A row whose lives add up to 0 is not printed at all; one with no life
    // shown is printed blank and counts for nothing.
    line.printed = line.total.scaled() != 0;
    if (line.counted)
        line.value = values;
    else
        line.total = db::Fixed();
    return line;
}

void MarcaMedidaGroup::add(const MarcaMedidaLine& line)
{
    for (int life = 0; life < data::lifeSlotCount; ++life) {
        if (const auto km = line.shown[size_t(life)]) {
            m_lifeKm[size_t(life)] += *km;
            ++m_lifeCount[size_t(life)];
        }
    }
    if (!line.counted)
        return;
    m_km += line.total;
    m_value += line.value;
    ++m_count;
}

QString MarcaMedidaGroup::lifeAverage(int life) const
{
    const size_t i = size_t(life - 1);
    return kmText(m_lifeKm[i].scaled() > 0 && m_lifeCount[i] > 0
                      ? std::optional<double>(m_lifeKm[i].toDouble() / m_lifeCount[i])
                      : std::nullopt);
}

QString MarcaMedidaGroup::totalAverage() const
{
    return kmText(m_km.scaled() > 0 && m_count > 0 ? std::optional<double>(m_km.toDouble() / m_count)
                                                : std::nullopt);
}

QString MarcaMedidaGroup::costPerKm() const
{
    const std::optional<double> cost = guardedRatio(m_value, m_km);
    return cost ? costFormat.format(*cost) : QString();
}

QString MarcaMedidaGroup::count() const
{
    return QString::number(m_count);
}

} // namespace reports
