/*
 * Translates the stored digit and letter codes of tyres into the Portuguese captions shown on
 * screen. In each list of digit captions the position is the code, so reordering a list changes
 * what stored rows read as. The digit lookups share captionAt, while structureCaption picks one of
 * its two captions by comparison.
 */
#include "data/Codes.h"

namespace data {

namespace {

// The caption of a one-digit code that indexes `captions`; empty otherwise.
QString captionAt(const QStringList& captions, const QString& code)
{
    bool number = false;
    // The size test keeps out texts that toInt would accept, such as "03" or " 3"; "3" gives index
    // 3, and a letter leaves `number` false.
    const int index = code.size() == 1 ? code.toInt(&number) : -1;
    return number && index >= 0 && index < captions.size() ? captions[index] : QString();
}

} // namespace

QStringList conditionCaptions()
{
    return {QStringLiteral("Estoque"), QStringLiteral("Carro"), QStringLiteral("Reformador"),
            QStringLiteral("Sucata"), QStringLiteral("Vendido")};
}

QString conditionCaption(const QString& code)
{
    return captionAt(conditionCaptions(), code);
}

QString conditionDescription(const QString& code)
{
    return captionAt({QStringLiteral("Estoque"), QStringLiteral("Carro (Rodando)"),
                      QStringLiteral("Em reforma"), QStringLiteral("Sucata"), QStringLiteral("Vendido")},
                     code);
}

QString conditionState(const QString& code)
{
    return captionAt({QStringLiteral("Em estoque"), QStringLiteral("Rodando"), QStringLiteral("Reformando"),
                      QStringLiteral("Sucateado"), QStringLiteral("Vendido")},
                     code);
}

QString conditionLetter(const QString& code)
{
    return captionAt({QStringLiteral("E"), QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("S"),
                      QStringLiteral("V")},
                     code);
}

QStringList destinationCaptions()
{
    return {QStringLiteral("Estoque"), QStringLiteral("Recapador"), QStringLiteral("Conserto"),
            QStringLiteral("Sucata"), QStringLiteral("Vendido")};
}

QString destinationCaption(const QString& code)
{
    return captionAt(destinationCaptions(), code);
}

QString structureCaption(const QString& code)
{
    // The places 0 and 1 depend on the order in structureCaptions; trimming lets a padded "D "
    // still pick 0.
    return structureCaptions()[code.trimmed() == QLatin1String("D") ? 0 : 1];
}

QStringList structureCaptions()
{
    return {QStringLiteral("Diagonal"), QStringLiteral("Radial")};
}

} // namespace data
