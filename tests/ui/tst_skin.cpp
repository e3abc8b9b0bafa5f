#include "platform/ui/Colors.h"
#include "platform/ui/Skin.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

class TestSkin : public QObject
{
    Q_OBJECT

private slots:
    void fromBgr_data();
    void fromBgr();
    void editableAndDisplayOnlyFields();
    void oneLookForEveryWindow();
    void gradientRunsFromWhiteToBlue();
};

void TestSkin::fromBgr_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");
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
    gradient.resize(40, 200);
    const QImage image = gradient.grab().toImage();
    QCOMPARE(image.pixelColor(20, 0), QColor(255, 255, 255));
    QCOMPARE(image.pixelColor(20, 199), QColor(0, 0, 255));
    for (int y = 1; y < image.height(); ++y) {
        const QColor above = image.pixelColor(20, y - 1);
        const QColor here = image.pixelColor(20, y);
        QVERIFY(here.red() <= above.red());
        QCOMPARE(here.blue(), 255);
        QCOMPARE(image.pixelColor(0, y), here); // the same across a row
    }
    QVERIFY(image.pixelColor(20, 100).red() < 160 && image.pixelColor(20, 100).red() > 96);
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
