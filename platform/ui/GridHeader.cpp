/*
 * Paints a grid's title row in flat colours and fonts per column, and keeps the column widths in
 * step with the model. Model signals drive the sizing: a change of rows refits the columns from a
 * sample of cells, changed cells are measured on their own, and a changed title can only widen its
 * section. Cell widths come from the parent table view, so without one only the titles count. The
 * fits share m_unfitted, which holds the width a column had before its first fit and so also tells
 * whether it is fitted now.
 */
#include "platform/ui/GridHeader.h"

#include "platform/ui/Colors.h"

#include <QPainter>
#include <QTableView>

#include <algorithm>
#include <set>

namespace ui {

namespace {

// Rows measured from the top when a grid fits its columns.
constexpr int sampledRows = 100;

} // namespace

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_color(fromBgr(clBtnFace)), m_textColor(fromBgr(clWindowText))
{
    m_font = font();
    setSectionsClickable(true);
    setHighlightSections(false);
    // Sections may be added long after construction, so every change in their number measures the
    // titles again.
    connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::fitTitles);
}

void GridHeader::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::headerDataChanged, this, &GridHeader::fitTitles);
    // The grid connected to the model before its title row did, so it already
    // counts the new rows when these run.
    connect(model, &QAbstractItemModel::modelReset, this, &GridHeader::fitColumns);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridHeader::fitColumns);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridHeader::fitColumns);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &GridHeader::fitColumns);
    // The four signals above measure the sample afresh and can narrow a column; this one looks
    // only at the changed cells.
    connect(model, &QAbstractItemModel::dataChanged, this, &GridHeader::widenColumns);
}

// The grid's own size hint is used, so the width follows whatever draws the cell. A cell with
// neither text nor decoration gives -1 rather than 0, which lets the callers tell an empty column
// from a narrow one.
int GridHeader::cellWidth(const QModelIndex& index) const
{
    const auto* grid = qobject_cast<const QTableView*>(parentWidget());
    if (!grid ||
        (index.data(Qt::DisplayRole).toString().isEmpty() && !index.data(Qt::DecorationRole).isValid()))
        return -1;
    // The grid line is drawn inside the cell, at its right.
    return grid->sizeHintForIndex(index).width() + (grid->showGrid() ? 1 : 0);
}

void GridHeader::fitColumns()
{
    const auto* grid = qobject_cast<const QTableView*>(parentWidget());
    if (!grid || !model())
        return;
    const int rows = model()->rowCount(grid->rootIndex());
    // A set, because the visible rows can overlap the first ones: with rows 90 to 120 in view, 0
    // to 99 and 90 to 120 make 121 rows, each measured once.
    std::set<int> measured;
    for (int row = 0; row < std::min(rows, sampledRows); ++row)
        measured.insert(row);
    const QHeaderView* lines = grid->verticalHeader();
    if (const int top = lines->logicalIndexAt(0); top >= 0) {
        // No row lies at the bottom edge when the rows end above it; the index is then -1 and the
        // last row stands in.
        int bottom = lines->logicalIndexAt(grid->viewport()->height());
        if (bottom < 0)
            bottom = rows - 1;
        for (int row = top; row <= std::min(bottom, top + sampledRows); ++row)
            measured.insert(row);
    }
    for (int column = 0; column < count(); ++column) {
        int widest = -1;
        for (int row : measured)
            widest = std::max(widest, cellWidth(model()->index(row, column, grid->rootIndex())));
        // With nothing to show, a fitted column gets its old width back, though never less than
        // its title needs. take() also forgets the fit, so the next text counts as a first one
        // again.
        if (widest >= 0)
            fitSection(column, std::max(widest, sectionSizeHint(column)));
        else if (m_unfitted.contains(column))
            resizeSection(column, std::max(m_unfitted.take(column), sectionSizeHint(column)));
    }
}

void GridHeader::fitSection(int section, int width)
{
    // Only the first fit records the width. A column of 100 fitted to 60 and later to 80 still
    // goes back to 100; recording again would keep 60 instead.
    if (!m_unfitted.contains(section))
        m_unfitted.insert(section, sectionSize(section));
    resizeSection(section, width);
}

void GridHeader::widenColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    // At most sampledRows rows are measured from the top of the change: for rows 200 to 450 the
    // last one is 299.
    const int lastRow = std::min(bottomRight.row(), topLeft.row() + sampledRows - 1);
    for (int column = topLeft.column(); column <= bottomRight.column() && column < count(); ++column) {
        int widest = -1;
        for (int row = topLeft.row(); row <= lastRow; ++row)
            widest = std::max(widest, cellWidth(topLeft.sibling(row, column)));
        // The first text of a column fits it, narrower or wider; later ones only widen it.
        if (widest >= 0 && !m_unfitted.contains(column))
            fitSection(column, std::max(widest, sectionSizeHint(column)));
        else if (widest > sectionSize(column))
            fitSection(column, widest);
    }
}

void GridHeader::fitTitles()
{
    for (int section = 0; section < count(); ++section) {
        // Resized without fitSection, so the column does not become a fitted one and its first
        // text may still set the width.
        const int title = sectionSizeFromContents(section).width();
        if (sectionSize(section) < title)
            resizeSection(section, title);
    }
}

void GridHeader::setDefaultColor(const QColor& color)
{
    m_color = color;
    viewport()->update();
}

void GridHeader::setDefaultFont(const QFont& font)
{
    m_font = font;
    viewport()->update();
}

void GridHeader::setDefaultTextColor(const QColor& color)
{
    m_textColor = color;
    viewport()->update();
}

void GridHeader::setSectionColor(int section, const QColor& color)
{
    m_colors.insert(section, color);
    updateSection(section);
}

QColor GridHeader::sectionColor(int section) const
{
    // The default is looked up at each call, so a later setDefaultColor also reaches the sections
    // without an entry.
    return m_colors.value(section, m_color);
}

void GridHeader::setSectionFont(int section, const QFont& font)
{
    m_fonts.insert(section, font);
    // The new font may make the title wider than its section.
    fitTitles();
    updateSection(section);
}

QFont GridHeader::sectionFont(int section) const
{
    return m_fonts.value(section, m_font);
}

void GridHeader::resetSectionColors()
{
    m_colors.clear();
    viewport()->update();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, sectionColor(logicalIndex));
    painter->setPen(fromBgr(clBtnShadow));
    // Only the right and bottom edges are drawn, so neighbouring sections share a single line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QVariant alignment =
        model() ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole) : QVariant();
    const int flags = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    painter->setFont(sectionFont(logicalIndex));
    painter->setPen(m_textColor);
    const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->drawText(rect.adjusted(3, 0, -3, 0), flags, caption);
    painter->restore();
}

QSize GridHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics metrics(sectionFont(logicalIndex));
    const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // The 8 covers the 3 pixels paintSection leaves free on each side and 2 to spare: a title 50
    // wide gets a section of 58 and a text area of 52.
    return {metrics.horizontalAdvance(caption) + 8, metrics.height() + 6};
}

} // namespace ui
