#include "platform/ui/TextFileView.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace ui {

namespace {

// Blank space around the text, in pixels.
constexpr int kMargin = 4;
// How long the file is gone through between two looks at the user's events.
constexpr qint64 kIndexSliceMs = 20;

// The line as shown: a form feed has no glyph.
QString shown(QString line)
{
    line.remove(QChar(12));
    return line;
}

int clampToInt(qint64 v)
{
    return int(std::clamp<qint64>(v, 0, INT_MAX));
}

} // namespace

TextFileView::TextFileView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    m_indexing.setInterval(0);
    connect(&m_indexing, &QTimer::timeout, this, [this] { indexSlice(); });
}

void TextFileView::open(const QString& path)
{
    m_file.open(path);
    m_matchLine = -1;
    m_matchColumn = m_matchLength = 0;
    // The first screen at once; its lines also tell how long the file is.
    reading([&] { m_file.reach(visibleLines()); });
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
    if (!m_file.indexed())
        m_indexing.start();
}

void TextFileView::clear()
{
    m_indexing.stop();
    m_file.close();
    m_matchLine = -1;
    m_matchColumn = m_matchLength = 0;
    updateScrollBars();
    viewport()->update();
}

QString TextFileView::line(qint64 n)
{
    QString text;
    reading([&] { text = shown(m_file.line(n)); });
    return text;
}

bool TextFileView::reading(const std::function<void()>& read)
{
    try {
        read();
        return true;
    } catch (const text::IoError& e) {
        // A file that fails while shown is let go; the box comes after the
        // paint or the key that met the failure.
        m_indexing.stop();
        m_file.close();
        QMetaObject::invokeMethod(
            this, [message = e.message()] { error(message); }, Qt::QueuedConnection);
        return false;
    }
}

int TextFileView::lineHeight() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int TextFileView::charWidth() const
{
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
}

qint64 TextFileView::topLine() const
{
    return verticalScrollBar()->value();
}

int TextFileView::visibleLines() const
{
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

void TextFileView::scrollToLine(qint64 line)
{
    reading([&] { m_file.reach(line + visibleLines()); });
    updateScrollBars();
    verticalScrollBar()->setValue(clampToInt(line));
}

void TextFileView::updateScrollBars()
{
    const int visible = visibleLines();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, clampToInt(lineCount() - visible));
    v->setPageStep(visible);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, m_file.longestLine() * charWidth() + 2 * kMargin - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(charWidth());
}

void TextFileView::indexSlice()
{
    QElapsedTimer slice;
    slice.start();
    reading([&] {
        while (!slice.hasExpired(kIndexSliceMs) && m_file.indexMore()) {
        }
    });
    if (!m_file.isOpen() || m_file.indexed())
        m_indexing.stop();
    updateScrollBars();
}

bool TextFileView::find(const QString& text)
{
    if (!m_file.isOpen() || text.isEmpty())
        return false;
    qint64 from = topLine();
    qsizetype column = 0;
    if (m_matchLine >= 0 && text.compare(m_matchText, Qt::CaseInsensitive) == 0) {
        from = m_matchLine;
        column = m_matchColumn + 1;
    }
    qint64 found = -1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reading([&] {
        found = m_file.find(text, from, column);
        // On from the top of the file when the end is passed.
        if (found < 0 && (from > 0 || column > 0)) {
            column = 0;
            found = m_file.find(text, 0, column);
        }
    });
    QApplication::restoreOverrideCursor();
    if (found < 0)
        return false;
    m_matchLine = found;
    m_matchColumn = column;
    m_matchLength = text.size();
    m_matchText = text;
    updateScrollBars();
    const int visible = visibleLines();
    if (found < topLine() || found >= topLine() + visible)
        scrollToLine(std::max<qint64>(0, found - visible / 3));
    // The whole match in the window, from its left when it does not fit.
    QScrollBar* h = horizontalScrollBar();
    const int left = int(column) * charWidth();
    const int right = int(column + m_matchLength) * charWidth() + 2 * kMargin;
    if (right - h->value() > viewport()->width())
        h->setValue(right - viewport()->width());
    if (left < h->value())
        h->setValue(left);
    viewport()->update();
    return true;
}

void TextFileView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!m_file.isOpen())
        return;
    const QFontMetrics metrics = fontMetrics();
    const int height = lineHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const qint64 top = topLine();
    painter.setFont(font());
    for (int i = 0; i <= visibleLines(); ++i) {
        const qint64 n = top + i;
        QString text;
        if (!reading([&] { text = m_file.reach(n) ? shown(m_file.line(n)) : QString(); }) || text.isNull())
            break;
        const int y = kMargin + i * height;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(left, y + metrics.ascent(), text);
        if (n == m_matchLine) {
            const int x = left + metrics.horizontalAdvance(text.left(m_matchColumn));
            const QString match = text.mid(m_matchColumn, m_matchLength);
            painter.fillRect(QRect(x, y, metrics.horizontalAdvance(match), height),
                             palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(x, y + metrics.ascent(), match);
        }
    }
}

void TextFileView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextFileView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->setValue(0);
        return;
    case Qt::Key_End: {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reading([&] {
            while (m_file.indexMore()) {
            }
        });
        QApplication::restoreOverrideCursor();
        m_indexing.stop();
        updateScrollBars();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        return;
    }
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void TextFileView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateScrollBars();
        viewport()->update();
    }
}

void TextFileView::scrollContentsBy(int, int)
{
    // Scrolling past what is known reads on to the bottom of the window.
    reading([&] { m_file.reach(topLine() + visibleLines()); });
    updateScrollBars();
    viewport()->update();
}

} // namespace ui
