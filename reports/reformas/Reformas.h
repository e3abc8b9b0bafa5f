#pragma once

#include "reports/reformas/Movimentacao.h"

#include <memory>

namespace db {
class Row;
}

namespace reports {

// An accepted retread return of the company, with its tyre and the tyre's
// first three returns.
struct ReformaRow
{
    TyreFilterRow tyre;
    QDate date;            // MR_DAT
    QString document;      // MR_DOC
    QString number;        // MR_PNE
    QString retreader;     // MR_REC
    QString type;          // MR_TIP
    double lifeKm = 0;     // MR_RO, the kilometres of the life the retread ended
    QString typeName;      // D_DE of MR_TIP
    QString brandName;     // M_DE of the tyre's brand
    QString retreaderName; // F_NO of MR_REC
    // The tyre's retread cost: MR_VAL of its first three returns by date and
    // document, refused ones included; the same on every line of the tyre.
    double value = 0;
    QDate lastOfFirstThree; // the date of the last of those returns
    // Left out while vida is unchecked: for a tyre of up to three returns its
    // latest (whose life is still open), for one of more every return from
    // the third on.
    bool inOpenLife() const { return date >= lastOfFirstThree; }
    // From a row of reformasQuery.
    static ReformaRow from(const db::Row& row);
};

// The accepted returns of the company by the period, fire-number and
// retreader ranges, in the order chosen, each with its rubber type (a return
// whose type or tyre is missing is not listed), the names of its brand and
// retreader and its tyre's first three returns, in one statement. The tyre
// filters are tested on each row.
std::unique_ptr<db::Query> reformasQuery(db::Database& db, const MovimentacaoParameters& parameters);

constexpr int reformasWorkFile = 237;
constexpr int reformasWidth = 131;

// The retread line, 130 characters.
QString reformaTextLine(const ReformaRow& row);

// Work file 237: the retread lines, then the summaries checked, per
// retreader, per brand and per rubber type, each on pages of its own.
void writeReformasText(TextReport& report, db::Database& db, const MovimentacaoParameters& parameters);

} // namespace reports
