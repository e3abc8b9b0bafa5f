#pragma once

#include "platform/db/Database.h"
#include "platform/db/Fixed.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

// The four monthly management reports, as the radio buttons r1 to r4 choose.
enum class GerencialReport
{
    MediaAlisamento,    // new tyres that had their first retread in the month
    ComparaBanda,       // the first three retreads per retreader, size and rubber type
    ComparaMarcaMedida, // the same per brand and size
    Custo               // cost per vehicle: headings only
};

// The month of the field `per`.
struct GerencialMonth
{
    int month = 0; // 1 to 12
    int year = 0;

    QDate first() const { return QDate(year, month, 1); }
    // The calendar's last day of the month, February of leap years included.
    QDate last() const { return first().addMonths(1).addDays(-1); }
    // The month's name in capitals and the year: "JANEIRO/2024", "MARCO/2024".
    QString reference() const;
    bool operator==(const GerencialMonth&) const = default;
};

inline const QString gerencialNoSuchMonth = QStringLiteral("Mês de Competência não existe");
inline const QString gerencialWrongYear = QStringLiteral("Indique o ano de Competência corretamente");

// What leaving `per` makes of its text ("99/9999"; empty positions are
// blanks). The month is the first two characters without blanks, zero-filled;
// the year characters 4 to 7 without blanks, the current year when there are
// none.
struct GerencialMonthCheck
{
    enum class Outcome
    {
        Empty,       // nothing typed: no month, no message
        Accepted,    // `month` holds it
        NoSuchMonth, // gerencialNoSuchMonth; the field is emptied
        WrongYear    // gerencialWrongYear; the field is emptied
    };
    Outcome outcome = Outcome::Empty;
    QString text; // what the field holds afterwards
    GerencialMonth month;
};
GerencialMonthCheck gerencialCheckMonth(const QString& text, int currentYear);

// A run as the form holds it at the click.
struct GerencialParameters
{
    QString company; // codigo_empresa
    GerencialReport report = GerencialReport::MediaAlisamento;
    GerencialMonth month;
};

// Retreads counted for one block of a report: how many, the kilometres of the
// lives they ended and their cost (the tyre's purchase value and the value of
// the retread), summed in fixed point.
struct GerencialFigures
{
    int count = 0;
    db::Fixed km;
    db::Fixed cost;

    void add(db::Fixed lifeKm, db::Fixed retreadCost);
    void add(const GerencialFigures& other);
    // Kilometres per retread, when there are both.
    std::optional<double> average() const;
    // Money per kilometre and kilometres per unit of money, when both sums are above 0.
    std::optional<double> costPerKm() const;
    std::optional<double> kmPerMoney() const;
};

// The retreads the comparisons look at: the first, second and third.
constexpr int gerencialRetreads = 3;

// One group of the month's returns (accepted or refused) of the company's
// rows, with the first three accepted retreads of its tyres that fell in the
// month. The names are those of the report's grouping; the others stay empty.
struct GerencialGroup
{
    QString retreader;     // MR_REC (by rubber type)
    QString retreaderName; // F_NO, empty when the retreader is not registered
    QString brand;         // M_FA (new tyres, by brand and size, cost)
    QString size;          // ME_DES
    QString rubber;        // D_DE (new tyres and by rubber type: the tyre's; cost: the retread's)
    int returns = 0;       // the month's rows of the group
    std::array<GerencialFigures, gerencialRetreads> retreads;

    GerencialFigures total() const;
};

// The groups of the chosen report in its order, from one statement over the
// month's returns of the company: each return is numbered among its tyre's
// accepted retreads of the company up to the end of the month, so that the
// first three need no look-up per tyre.
std::vector<GerencialGroup> gerencialGroups(db::Database& db, const GerencialParameters& parameters);

// The statement gerencialGroups reads, bound and not executed: the month's
// returns of the company with their place among the tyre's accepted
// retreads, the report's grouping columns first, in the report's order.
std::unique_ptr<db::Query> gerencialMonthQuery(db::Database& db, const GerencialParameters& parameters);

} // namespace reports
