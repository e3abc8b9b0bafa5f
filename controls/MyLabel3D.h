#pragma once

#include <QColor>
#include <QLabel>

// A text label drawn plain, sunken, raised or shadowed: copies of the caption
// in a light and a dark colour, offset by a pixel (or by the shadow offsets),
// under the caption itself. Transparent unless told otherwise.
class TMyLabel3D : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(Style3D style3D READ style3D WRITE setStyle3D)
    Q_PROPERTY(QColor shadeRightBottom READ shadeRightBottom WRITE setShadeRightBottom)
    Q_PROPERTY(QColor shadeLeftTop READ shadeLeftTop WRITE setShadeLeftTop)
    Q_PROPERTY(int hShadeOffset READ hShadeOffset WRITE setHShadeOffset)
    Q_PROPERTY(int vShadeOffset READ vShadeOffset WRITE setVShadeOffset)
    Q_PROPERTY(bool shadeLTSet READ shadeLTSet WRITE setShadeLTSet)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool showAccelChar READ showAccelChar WRITE setShowAccelChar)
public:
    enum Style3D
    {
        Normal3d,
        Resit3d,
        Raised3d,
        Shadowed3d
    };
    Q_ENUM(Style3D)

    explicit TMyLabel3D(QWidget* parent = nullptr);
    TMyLabel3D(const QString& caption, QWidget* parent = nullptr);

    Style3D style3D() const { return m_style; }
    void setStyle3D(Style3D style);
    // The dark copy (the shadow of Shadowed3d).
    QColor shadeRightBottom() const { return m_shadeRightBottom; }
    void setShadeRightBottom(const QColor& color);
    // The light copy; white and unchangeable while shadeLTSet is on.
    QColor shadeLeftTop() const { return m_shadeLeftTop; }
    void setShadeLeftTop(const QColor& color);
    // Where the shadow of Shadowed3d falls: right and down, negative values
    // left and up.
    int hShadeOffset() const { return m_hOffset; }
    void setHShadeOffset(int offset);
    int vShadeOffset() const { return m_vOffset; }
    void setVShadeOffset(int offset);
    // Switching it on keeps the light colour aside and makes it white;
    // switching it off brings the kept colour back.
    bool shadeLTSet() const { return m_shadeLTSet; }
    void setShadeLTSet(bool on);

    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool transparent);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Whether "&" marks an underlined accelerator letter.
    bool showAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool show);

signals:
    // The mouse pointer has left the label.
    void mouseOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    template <class T> void change(T& member, const T& value);

    Style3D m_style = Normal3d;
    QColor m_shadeRightBottom;
    QColor m_shadeLeftTop;
    QColor m_keptLeftTop;
    int m_hOffset = 5;
    int m_vOffset = -5;
    bool m_shadeLTSet = false;
    bool m_transparent = true;
    QColor m_color;
    bool m_showAccelChar = true;
    bool m_pointerInside = false;
};
