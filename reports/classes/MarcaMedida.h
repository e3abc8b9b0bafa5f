#pragma once

#include "data/LifeLoader.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace reports {

// The retread statistics by brand and size: the returns of a period, each
// with the whole lives of its tyre.
struct MarcaMedidaParameters
{
    QString company;       // codigo_empresa at the click
    QDate from;            // dat1
    QDate to;              // dat2
    bool openLives = true; // vida: "Considera Vida em Aberto"
};

// What a row shows: the kilometres of each life shown, and its total and
// value when any is.
struct MarcaMedidaLine
{
    bool printed = false; // some life has kilometres
    std::array<std::optional<db::Fixed>, data::lifeSlotCount> shown{};
    bool counted = false; // some life is shown
    db::Fixed total;      // every life's kilometres, shown or not
    db::Fixed value;      // P_VA and the values of the six lives
};
// The line of a tyre bought for `price` with these lives (every accepted
// retread of the company, and the current life).
MarcaMedidaLine marcaMedidaLine(const data::LifeTable& lives, db::Fixed price, bool openLives);

// One return of the period. A tyre returned twice in the period gives two
// rows with the same lives.
struct MarcaMedidaRow
{
    QString size;            // P_MED
    QString sizeDescription; // ME_DES
    QString number;          // P_NF
    QString brandName;       // M_FA
    db::Fixed price;         // P_VA
    MarcaMedidaLine line;    // its tyre's lives, as the parameters' open lives choice shows them
};

// The returns of the company in the period (refused ones too) of tyres whose
// brand and size are registered, by owner company, brand and fire number;
// the lives of all of them come from one ordered read of the company's
// accepted retreads.
std::vector<MarcaMedidaRow> marcaMedidaRows(db::Database& db, const MarcaMedidaParameters& parameters);

// The statement of those returns with their tyre, brand and size, bound and
// not executed.
std::unique_ptr<db::Query> marcaMedidaQuery(db::Database& db, const MarcaMedidaParameters& parameters);


// The figures of one run of rows of one size, kept in fixed point.
class MarcaMedidaGroup
{
public:
    void add(const MarcaMedidaLine& line);

    // The footer's texts, blank where a figure has no divisor.
    QString lifeAverage(int life) const; // life 1 to 6, "#,##0.0"
    QString totalAverage() const;        // "#,##0.0"
    QString costPerKm() const;           // "#,##0.00000"
    QString count() const;               // also 0

private:
    std::array<db::Fixed, data::lifeSlotCount> m_lifeKm{};
    std::array<int, data::lifeSlotCount> m_lifeCount{};
    db::Fixed m_km;
    db::Fixed m_value;
    int m_count = 0;
};

} // namespace reports
