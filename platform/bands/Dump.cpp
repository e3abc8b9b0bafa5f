/*
 * Turns laid-out pages into lines of text that can be compared. Both entry points go through
 * dumpItems, which takes the items of one page in their stored order and formats each by its kind,
 * with the helpers before it spelling the alignment, the sides and the quoted text. Nothing is
 * kept between calls, so the same document gives the same text.
 */
#include "platform/bands/Dump.h"

namespace bands {

namespace {

const char* alignName(Align a)
{
    switch (a) {
    case Align::Right:
        return "right";
    case Align::Center:
        return "center";
    default:
        return "left";
    }
}

// The letters come in a fixed order whatever the bits, and a rectangle without sides gives "-", so
// the line keeps its number of words.
QString sidesName(std::uint8_t sides)
{
    QString s;
    if (sides & Top)
        s += QLatin1Char('T');
    if (sides & Bottom)
        s += QLatin1Char('B');
    if (sides & LeftSide)
        s += QLatin1Char('L');
    if (sides & RightSide)
        s += QLatin1Char('R');
    return s.isEmpty() ? QStringLiteral("-") : s;
}

QString quoted(QStringView text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        // The backslash tells a quote inside the text from the closing one: a"b comes out as
        // "a\"b".
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

void dumpItems(QString& out, const Document& document, const Page& page, int number)
{
    for (const Item& item : page.items) {
        QString line = QStringLiteral("%1 ").arg(number);
        const QString box =
            QStringLiteral("%1 %2 %3 %4").arg(item.x).arg(item.y).arg(item.width).arg(item.height);
        switch (item.kind) {
        case ItemKind::Text: {
            line += QStringLiteral("text ") + box + QLatin1Char(' ') + QLatin1String(alignName(item.align));
            if (item.font < document.fonts.size() && document.fonts[item.font].bold)
                line += QStringLiteral(" bold");
            // Joined with + and not through arg(), so a percent sign in the text is not taken for
            // a place marker.
            line += QLatin1Char(' ') + quoted(page.textOf(item));
            break;
        }
        case ItemKind::Line:
            line += QStringLiteral("line %1 pen %2").arg(box).arg(item.penWidth);
            break;
        case ItemKind::Rect:
            line += QStringLiteral("rect %1 %2 pen %3").arg(box, sidesName(item.sides)).arg(item.penWidth);
            break;
        case ItemKind::Image:
            line += QStringLiteral("image %1 #%2").arg(box).arg(item.ref);
            break;
        }
        out += line + QLatin1Char('\n');
    }
}

} // namespace

QString dumpDocument(const Document& document)
{
    QString out = QStringLiteral("paper %1 %2x%3\n")
                      .arg(document.orientation == Orientation::Landscape ? QStringLiteral("landscape")
                                                                          : QStringLiteral("portrait"))
                      .arg(document.pageWidth)
                      .arg(document.pageHeight);
    for (size_t i = 0; i < document.pages.size(); ++i)
        dumpItems(out, document, document.pages[i], int(i) + 1);
    return out;
}

QString dumpPage(const Document& document, int pageNumber)
{
    QString out;
    // Pages count from 1; a number outside the document gives an empty text.
    if (pageNumber >= 1 && size_t(pageNumber) <= document.pages.size())
        dumpItems(out, document, document.pages[size_t(pageNumber) - 1], pageNumber);
    return out;
}

} // namespace bands
