/*
 * Shows a text file by painting just the lines in the window, each fetched from m_file when
 * needed. open reads enough for the first screen, then a timer indexes the rest in short slices
 * and the scroll bars grow with the lines known. Lines are read inside reading(), which closes the
 * file on an IoError, so code after a read must cope with a closed file. The selection is an
 * anchor and a cursor, either of which may come first in the text.
 */
#include "platform/ui/TextFileView.h"

#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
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
    // Line numbers are 64-bit but scroll bars hold an int. Negative values become 0: 10 lines in a
    // window of 30 give -20, so there is nothing to scroll.
    return int(std::clamp<qint64>(v, 0, INT_MAX));
}

} // namespace

TextFileView::TextFileView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // A zero interval fires once the waiting events are handled, so indexing takes the idle time.
    m_indexing.setInterval(0);
    connect(&m_indexing, &QTimer::timeout, this, [this] { indexSlice(); });
}

void TextFileView::open(const QString& path)
{
    // This call is outside reading(), so an exception from it goes to the caller, before the match
    // and the selection are reset.
    m_file.open(path);
    m_matchLine = -1;
    m_matchColumn = m_matchLength = 0;
    m_anchor = m_cursor = Position();
    m_dragging = false;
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
    m_anchor = m_cursor = Position();
    m_dragging = false;
    updateScrollBars();
    viewport()->update();
}

QString TextFileView::line(qint64 n)
{
    QString text;
    reading([&] { text = shown(m_file.line(n)); });
    return text;
}

// Runs read and returns whether it finished. An IoError ends here with the file closed; any other
// exception passes through.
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
        // The message is copied because the exception ends with this handler. With the view as
        // context, the queued call is dropped if the view is destroyed first.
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

int TextFileView::widthForLongestLine() const
{
    const int bar =
        verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
    // For example, 80 characters of 8 pixels take 640, the two margins 8 more, then come both
    // sides of the frame and the scroll bar.
    return m_file.longestLine() * charWidth() + 2 * kMargin + 2 * frameWidth() + bar;
}

qint64 TextFileView::topLine() const
{
    return verticalScrollBar()->value();
}

int TextFileView::visibleLines() const
{
    // Counts whole lines, at least one: a viewport 205 pixels high with lines of 16 holds (205 -
    // 4) / 16 = 12.
    return std::max(1, (viewport()->height() - kMargin) / lineHeight());
}

void TextFileView::scrollToLine(qint64 line)
{
    // The order matters: a scroll bar cuts a value to its range, so the lines must be known and
    // the range extended before the value is set.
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
        // The time is looked at between two calls of indexMore, so a single call may run past the
        // slice.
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
    // The same text, case aside, is searched from one column after the start of the last match;
    // another text starts at the top line of the window.
    if (m_matchLine >= 0 && text.compare(m_matchText, Qt::CaseInsensitive) == 0) {
        from = m_matchLine;
        column = m_matchColumn + 1;
    }
    qint64 found = -1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reading([&] {
        // column goes in as the starting place and is used below as the place of the match.
        found = m_file.find(text, from, column);
        // On from the top of the file when the end is passed.
        if (found < 0 && (from > 0 || column > 0)) {
            column = 0;
            found = m_file.find(text, 0, column);
        }
    });
    // Reached after a failed read too, since reading() catches the IoError; otherwise the wait
    // cursor would stay.
    QApplication::restoreOverrideCursor();
    if (found < 0)
        return false;
    m_matchLine = found;
    m_matchColumn = column;
    m_matchLength = text.size();
    m_matchText = text;
    setSelection({found, column}, {found, column + m_matchLength});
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
    // This test has to come after the one for the right edge, so that the left edge wins when both
    // cannot be seen.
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
    // Nothing selected when both ends meet.
    const Position first = hasSelection() ? std::min(m_anchor, m_cursor) : Position{-1, 0};
    // With first at line -1 and last at line -2, no line passes the range test in the loop.
    const Position last = hasSelection() ? std::max(m_anchor, m_cursor) : Position{-2, 0};
    painter.setFont(font());
    // Goes one past the whole lines, to paint the one cut off by the bottom edge.
    for (int i = 0; i <= visibleLines(); ++i) {
        const qint64 n = top + i;
        QString text;
        // A null string marks the end of the file. An empty line must therefore arrive empty but
        // not null, or painting would stop at it.
        if (!reading([&] { text = m_file.reach(n) ? shown(m_file.line(n)) : QString(); }) || text.isNull())
            break;
        const int y = kMargin + i * height;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(left, y + metrics.ascent(), text);
        if (n >= first.line && n <= last.line) {
            const qsizetype from = n == first.line ? std::min(first.column, text.size()) : 0;
            const qsizetype to = n == last.line ? std::clamp(last.column, from, text.size()) : text.size();
            const QString selected = text.mid(from, to - from);
            const int x = left + metrics.horizontalAdvance(text.left(from));
            // A line end inside the selection shows as one selected blank.
            const int width = metrics.horizontalAdvance(selected) + (n < last.line ? charWidth() : 0);
            // The fill covers the text drawn above, so the selected part is drawn again over it.
            painter.fillRect(QRect(x, y, width, height), palette().color(QPalette::Highlight));
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(x, y + metrics.ascent(), selected);
        }
    }
}

