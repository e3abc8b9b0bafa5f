/*
 * Paints the program's wheel picture and its name in code, so no image file is needed. Both
 * functions draw on a transparent pixmap, and later shapes cover earlier ones, which makes the
 * drawing order part of the result.
 */
#include "app/Imagens.h"

#include <QFont>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

QPixmap programPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    // Leaves a margin of 2 pixels for the smoothed edge; size 120 gives a radius of 58. A size of
    // 4 or less leaves no radius to draw.
    const qreal r = size / 2.0 - 2;
    QRadialGradient rubber(c, r);
    rubber.setColorAt(0.0, QColor(70, 70, 70));
    rubber.setColorAt(1.0, QColor(20, 20, 20));
    p.setBrush(rubber);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    // Tread blocks around the casing.
    p.setPen(QPen(QColor(90, 90, 90), size / 40.0));
    // One stroke every 10 degrees closes the circle with 36. For size 120 each runs from about
    // 47.6 to 56.8 pixels from the centre, inside the edge of the casing.
    for (int i = 0; i < 36; ++i) {
        const qreal a = qDegreesToRadians(i * 10.0);
        p.drawLine(c + QPointF(qCos(a), qSin(a)) * r * 0.82, c + QPointF(qCos(a), qSin(a)) * r * 0.98);
    }
    QRadialGradient rim(c, r * 0.55);
    rim.setColorAt(0.0, QColor(235, 235, 240));
    rim.setColorAt(1.0, QColor(150, 155, 165));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(c, r * 0.55, r * 0.55);
    p.setBrush(QColor(60, 60, 70));
    for (int i = 0; i < 5; ++i) {
        // Subtracting 90 puts the first of the five holes at the top, since y grows downwards; the
        // others follow every 72 degrees.
        const qreal a = qDegreesToRadians(i * 72.0 - 90);
        p.drawEllipse(c + QPointF(qCos(a), qSin(a)) * r * 0.3, r * 0.06, r * 0.06);
    }
    p.drawEllipse(c, r * 0.12, r * 0.12);
    return pm;
}

QPixmap programNameImage()
{
    QFont f(QStringLiteral("Sans Serif"), 20, QFont::Bold);
    const QString text = QStringLiteral("Controle de Pneus");
    const QFontMetrics fm(f);
    // The 8 extra pixels make room for the offsets of the two texts below. The grey one is drawn
    // first, 2 pixels right and down, so that it lies behind the blue one as a shadow.
    QPixmap pm(fm.horizontalAdvance(text) + 8, fm.height() + 8);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    p.setPen(QColor(160, 160, 170));
    p.drawText(QPointF(5, 5 + fm.ascent()), text);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QPointF(3, 3 + fm.ascent()), text);
    return pm;
}
