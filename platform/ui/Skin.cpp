/*
 * Sets the style, palette and translated Qt texts of the whole application, and paints a gradient
 * backdrop. applySkin also installs one event filter on the application, which sees fields turn
 * read-only or editable and swaps their background between the window colour and the button face.
 * A dynamic property on each field remembers that its grey was put there by the filter, so only
 * that grey is taken back.
 */
#include "platform/ui/Skin.h"

#include "platform/ui/Colors.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>

namespace ui {

namespace {

const char* const greyedProperty = "_pneus_readOnlyLook";

// Returns false for an object of another class and then leaves readOnly untouched.
bool isReadOnlyField(QObject* object, bool* readOnly)
{
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        *readOnly = edit->isReadOnly();
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(object)) {
        *readOnly = spin->isReadOnly();
        return true;
    }
    return false;
}

// A read-only field gets the button-face background of the disabled ones,
// while its colour is the plain window colour; a colour of its own stays.
class ReadOnlyLook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ReadOnlyChange)
            apply(static_cast<QWidget*>(object));
        // The event goes on to the field, which still has to handle its own change.
        return false;
    }

private:
    static void apply(QWidget* field)
    {
        bool readOnly = false;
        if (!isReadOnlyField(field, &readOnly))
            return;
        const bool greyed = field->property(greyedProperty).toBool();
        // The field already has the look of its state, so its palette is left alone.
        if (readOnly == greyed)
            return;
        const QColor window = fromBgr(clWindow);
        const QColor face = fromBgr(clBtnFace);
        QPalette palette = field->palette();
        // A field on its way to read-only should still have the window colour, one on its way back
        // the button face. Any other colour was set elsewhere and stays. Clearing the property
        // makes the next return to editable stop at the comparison above, so that colour survives
        // it too.
        if (palette.color(QPalette::Active, QPalette::Base) != (readOnly ? window : face)) {
            field->setProperty(greyedProperty, false); // the form gave it a colour
            return;
        }
        // The Disabled group is not touched: applySkin gives it the button face already.
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Base, readOnly ? face : window);
        field->setPalette(palette);
        field->setProperty(greyedProperty, readOnly);
    }
};

} // namespace

void applySkin(QApplication& application)
{
    // create returns null for a style it does not know; the current style then stays.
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
    // A disabled field shows the button face, not the white of an editable one.
    palette.setColor(QPalette::Disabled, QPalette::Base, fromBgr(clBtnFace));
    application.setPalette(palette);
    static QPointer<ReadOnlyLook> look;
    // Calling applySkin again adds no second filter. The application owns the filter, and the
    // QPointer turns null when it is deleted.
    if (!look)
        application.installEventFilter(look = new ReadOnlyLook(&application));
}

bool installTranslations(QCoreApplication& application)
{
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto* translator = new QTranslator(&application);
    // Looks for qtbase_pt_BR first and then for less specific names such as qtbase_pt.
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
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
    // With a height of 100 the gradient runs from 0.5 to 99.5, the centres of rows 0 and 99.
    gradient.setColorAt(0, m_begin);
    gradient.setColorAt(1, m_end);
    painter.fillRect(rect(), gradient);
}

} // namespace ui
