#include "tests/support/PageChecks.h"

#include "platform/report/Fonts.h"

#include <QRectF>

namespace reporttest {

namespace {

struct Placed
{
    QRectF ink;
    QString text;
};

// The box a text covers once drawn: its advance aligned in the item's width,
// one line of its font high.
QRectF inkOf(const report::Document& document, const report::Page& page, const report::Item& item)
{
    const report::FontStyle font =
        item.font < document.fonts.size() ? document.fonts[item.font] : report::FontStyle{};
    const double width = report::textWidth(font, page.textOf(item));
    double left = item.x;
    if (item.align == report::Align::Right)
        left = item.x + item.width - width;
    else if (item.align == report::Align::Center)
        left = item.x + (item.width - width) / 2;
    return QRectF(left, item.y, width, report::lineHeight(font));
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

} // namespace

QStringList pageOverlaps(const report::Document& document, int pageIndex, int margin)
{
    const report::Page& page = document.pages.at(size_t(pageIndex));
    std::vector<Placed> texts;
    std::vector<QRectF> lines;
    for (const report::Item& item : page.items) {
        if (item.kind == report::ItemKind::Text)
            texts.push_back({inkOf(document, page, item), page.textOf(item).toString()});
        else if (item.kind == report::ItemKind::Line)
            lines.push_back(
                QRectF(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y + item.height))
                    .normalized()
                    .adjusted(0, -item.penWidth / 2.0, 0, item.penWidth / 2.0));
    }
    QStringList faults;
    const QRectF sheet(margin, margin, document.pageWidth - 2 * margin, document.pageHeight - 2 * margin);
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!sheet.contains(texts[i].ink))
            faults << QStringLiteral("%1 leaves the page").arg(describe(texts[i]));
        for (size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].ink.intersects(texts[j].ink))
                faults << QStringLiteral("%1 runs into %2").arg(describe(texts[i]), describe(texts[j]));
        }
        for (const QRectF& line : lines) {
            if (texts[i].ink.intersects(line))
                faults << QStringLiteral("%1 crosses the line at y %2")
                              .arg(describe(texts[i]))
                              .arg(line.center().y());
        }
    }
    return faults;
}

} // namespace reporttest
