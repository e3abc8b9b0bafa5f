#pragma once

#include "movements/vidas/AuditRows.h"
#include "movements/vidas/AuditoriaVidas.h"

#include <map>
#include <vector>

namespace movements {

// The writes of one tyre's correction, through the audit's statements,
// prepared once for every tyre of a run. Each names the whole key of the row
// it corrects and the figure it read there, and must change exactly the rows
// it means to.
class AuditoriaVidas::Writer
{
public:
    explicit Writer(AuditoriaVidas& posting) : m_posting(posting) {}

    // Refuses what must not be written, before any statement runs: a figure
    // the listing cannot show, identical swap rows the audit tells apart.
    struct SwapWrite
    {
        const AuditLine* line;
        const SwapMovement* row;
        int expected; // identical rows, written by one statement
    };
    static std::vector<SwapWrite> check(const TyreLives& lives, const LifeAudit& a);

    // The correction's writes. again: once more, after a rollback took back
    // writes the hook has seen already; the hook does not see them again.
    void apply(const TyreLives& lives, const LifeAudit& a, bool again = false);

private:
    static void refuseOversize(const LifeAudit& a, const LifeFigures& stored);
    void correctReturns(const QString& update, const TyreLives& lives,
                        const std::vector<ReturnMovement>& rows, const std::vector<AuditLine>& lines);
    // The posting's statement of the text, found once per text.
    db::Query& statement(const QString& sql);
    void write(db::Query& q, int expected);

    AuditoriaVidas& m_posting;
    std::map<const QString*, db::Query*> m_statements;
    bool m_again = false;
};

} // namespace movements
