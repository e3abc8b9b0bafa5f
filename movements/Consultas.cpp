/*
 * Builds an ORDER BY text without repeating a field: fields B with key A, B give "B, A".
 */
#include "movements/Consultas.h"
namespace movements {

QString orderBy(const QStringList& fields, const QStringList& key)
{
    QStringList all = fields;
    for (const QString& k : key) {
        if (!all.contains(k))
            all << k;
    }
    return QStringLiteral(" ORDER BY ") + all.join(QStringLiteral(", "));
}

} // namespace movements
