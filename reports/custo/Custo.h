#pragma once

#include "data/LifeLoader.h"
#include "platform/bands/RowSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "platform/db/Rows.h"
#include "reports/common/TyreFilters.h"

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <optional>
#include <vector>

namespace reports {

// The tyre cost statement: what each tyre of a company cost and ran in its
// first three lives.
struct CustoParameters
{
    QString company; // codigo_empresa at the click
    // The conditions, the fire-number, brand, size and model ranges and the
    // two end-date periods; the form has no sub-conditions.
    TyreFilterValues filters;
    bool openLives = true; // vida "Considera Vida em Aberto"
};

// The lives the statement shows: the new tyre and its first two retreads.
constexpr int custoLives = 3;
// The kilometres three lives are expected to run; DEFICIT is what the tyre
// ran in them less this.
constexpr db::Fixed custoTargetKm = db::Fixed::fromInt(210000);

struct CustoLife
{
    bool shown = false;              // it ran and is finished, or open lives are asked for
    db::Fixed km;                    // the life's kilometres, shown or not
    std::optional<double> costPerKm; // only on a shown life that cost something
    QString rubber;                  // D_DE of the retread that started it; empty for the new tyre
};

struct CustoRow
{
    QString number; // P_NF
    QString brand;  // M_FA
    QString model;  // MO_DES
    QString size;   // ME_DES
    std::array<CustoLife, custoLives> lives;
    db::Fixed deficit; // kilometres of the three lives, shown or not, less the target
    db::Fixed cost;    // P_VA and the values of the two retreads
    db::Fixed km;      // kilometres of the three lives, shown or not
    std::optional<double> costPerKm;
};

// The summary: per life the kilometres and the number of tyres that show it;
// over every tyre listed the kilometres and the cost.
struct CustoTotals
{
    std::array<db::Fixed, custoLives> lifeKm{};
    std::array<int, custoLives> lifeCount{};
    int tyres = 0;
    db::Fixed km;
    db::Fixed cost;

    void add(const CustoRow& row);
    std::optional<double> lifeAverage(int life) const; // life 0 to 2
    std::optional<double> kmPerTyre() const;
    std::optional<double> costPerTyre() const;
    std::optional<double> costPerKm() const;
};

// The row of one tyre from its lives; none when it ran nothing in any life.
// rubberNames maps a rubber-type code to its description.
std::optional<CustoRow> custoRow(const QString& number, const QString& brand, const QString& model,
                                 const QString& size, db::Fixed price, const data::LifeTable& lives,
                                 const QHash<QString, QString>& rubberNames, bool openLives);

// The statement of the tyres, bound and not executed: the company's tyres in
// the ranges and conditions, with their brand, size and model, by fire number.
std::unique_ptr<db::Query> custoTyresQuery(db::Database& db, const CustoParameters& parameters);

// Reads the statement's rows in fire-number order: one statement for the
// tyres with their brand, size and model, one ordered read of the retreads in
// scope and one of the rubber types, before the tyres stream. The end-date
// periods are tested here, so every row handed out is listed.
class CustoReader
{
public:
    CustoReader(db::Database& db, const CustoParameters& parameters);
    ~CustoReader();
    CustoReader(const CustoReader&) = delete;
    CustoReader& operator=(const CustoReader&) = delete;

    std::optional<CustoRow> next();

private:
    db::Database& m_db;
    CustoParameters m_parameters;
    data::LifeLoader::RowsByTyre m_retreads;
    QHash<QString, QString> m_rubberNames;
    std::unique_ptr<db::Rows> m_tyres;
    // The places of the tyres' columns, found on the first row.
    struct Columns
    {
        int endDate, number, condition, lifeKm, brand, model, size, price;
    };
    std::optional<Columns> m_columns;
};

// Every row of the statement.
std::vector<CustoRow> custoRows(db::Database& db, const CustoParameters& parameters);

// The rows as a page layout reads them, by column, with the totals of the
// rows handed out so far; a column of a life that is not shown is NULL.
class CustoRowSource : public bands::RowSource
{
public:
    CustoRowSource(db::Database& db, const CustoParameters& parameters);

    QStringList columns() const override;
    bool next() override;
    QVariant value(int column) const override;

    const CustoTotals& totals() const { return m_totals; }

private:
    CustoReader m_reader;
    std::vector<QVariant> m_values;
    CustoTotals m_totals;
};

} // namespace reports
