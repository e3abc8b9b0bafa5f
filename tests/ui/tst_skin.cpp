/*
 * Checks the colours of the user interface, from the conversion of single values up to the pixels
 * of painted widgets. The simpler tests compare QColor values and palette entries. The others
 * render a widget with grab() and sample points, because a style may paint something other than
 * what the palette says. Tests that rely on the common look call applySkin() on the application
 * before they create their widgets.
 */
#include "platform/ui/Colors.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Skin.h"
#include "platform/ui/WindowBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    void fromBgr_data();
    void fromBgr();
    void editableAndDisplayOnlyFields();
    void oneLookForEveryWindow();
    void gradientRunsFromWhiteToBlue();
    void disabledAndReadOnlyFieldsAreGrey_data();
    void disabledAndReadOnlyFieldsAreGrey();
    void valuePanelsLookReadOnlyOnAnyPage();
};

void TestSkin::fromBgr_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");
    // The lowest byte is red and the third is blue: 0x00FFFFC0 gives red C0, green FF and blue FF.
    QTest::newRow("$00FFFFC0") << quint32(0x00FFFFC0) << QColor(0xC0, 0xFF, 0xFF);
    QTest::newRow("$00E3DFDF") << quint32(0x00E3DFDF) << QColor(0xDF, 0xDF, 0xE3);
    QTest::newRow("$808080") << quint32(0x808080) << QColor(128, 128, 128);
    QTest::newRow("clRed") << ui::clRed << QColor(255, 0, 0);
    QTest::newRow("clBlue") << ui::clBlue << QColor(0, 0, 255);
    QTest::newRow("clNavy") << ui::clNavy << QColor(0, 0, 128);
    QTest::newRow("clMoneyGreen") << ui::clMoneyGreen << QColor(0xC0, 0xDC, 0xC0);
    QTest::newRow("clBtnFace") << ui::clBtnFace << QColor(240, 240, 240);
    QTest::newRow("clWindow") << ui::clWindow << QColor(255, 255, 255);
    QTest::newRow("clGrayText") << ui::clGrayText << QColor(109, 109, 109);
    // With the top bit set the value names a system colour. Read as plain bytes it would give red
    // 15 and no green or blue.
    QTest::newRow("older system form of clBtnFace") << quint32(0x8000000F) << QColor(240, 240, 240);
}

void TestSkin::fromBgr()
{
    QFETCH(quint32, value);
    QFETCH(QColor, color);
    QCOMPARE(ui::fromBgr(value), color);
}

void TestSkin::editableAndDisplayOnlyFields()
{
    QLineEdit field;
    ui::setEditable(&field, false);
    QVERIFY(!field.isEnabled());
    // The colour group is named because a disabled widget paints from its Disabled entries, which
    // can differ from the active ones.
    QCOMPARE(field.palette().color(QPalette::Disabled, QPalette::Base), ui::fromBgr(ui::clBtnFace));
    ui::setEditable(&field, true);
    QVERIFY(field.isEnabled());
    QCOMPARE(ui::colorOf(&field), ui::fromBgr(ui::clWindow));
    ui::setColor(&field, ui::fromBgr(0x00FFFFC0));
    QCOMPARE(ui::colorOf(&field), QColor(0xC0, 0xFF, 0xFF));
}

void TestSkin::oneLookForEveryWindow()
{
    ui::applySkin(*qApp);
    QCOMPARE(QApplication::style()->name(), QString("fusion"));
    QWidget window;
    QLineEdit field(&window);
    QCOMPARE(window.palette().color(QPalette::Window), ui::fromBgr(ui::clBtnFace));
    QCOMPARE(field.palette().color(QPalette::Base), ui::fromBgr(ui::clWindow));
    QCOMPARE(field.palette().color(QPalette::Highlight), ui::fromBgr(ui::clHighlight));
    QCOMPARE(field.palette().color(QPalette::Disabled, QPalette::Text), ui::fromBgr(ui::clGrayText));
}

void TestSkin::gradientRunsFromWhiteToBlue()
{
    ui::GradientBackground gradient;
    // With 200 rows the ends of the gradient are rows 0 and 199. The widget is never shown, since
    // grab() renders it anyway.
    gradient.resize(40, 200);
    const QImage image = gradient.grab().toImage();
    QCOMPARE(image.pixelColor(20, 0), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(20, 199), QColor(0, 0, 255));
    for (int y = 1; y < image.height(); ++y) {
        const QColor above = image.pixelColor(20, y - 1);
        const QColor here = image.pixelColor(20, y);
        // From white to blue, red may only fall while blue stays full. Equal neighbours are
        // allowed because rounding can repeat a value.
        QVERIFY(here.red() <= above.red());
        QCOMPARE(here.blue(), 255);
        QCOMPARE(image.pixelColor(0, y), here); // the same across a row
    }
    // An even fade has red at about 255 * 99 / 199 = 127 in row 100. The limits leave room for
    // rounding but reject a gradient that jumps or bends strongly.
    QVERIFY(image.pixelColor(20, 100).red() < 160 && image.pixelColor(20, 100).red() > 96);
}

