#include "platform/ui/Colors.h"

#include <QPalette>
#include <QWidget>
#include <array>

namespace ui {

namespace {

// The skin's values of the system colours, by index.
constexpr std::array<QRgb, 25> systemColors = {
    qRgb(200, 200, 200), // scroll bar
    qRgb(0, 0, 0),       // desktop
    qRgb(153, 180, 209), // active caption
    qRgb(191, 205, 219), // inactive caption
    qRgb(240, 240, 240), // menu
    qRgb(255, 255, 255), // window
    qRgb(100, 100, 100), // window frame
    qRgb(0, 0, 0),       // menu text
    qRgb(0, 0, 0),       // window text
    qRgb(0, 0, 0),       // caption text
    qRgb(180, 180, 180), // active border
    qRgb(244, 247, 252), // inactive border
    qRgb(171, 171, 171), // application work space
    qRgb(0, 120, 215),   // highlight
    qRgb(255, 255, 255), // highlight text
    qRgb(240, 240, 240), // button face
    qRgb(160, 160, 160), // button shadow
    qRgb(109, 109, 109), // grey text
    qRgb(0, 0, 0),       // button text
    qRgb(0, 0, 0),       // inactive caption text
    qRgb(255, 255, 255), // button highlight
    qRgb(105, 105, 105), // 3-D dark shadow
    qRgb(227, 227, 227), // 3-D light
    qRgb(0, 0, 0),       // tooltip text
    qRgb(255, 255, 225), // tooltip background
};

} // namespace

QColor fromBgr(quint32 value)
{
    const quint32 high = value >> 24;
    if (high == 0xFF || high == 0x80) {
        const quint32 index = value & 0xFF;
        return index < systemColors.size() ? QColor(systemColors[index]) : QColor(Qt::black);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

void setColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The plain window colour of a field greys when disabled, as the skin's.
        const QColor c =
            group == QPalette::Disabled && color == fromBgr(clWindow) ? fromBgr(clBtnFace) : color;
        palette.setColor(group, QPalette::Base, c);
        palette.setColor(group, QPalette::Window, c);
        palette.setColor(group, QPalette::Button, c);
    }
    control->setPalette(palette);
}

QColor colorOf(const QWidget* control)
{
    return control->palette().color(QPalette::Active, QPalette::Base);
}

void setEditable(QWidget* control, bool editable)
{
    control->setEnabled(editable);
    setColor(control, fromBgr(editable ? clWindow : clBtnFace));
}

} // namespace ui
