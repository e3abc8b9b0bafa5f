/*
 * Paints a caption over offset copies of itself and reports when the pointer leaves. Setters store
 * a value and ask for a repaint only if it changed; paintEvent then reads all of that state
 * afresh. Pointer tracking is separate: mouseMoveEvent and leaveEvent share m_pointerInside, so
 * one departure gives one mouseOut.
 */
#include "controls/MyLabel3D.h"

#include "platform/ui/Colors.h"

#include <QMouseEvent>
#include <QPainter>

TMyLabel3D::TMyLabel3D(QWidget* parent) : TMyLabel3D(QString(), parent) {}

TMyLabel3D::TMyLabel3D(const QString& caption, QWidget* parent)
    : QLabel(caption, parent), m_shadeRightBottom(ui::fromBgr(0x808080)),
      m_shadeLeftTop(ui::fromBgr(ui::clWhite)), m_keptLeftTop(m_shadeLeftTop),
      m_color(ui::fromBgr(ui::clBtnFace))
{
    // Without tracking, moves arrive only while a button is held, and plain hovering would not set
    // m_pointerInside.
    setMouseTracking(true);
}

template <class T> void TMyLabel3D::change(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    update();
}

void TMyLabel3D::setStyle3D(Style3D style)
{
    change(m_style, style);
}

void TMyLabel3D::setShadeRightBottom(const QColor& color)
{
    change(m_shadeRightBottom, color);
}

void TMyLabel3D::setShadeLeftTop(const QColor& color)
{
    // While the white is forced, a new colour is dropped, not kept for later.
    if (!m_shadeLTSet)
        change(m_shadeLeftTop, color);
}

void TMyLabel3D::setHShadeOffset(int offset)
{
    change(m_hOffset, offset);
}

void TMyLabel3D::setVShadeOffset(int offset)
{
    change(m_vOffset, offset);
}

void TMyLabel3D::setShadeLTSet(bool on)
{
    // Switching on twice must stop here, or the white would overwrite the colour kept aside.
    if (on == m_shadeLTSet)
        return;
    m_shadeLTSet = on;
    if (on) {
        m_keptLeftTop = m_shadeLeftTop;
        m_shadeLeftTop = ui::fromBgr(ui::clWhite);
    } else {
        m_shadeLeftTop = m_keptLeftTop;
    }
    update();
}

void TMyLabel3D::setTransparent(bool transparent)
{
    change(m_transparent, transparent);
}

void TMyLabel3D::setColor(const QColor& color)
{
    change(m_color, color);
}

void TMyLabel3D::setShowAccelChar(bool show)
{
    change(m_showAccelChar, show);
}

void TMyLabel3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), m_color);
    painter.setFont(font());
    // Without the mnemonic flag an "&" is drawn as an ordinary character.
    const int flags = int(alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs |
                      (m_showAccelChar ? Qt::TextShowMnemonic : 0);
    const auto draw = [&](int dx, int dy, const QColor& color) {
        painter.setPen(color);
        painter.drawText(rect().translated(dx, dy), flags, text());
    };
    // The copies are drawn before the caption so that it covers them where they overlap. Sunken
    // and raised differ only in which colour goes to the lower right.
    switch (m_style) {
    case Normal3d:
        break;
    case Resit3d:
        draw(1, 1, m_shadeLeftTop);
        draw(-1, -1, m_shadeRightBottom);
        break;
    case Raised3d:
        draw(1, 1, m_shadeRightBottom);
        draw(-1, -1, m_shadeLeftTop);
        break;
    case Shadowed3d:
        // The default offsets 5 and -5 put the shadow to the right and above.
        draw(m_hOffset, m_vOffset, m_shadeRightBottom);
        break;
    }
    draw(0, 0, isEnabled() ? palette().color(QPalette::WindowText) : ui::fromBgr(ui::clGrayText));
}

void TMyLabel3D::mouseMoveEvent(QMouseEvent* event)
{
    const bool inside = rect().contains(event->position().toPoint());
    // With a button held, moves can still arrive from outside the label, so the departure may show
    // here before leaveEvent.
    if (m_pointerInside && !inside)
        emit mouseOut();
    m_pointerInside = inside;
}

void TMyLabel3D::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    if (m_pointerInside)
        emit mouseOut();
    m_pointerInside = false;
}
