#pragma once

#include "movements/vidas/AuditRows.h"
#include "movements/vidas/AuditoriaVidas.h"

namespace movements {

// The writes of one tyre's correction, through the audit's statements,
// prepared once for every tyre of a run. Each names the whole key of the row
// it corrects and the figure it read there, and must change exactly the rows
// it means to.
class AuditoriaVidas::Writer
{
public:
    explicit Writer(AuditoriaVidas& posting) : m_posting(posting) {}

    void apply(const TyreLives& lives, const LifeAudit& a);

private:
    static QString returnUpdate(const ReturnTable& t)
    {
        return QStringLiteral(
                   "UPDATE %1 SET %2_RO = :km WHERE %2_EMP = :emp AND %2_DAT = :dat AND %2_DOC = :doc "
                   "AND %2_PNE = :pne AND COALESCE(%2_RO, 0) = :old")
            .arg(QLatin1String(t.table), QLatin1String(t.prefix));
    }
    static void refuseOversize(const LifeAudit& a, const LifeFigures& stored);
    void correctReturns(const ReturnTable& table, const TyreLives& lives,
                        const std::vector<ReturnMovement>& rows, const std::vector<AuditLine>& lines);
    db::Query& statement(const QString& sql) { return m_posting.statement(sql); }
    void write(db::Query& q, int expected) { m_posting.writeExactly(q, expected, changedText()); }

    AuditoriaVidas& m_posting;
};

} // namespace movements
