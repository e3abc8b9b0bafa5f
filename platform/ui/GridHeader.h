#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QHeaderView>

namespace ui {

// The title row of the grids: flat sections in a colour and font of their own
// per column, so the forms can mark a column (the sort column of a lookup).
class GridHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr);

    // The colour and font of every section without one of its own.
    void setDefaultColor(const QColor& color);
    void setDefaultFont(const QFont& font);
    void setDefaultTextColor(const QColor& color);

    void setSectionColor(int section, const QColor& color);
    QColor sectionColor(int section) const;
    void setSectionFont(int section, const QFont& font);
    QFont sectionFont(int section) const;
    // Every section back to the default colour.
    void resetSectionColors();
    void setModel(QAbstractItemModel* model) override;

    // Every column as wide as its title and the longest text of its cells, so
    // nothing is cut while the grid has room and the grid scrolls when it has
    // not. Only the first rows and the visible ones are measured: a browse of
    // thousands of rows fits as quickly as a short one. A column whose measured
    // cells are all empty goes back to the width it had before it was fitted.
    // The grid refits by itself whenever its rows change.
    void fitColumns();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // Widens the sections narrower than their title; wider ones stay.
    void fitTitles();
    // Fits the columns of the changed cells: a column's first text sets its
    // width, later texts only widen it.
    void widenColumns(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // The width a cell's contents need; -1 for a cell that shows nothing.
    int cellWidth(const QModelIndex& index) const;
    void fitSection(int section, int width);

    QHash<int, int> m_unfitted; // the widths of the fitted sections before they were fitted

    QColor m_color;
    QColor m_textColor;
    QFont m_font;
    QHash<int, QColor> m_colors;
    QHash<int, QFont> m_fonts;
};

} // namespace ui
