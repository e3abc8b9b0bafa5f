#pragma once

#include "platform/text/LineFile.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>

namespace ui {

// A read-only view of a text file of any size, in the widget's (monospace)
// font, without wrapping. It shows the first lines as soon as the file is
// open and reads the rest only as the user scrolls, pages or searches, so the
// memory it holds stays that of a few screens. The vertical scroll bar stands
// for the whole file: until the file has been gone through (a slice at a time
// while the user reads), its length is estimated from the lines seen.
//
// Keys: arrows, Page Up and Page Down scroll; Home and End go to the first
// and the last line. A form feed has no glyph: its page break shows as an
// empty line.
//
// The mouse selects text from character to character (a drag, or a click
// with Shift held to stretch the selection); Ctrl+A selects the whole file
// and Ctrl+C copies the selection to the clipboard, its lines read from the
// file at that moment, however far they lie from what is shown.
class TextFileView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TextFileView(QWidget* parent = nullptr);

    // Shows path from its first line. A file that cannot be read throws
    // text::IoError and leaves what was shown as it was.
    void open(const QString& path);
    // Shows nothing and lets go of the file and of what was read of it.
    void clear();
    bool isOpen() const { return m_file.isOpen(); }
    QString fileName() const { return m_file.path(); }
    bool isReadOnly() const { return true; }

    // The lines of the file (estimated until wholeFileKnown()).
    qint64 lineCount() const { return m_file.estimatedLines(); }
    bool wholeFileKnown() const { return m_file.indexed(); }
    // The lines read and decoded so far.
    qint64 knownLines() const { return m_file.knownLines(); }
    // Line n (from 0) as it is shown.
    QString line(qint64 n);
    // The width the view needs to show the widest line read so far whole:
    // the text with its margins, the frame and a vertical scroll bar.
    int widthForLongestLine() const;

    // The first line in the window and how many fit in it.
    qint64 topLine() const;
    int visibleLines() const;
    void scrollToLine(qint64 line);

    // Looks for text (case ignored): after the last match when it is the
    // same text, else from the top of the window, to the end of the file and
    // on from its first line. The match is marked and brought into the
    // window; false when the text does not occur in the file.
    bool find(const QString& text);
    qint64 matchLine() const { return m_matchLine; }
    qsizetype matchColumn() const { return m_matchColumn; }

    // A place in the text: a line and the column before which it lies.
    struct Position
    {
        qint64 line = 0;
        qsizetype column = 0;
        auto operator<=>(const Position&) const = default;
    };
    bool hasSelection() const { return m_anchor != m_cursor; }
    // Selects from `from` to `to`, either way round.
    void setSelection(Position from, Position to);
    // Selects the whole file, going through it first.
    void selectAll();
    // The selected text, its lines joined by "\n".
    QString selectedText();
    // Puts the selected text on the clipboard; nothing when none is selected.
    void copy();
    // The place under a point of the viewport.
    Position positionAt(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int lineHeight() const;
    int charWidth() const;
    void updateScrollBars();
    // A slice of going through the file between the user's events.
    void indexSlice();
    // Goes through the rest of the file at once, under the wait cursor.
    void indexWholeFile();
    // Runs a read of the file; a failure is shown in the error box once and
    // ends the reading.
    bool reading(const std::function<void()>& read);

    text::LineFile m_file;
    QTimer m_indexing;
    qint64 m_matchLine = -1;
    qsizetype m_matchColumn = 0;
    qsizetype m_matchLength = 0;
    QString m_matchText;
    // The selection runs from where it was started to where it was taken.
    Position m_anchor;
    Position m_cursor;
    bool m_dragging = false;
};

} // namespace ui
