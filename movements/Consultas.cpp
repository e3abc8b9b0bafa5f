#include "movements/Consultas.h"

#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"

namespace movements {

void markOrderColumn(ui::QueryGrid* grid, int column)
{
    ui::GridHeader* titles = grid->titles();
    titles->setDefaultColor(QColor(231, 227, 232));
    titles->resetSectionColors();
    titles->setSectionColor(column, QColor(193, 198, 238));
    titles->viewport()->update();
}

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
