#include "data/Codes.h"

namespace data {

QStringList destinationCaptions()
{
    return {QStringLiteral("Estoque"), QStringLiteral("Recapador"), QStringLiteral("Conserto"),
            QStringLiteral("Sucata"), QStringLiteral("Vendido")};
}

QString destinationCaption(const QString& code)
{
    const QStringList captions = destinationCaptions();
    bool number = false;
    const int index = code.size() == 1 ? code.toInt(&number) : -1;
    return number && index >= 0 && index < captions.size() ? captions[index] : QString();
}

QString structureCaption(const QString& code)
{
    return code.trimmed() == QLatin1String("D") ? QStringLiteral("Diagonal") : QStringLiteral("Radial");
}

} // namespace data
