#include "platform/ui/GridHeader.h"

#include "platform/ui/Colors.h"

#include <QPainter>

namespace ui {

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_color(fromBgr(clBtnFace)), m_textColor(fromBgr(clWindowText))
{
    m_font = font();
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionCountChanged, this, &GridHeader::fitTitles);
}

void GridHeader::setModel(QAbstractItemModel* model)
{
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::headerDataChanged, this, nullptr);
    QHeaderView::setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::headerDataChanged, this, &GridHeader::fitTitles);
}

void GridHeader::fitTitles()
{
    for (int section = 0; section < count(); ++section) {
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
    return m_colors.value(section, m_color);
}

void GridHeader::setSectionFont(int section, const QFont& font)
{
    m_fonts.insert(section, font);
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
    return {metrics.horizontalAdvance(caption) + 8, metrics.height() + 6};
}

} // namespace ui
