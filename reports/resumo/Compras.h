#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <memory>

class TextReport;

namespace db {
class Rows;
}

namespace reports {

// The purchase period, both days included.
struct ComprasParameters
{
    QDate from;
    QDate to;
    QString fromText; // the dates as the fields show them, for the title
    QString toText;
};

// The tyres of every company bought in the period, with their brand, rubber
// type and size (a tyre missing from one of those registers is not listed),
// not yet executed. The page layout mixes the companies by date; the text
// file groups them by owning company first.
enum class ComprasOrder
{
    ByDate,
    ByCompany
};
std::unique_ptr<db::Query> purchaseStatement(db::Database& db, const ComprasParameters& parameters,
                                             ComprasOrder order);

constexpr int purchaseWorkFile = 444;
constexpr int purchaseWidth = 115;
// The buffer a body line is assembled in: a line wider than the header (a
// price of eight digits) is written whole up to it.
constexpr int purchaseLineBuffer = 132;

// The text pages of the rows of purchaseStatement, read in place: one line
// per tyre, then the number of tyres and their total value.
void writePurchaseText(TextReport& report, db::Rows& rows);

} // namespace reports
