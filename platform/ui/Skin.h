#pragma once

#include <QColor>
#include <QWidget>

class QApplication;
class QCoreApplication;

namespace ui {

// One look for every window of the program: the style and the palette of the
// system colours (see Colors.h).
// Disabled and read-only fields show the button face.
void applySkin(QApplication& application);

// Qt's own texts (the context menu of the fields, the standard dialogs) in
// Brazilian Portuguese. False when the translation is not installed.
bool installTranslations(QCoreApplication& application);

// A backdrop painted as a vertical linear gradient, white at the top and blue
// at the bottom unless told otherwise; the first and last pixel rows are the
// two colours exactly.
class GradientBackground : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor beginColor READ beginColor WRITE setBeginColor)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor)
public:
    explicit GradientBackground(QWidget* parent = nullptr);

    QColor beginColor() const { return m_begin; }
    void setBeginColor(const QColor& color);
    QColor endColor() const { return m_end; }
    void setEndColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_begin;
    QColor m_end;
};

} // namespace ui