// Blocks until the end is reached, for the two commands that need the real last line: select all
// and the End key.
void TextFileView::indexWholeFile()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reading([&] {
        while (m_file.indexMore()) {
        }
    });
    QApplication::restoreOverrideCursor();
    m_indexing.stop();
    updateScrollBars();
}

void TextFileView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TextFileView::setSelection(Position from, Position to)
{
    m_anchor = from;
    m_cursor = to;
    viewport()->update();
}

void TextFileView::selectAll()
{
    if (!m_file.isOpen())
        return;
    indexWholeFile();
    const qint64 last = m_file.knownLines() - 1;
    if (last >= 0)
        setSelection({0, 0}, {last, line(last).size()});
}

QString TextFileView::selectedText()
{
    if (!hasSelection())
        return QString();
    const Position first = std::min(m_anchor, m_cursor);
    const Position last = std::max(m_anchor, m_cursor);
    QString text;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Read from the file line by line: a large selection need not have been
    // shown, nor be kept beyond the copy.
    reading([&] {
        for (qint64 n = first.line; n <= last.line; ++n) {
            const QString whole = shown(m_file.line(n));
            const qsizetype from = n == first.line ? std::min(first.column, whole.size()) : 0;
            const qsizetype to = n == last.line ? std::clamp(last.column, from, whole.size()) : whole.size();
            if (n > first.line)
                text += QLatin1Char('\n');
            text += QStringView(whole).mid(from, to - from);
        }
    });
    QApplication::restoreOverrideCursor();
    return text;
}

void TextFileView::copy()
{
    // Without a selection the clipboard keeps what it holds.
    if (hasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}

TextFileView::Position TextFileView::positionAt(const QPoint& point)
{
    if (!m_file.isOpen())
        return {};
    const int y = point.y() - kMargin;
    // Integer division rounds towards zero, so points above the text are counted apart. With lines
    // of 16 pixels, y from -1 to -16 is the line above the top one and -17 the line before that.
    const qint64 n = topLine() + (y < 0 ? -1 - (-1 - y) / lineHeight() : y / lineHeight());
    if (n < 0)
        return {};
    bool exists = false;
    if (!reading([&] { exists = m_file.reach(n); }))
        return {};
    // Below the last line: the end of the file.
    if (!exists) {
        const qint64 last = m_file.knownLines() - 1;
        return last < 0 ? Position() : Position{last, line(last).size()};
    }
    // The nearest gap between two characters of the monospace text.
    const int x = point.x() - kMargin + horizontalScrollBar()->value();
    // Adding half a character picks the nearer gap: with characters of 8 pixels, x = 11 gives
    // column 1 and x = 12 gives column 2.
    const qsizetype column = x <= 0 ? 0 : (x + charWidth() / 2) / charWidth();
    return {n, std::min(column, line(n).size())};
}

void TextFileView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Position at = positionAt(event->position().toPoint());
    // Shift moves just the cursor end, so the selection stretches from where it was last anchored.
    if (event->modifiers() & Qt::ShiftModifier)
        setSelection(m_anchor, at);
    else
        setSelection(at, at);
    m_dragging = true;
}

void TextFileView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    // Dragging past the top or the bottom of the window scrolls it.
    const QPoint point = event->position().toPoint();
    QScrollBar* v = verticalScrollBar();
    if (point.y() < 0)
        v->setValue(v->value() - 1);
    else if (point.y() >= viewport()->height())
        v->setValue(v->value() + 1);
    // positionAt counts from the top line, so it must be asked after the scroll.
    setSelection(m_anchor, positionAt(point));
}

void TextFileView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        setSelection(m_anchor, positionAt(event->position().toPoint()));
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TextFileView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->setValue(0);
        return;
    case Qt::Key_End: {
        // Until all lines are known, the maximum of the bar is not the end of the file.
        indexWholeFile();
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
    // The ranges are built from the line height and character width, which change with the font.
    if (event->type() == QEvent::FontChange) {
        updateScrollBars();
        viewport()->update();
    }
}

// The offsets are not used, as the whole viewport is repainted from the values of the scroll bars.
// Reading on may raise the number of known lines, so the range is set again each time.
void TextFileView::scrollContentsBy(int, int)
{
    // Scrolling past what is known reads on to the bottom of the window.
    reading([&] { m_file.reach(topLine() + visibleLines()); });
    updateScrollBars();
    viewport()->update();
}

} // namespace ui
