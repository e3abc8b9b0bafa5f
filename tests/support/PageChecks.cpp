#include "tests/support/PageChecks.h"

#include "platform/bands/Fonts.h"

#include <QRectF>

#include <algorithm>

namespace reporttest {

namespace {

struct Placed
{
    QRectF ink;   // where the text is drawn
    QRectF box;   // the item's box, one line of its font high
    double blank; // the width of a blank in its font: the least gap beside it
    QString text;
};

// The box a text covers once drawn: its advance in its report font aligned
// in the item's width, one line of its font high.
Placed placed(const bands::Document& document, const bands::Page& page, const bands::Item& item)
{
    const bands::FontStyle font =
        item.font < document.fonts.size() ? document.fonts[item.font] : bands::FontStyle{};
    const double width = bands::textWidth(font, page.textOf(item));
    double left = item.x;
    if (item.align == bands::Align::Right)
        left = item.x + item.width - width;
    else if (item.align == bands::Align::Center)
        left = item.x + (item.width - width) / 2;
    const double height = bands::lineHeight(font);
    return {QRectF(left, item.y, width, height), QRectF(item.x, item.y, item.width, height),
            bands::textWidth(font, u" "), page.textOf(item).toString()};
}

QString describe(const Placed& p)
{
    return QStringLiteral("\"%1\" (%2..%3, %4..%5)")
        .arg(p.text)
        .arg(p.ink.left(), 0, 'f', 1)
        .arg(p.ink.right(), 0, 'f', 1)
        .arg(p.ink.top(), 0, 'f', 1)
        .arg(p.ink.bottom(), 0, 'f', 1);
}

bool sameLine(const QRectF& a, const QRectF& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// The parts of a text drawn outside its own box.
std::vector<QRectF> overflow(const Placed& p)
{
    std::vector<QRectF> parts;
    if (p.ink.left() < p.box.left())
        parts.push_back(QRectF(QPointF(p.ink.left(), p.ink.top()), QPointF(p.box.left(), p.ink.bottom())));
    if (p.ink.right() > p.box.right())
        parts.push_back(QRectF(QPointF(p.box.right(), p.ink.top()), QPointF(p.ink.right(), p.ink.bottom())));
    return parts;
}

} // namespace

QStringList pageOverlaps(const bands::Document& document, int pageIndex, int margin)
{
    const bands::Page& page = document.pages.at(size_t(pageIndex));
    std::vector<Placed> texts;
    std::vector<QRectF> lines;
    for (const bands::Item& item : page.items) {
        if (item.kind == bands::ItemKind::Text) {
            // A blank item draws nothing.
            if (!page.textOf(item).trimmed().isEmpty())
                texts.push_back(placed(document, page, item));
        } else if (item.kind == bands::ItemKind::Line) {
            lines.push_back(
                QRectF(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y + item.height))
                    .normalized()
                    .adjusted(0, -item.penWidth / 2.0, 0, item.penWidth / 2.0));
        }
    }
    QStringList faults;
    const QRectF sheet(margin, margin, document.pageWidth - 2 * margin, document.pageHeight - 2 * margin);
    for (size_t i = 0; i < texts.size(); ++i) {
        const Placed& a = texts[i];
        if (!sheet.contains(a.ink))
            faults << QStringLiteral("%1 leaves the page").arg(describe(a));
        for (size_t j = 0; j < texts.size(); ++j) {
            if (j == i)
                continue;
            const Placed& b = texts[j];
            if (j > i && sameLine(a.ink, b.ink)) {
                // Texts side by side on a line keep at least a blank between them.
                const double gap =
                    std::max(a.ink.left(), b.ink.left()) - std::min(a.ink.right(), b.ink.right());
                if (gap < std::max(a.blank, b.blank) - 0.01)
                    faults << QStringLiteral("%1 runs into %2").arg(describe(a), describe(b));
            } else if (j > i && a.ink.intersects(b.ink)) {
                faults << QStringLiteral("%1 runs into %2").arg(describe(a), describe(b));
            }
            // A text wider than its box is drawn into the box of the text beside it.
            for (const QRectF& part : overflow(a)) {
                if (sameLine(part, b.box) && part.intersects(b.box))
                    faults << QStringLiteral("%1 runs past its box into the box of %2")
                                  .arg(describe(a), describe(b));
            }
        }
        for (const QRectF& line : lines) {
            if (a.ink.intersects(line))
                faults
                    << QStringLiteral("%1 crosses the line at y %2").arg(describe(a)).arg(line.center().y());
        }
    }
    return faults;
}

QStringList documentOverlaps(const bands::Document& document, int margin)
{
    QStringList faults;
    for (int page = 0; page < int(document.pages.size()); ++page) {
        for (const QString& fault : pageOverlaps(document, page, margin))
            faults << QStringLiteral("page %1: %2").arg(page + 1).arg(fault);
    }
    return faults;
}

} // namespace reporttest
