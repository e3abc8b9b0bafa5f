#pragma once

#include "reports/reformas/Movimentacao.h"

#include <memory>

namespace db {
class Row;
}

namespace reports {

// A repair return of the company, whatever its refusal mark, with its tyre
// and the tyre's first three repairs of the period.
struct ConsertoRow
{
    TyreFilterRow tyre;
    QDate date;           // MC_DAT
    QString document;     // MC_DOC
    QString number;       // MC_PNE
    QString repairer;     // MC_REC
    double value = 0;     // MC_VAL
    double totalKm = 0;   // MC_KM, the tyre's kilometres at the return
    double lifeKm = 0;    // MC_RO, those of its current life
    QString repairerName; // F_NO of MC_REC
    // MC_RO of the tyre's first, second and third repairs in the period (in
    // all its repairs without one); 0 for a repair it does not have.
    std::array<double, 3> lives{};
    QDate lastOfFirstThree; // the date of the last of those repairs
    // Left out while vida is unchecked, as the retreads of the same rule.
    bool inOpenLife() const { return date >= lastOfFirstThree; }
    // From a row of consertosQuery.
    static ConsertoRow from(const db::Row& row);
};

// The repairs of the company by the period, fire-number and repairer ranges,
// in the order chosen, with the repairer's name and the tyre's first three
// repairs of the period, in one statement. The tyre filters are tested on
// each row.
std::unique_ptr<db::Query> consertosQuery(db::Database& db, const MovimentacaoParameters& parameters);

constexpr int consertosWorkFile = 235;
constexpr int consertosWidth = 132;

// The repair line, 92 characters, each value under its column title.
QString consertoTextLine(const ConsertoRow& row);

// Work file 235: a form feed first, then the repair lines and the summary per
// repairer on pages of its own.
void writeConsertosText(TextReport& report, db::Database& db, const MovimentacaoParameters& parameters);

} // namespace reports
