#include "platform/ui/Skin.h"

#include "platform/ui/Colors.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleFactory>

namespace ui {

void applySkin(QApplication& application)
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(style);
    QPalette palette;
    const auto set = [&palette](QPalette::ColorRole role, quint32 color) {
        palette.setColor(role, fromBgr(color));
    };
    set(QPalette::Window, clBtnFace);
    set(QPalette::WindowText, clWindowText);
    set(QPalette::Base, clWindow);
    set(QPalette::AlternateBase, clBtnFace);
    set(QPalette::Text, clWindowText);
    set(QPalette::Button, clBtnFace);
    set(QPalette::ButtonText, clBtnText);
    set(QPalette::Highlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText);
    set(QPalette::ToolTipBase, clInfoBk);
    set(QPalette::ToolTipText, clInfoText);
    set(QPalette::Light, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight);
    set(QPalette::Mid, clBtnShadow);
    set(QPalette::Dark, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, fromBgr(clGrayText));
    application.setPalette(palette);
}

GradientBackground::GradientBackground(QWidget* parent)
    : QWidget(parent), m_begin(fromBgr(clWhite)), m_end(fromBgr(clBlue))
{
}

void GradientBackground::setBeginColor(const QColor& color)
{
    m_begin = color;
    update();
}

void GradientBackground::setEndColor(const QColor& color)
{
    m_end = color;
    update();
}

void GradientBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Pixel centres of the first and last rows sit on the two stops.
    QLinearGradient gradient(0, 0.5, 0, height() - 0.5);
    gradient.setColorAt(0, m_begin);
    gradient.setColorAt(1, m_end);
    painter.fillRect(rect(), gradient);
}

} // namespace ui
