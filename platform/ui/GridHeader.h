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

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    // Widens the sections narrower than their title; wider ones stay.
    void fitTitles();

    QColor m_color;
    QColor m_textColor;
    QFont m_font;
    QHash<int, QColor> m_colors;
    QHash<int, QFont> m_fonts;
};

} // namespace ui