// The steps a field goes through before it is painted. The data table carries the value as an int,
// and the test casts it back.
enum class State
{
    Editable,
    ReadOnly,
    Disabled,
    ReadOnlyThenEditable,
    ColouredReadOnly
};

void TestSkin::disabledAndReadOnlyFieldsAreGrey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("background");
    const QColor white = ui::fromBgr(ui::clWindow), face = ui::fromBgr(ui::clBtnFace);
    const QColor own = ui::fromBgr(0x00FFFFC0);
    // Three kinds get five rows each and the combo box two, which makes 17 cases.
    for (const char* kind : {"edit", "masked", "spin", "combo"}) {
        const QString k = QLatin1String(kind);
        QTest::addRow("%s editable", kind) << k << int(State::Editable) << white;
        QTest::addRow("%s disabled", kind) << k << int(State::Disabled) << face;
        if (k == QLatin1String("combo"))
            continue; // a combo box has no read-only state
        QTest::addRow("%s read-only", kind) << k << int(State::ReadOnly) << face;
        QTest::addRow("%s read-only, then editable", kind) << k << int(State::ReadOnlyThenEditable) << white;
        QTest::addRow("%s read-only with a colour of its own", kind)
            << k << int(State::ColouredReadOnly) << own;
    }
}

// What the user sees: the middle of the field, where no text is drawn.
void TestSkin::disabledAndReadOnlyFieldsAreGrey()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(QColor, background);
    ui::applySkin(*qApp);
    QWidget window;
    QWidget* field = nullptr;
    // Stays empty for a combo box, and calling an empty std::function throws. The data rows must
    // therefore never pair "combo" with a read-only state.
    std::function<void(bool)> setReadOnly;
    if (kind == QLatin1String("edit") || kind == QLatin1String("masked")) {
        auto* e = kind == QLatin1String("edit") ? new QLineEdit(&window) : new ui::MaskEdit(&window);
        field = e;
        setReadOnly = [e](bool on) { e->setReadOnly(on); };
    } else if (kind == QLatin1String("spin")) {
        auto* e = new QSpinBox(&window);
        // A spin box shows this text in place of its minimum, which is also its starting value, so
        // no digit is drawn. It has to be a blank, because an empty string switches the feature
        // off.
        e->setSpecialValueText(QStringLiteral(" "));
        field = e;
        setReadOnly = [e](bool on) { e->setReadOnly(on); };
    } else {
        auto* e = new QComboBox(&window);
        // An editable combo box contains a line edit and so has a field background to compare.
        // Otherwise the style may draw it like a button.
        e->setEditable(true);
        field = e;
    }
    // Places the sampled point (100, 15) at the centre of the field, away from the frame and from
    // the buttons at the right edge.
    field->setGeometry(0, 0, 200, 30);
    switch (State(state)) {
    case State::Editable:
        break;
    case State::ReadOnly:
        setReadOnly(true);
        break;
    case State::Disabled:
        field->setEnabled(false);
        break;
    case State::ReadOnlyThenEditable:
        // Going there and back shows that the grey of the read-only state is not left behind.
        setReadOnly(true);
        setReadOnly(false);
        break;
    case State::ColouredReadOnly:
        // The colour is set first, so the row shows that becoming read-only does not replace a
        // colour the field already has.
        ui::setColor(field, ui::fromBgr(0x00FFFFC0));
        setReadOnly(true);
        break;
    }
    window.resize(220, 40);
    const QImage image = window.grab().toImage();
    QCOMPARE(image.pixelColor(100, 15), background);

    // A field made display-only and given back stays consistent too.
    if (State(state) == State::Disabled) {
        // Making the field editable may give it a colour of its own. Disabling it directly
        // afterwards must still show the grey and not the white of an editable field.
        ui::setEditable(field, true);
        field->setEnabled(false);
        QCOMPARE(window.grab().toImage().pixelColor(100, 15), background);
    }
}

// A panel that only shows a value has the button face also on a page that is
// lighter than the window (a tab page), so it does not pass for a field.
void TestSkin::valuePanelsLookReadOnlyOnAnyPage()
{
    ui::applySkin(*qApp);
    QTabWidget tabs;
    // Created without a parent: addTab() below hands the page to the tab widget, which deletes it
    // with its children.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    QLabel* panel = ui::valuePanel(page, "n_ref", 120);
    column->addWidget(panel);
    // The stretch takes the spare height, so the panel is not spread over the page.
    column->addStretch();
    tabs.addTab(page, QStringLiteral("Cadastro Complementar"));
    tabs.show();
    // The layout has to have placed the panel before its centre is mapped, or the sample could
    // fall on another part of the page.
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    const QImage shot = tabs.grab().toImage();
    // Converts to the coordinates of the tab widget, because the picture covers all of it,
    // including the tab bar above the page.
    const QPoint centre = panel->mapTo(&tabs, panel->rect().center());
    QCOMPARE(QColor(shot.pixel(centre)), ui::fromBgr(ui::clBtnFace));
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
