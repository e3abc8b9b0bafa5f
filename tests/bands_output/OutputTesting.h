#pragma once

// What the tests of the report output share: small hand-built documents, a
// source that lays them out one page per call, and the text of a PDF as a
// reader sees it.

#include "platform/bands/Page.h"

#include <QProcess>
#include <QStringList>
#include <functional>

namespace outputtest {

// A text item of the document's first font.
inline void addText(bands::PageDraft& page, const QString& text, int x, int y, int width = 1600,
                    bands::Align align = bands::Align::Left, std::uint8_t font = 0)
{
    bands::Item item;
    item.align = align;
    item.font = font;
    item.x = std::int16_t(x);
    item.y = std::int16_t(y);
    item.width = std::int16_t(width);
    item.height = 60;
    page.addText(item, text);
}

// The text on the n-th page (from 1) of a growing source.
inline QString pageText(int n)
{
    return QStringLiteral("Página %1 do relatório").arg(n);
}

// A report that lays out one page per call, up to `total` pages, and says
// what it was asked: the tests follow when the preview lays out.
class GrowingSource
{
public:
    explicit GrowingSource(int total, bands::Orientation orientation = bands::Orientation::Portrait)
        : m_total(total)
    {
        m_document.orientation = orientation;
        if (orientation == bands::Orientation::Landscape)
            std::swap(m_document.pageWidth, m_document.pageHeight);
        m_document.fonts.push_back({});
    }

    bands::PageSource source()
    {
        return {[this]() -> const bands::Document& { return m_document; }, [this] { return layOutMore(); }};
    }
    const bands::Document& document() const { return m_document; }
    int calls() const { return m_calls; }
    // Runs at the start of every call, with the number of the call (from 1).
    std::function<void(int call)> onCall;

private:
    bool layOutMore()
    {
        ++m_calls;
        if (onCall)
            onCall(m_calls);
        if (m_document.finished)
            return false;
        bands::PageDraft page;
        addText(page, pageText(int(m_document.pages.size()) + 1), 200, 200);
        m_document.addPage(page);
        m_document.finished = int(m_document.pages.size()) >= m_total;
        return !m_document.finished;
    }

    bands::Document m_document;
    int m_total;
    int m_calls = 0;
};

// The pages' texts of a PDF file, in page order, as pdftotext reads them;
// empty when the file cannot be read.
inline QStringList pdfPages(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(QChar(12));
    // The reader ends every page with a form feed.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.trimmed();
    return pages;
}

// The page size line of pdfinfo ("595.276 x 841.89 pts (A4)") of a PDF file.
inline QString pdfPageSize(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdfinfo"), {path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    }
    return {};
}

} // namespace outputtest
