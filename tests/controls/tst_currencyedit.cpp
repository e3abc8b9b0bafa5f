/*
 * Drives a currency field through key events and through its setters, and checks its value, its
 * shown text, the beeps and the form's exit handler. Tests about typing or focus put the field in
 * a ControlForm, because leaving it by Tab needs a second field to go to; the others use a bare
 * field. The responder in dialogs is renewed around each test, so the beeps count from zero.
 */
#include "controls/CurrencyEdit.h"
#include "tests/controls/ControlForm.h"

#include <QTest>

namespace {
db::Fixed fixed(const char* text)
{
    return db::Fixed::parse(QString::fromLatin1(text));
}
} // namespace

class TestCurrencyEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsAtZeroInTheDefaultFormat();
    void keyFilter();
    void exit_data();
    void exit();
    void valueAndFormatShowOnlyWhenChanged();
    void passingThroughKeepsTheShownDecimals_data();
    void passingThroughKeepsTheShownDecimals();

private:
    std::unique_ptr<CountingDialogs> dialogs;
};

void TestCurrencyEdit::init()
{
    dialogs = std::make_unique<CountingDialogs>();
}

void TestCurrencyEdit::cleanup()
{
    const bool allShown = dialogs->allShown();
    // QVERIFY returns from the function when it fails, so the answer is read and the responder
    // destroyed first; otherwise it would live on until the next init.
    dialogs.reset();
    QVERIFY(allShown);
}

void TestCurrencyEdit::startsAtZeroInTheDefaultFormat()
{
    TCurrencyEdit edit;
    QCOMPARE(edit.displayFormat(), QString(",0.00;(,0.00)"));
    QCOMPARE(edit.value(), db::Fixed());
    QCOMPARE(edit.text(), QString("0.00"));
    QVERIFY(edit.alignment() & Qt::AlignRight);
}

void TestCurrencyEdit::keyFilter()
{
    ControlForm<TCurrencyEdit> form;
    QVERIFY(uitest::showActive(form));
    QList<QChar> keys;
    form.control->setKeyPressHandler([&keys](QChar& key) { keys << key; });
    form.control->setFocus();
    QTest::keyClicks(form.control, "1,5a-(");
    QCOMPARE(form.control->text(), QString("1.5-"));
    // The handler runs after the field's own filter: the comma reaches it as a point, and the
    // refused "a" and "(" as null characters. Six keys give six entries but only four characters
    // of text.
    QCOMPARE(keys, QList<QChar>({u'1', u'.', u'5', QChar(), u'-', QChar()}));
}

void TestCurrencyEdit::exit_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<db::Fixed>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    const QString money = ",0.00;(,0.00)";
    const QString km = ",0.0;(,0.0)";
    // The field starts at 7.00.
    QTest::newRow("minus in front") << money << "-12.5" << fixed("-12.5") << "(12.50)" << 0;
    QTest::newRow("minus behind") << money << "12.5-" << fixed("-12.5") << "(12.50)" << 0;
    QTest::newRow("comma typed as point") << money << "1,5" << fixed("1.5") << "1.50" << 0;
    // Only the text is rounded to the format; the value keeps the third decimal.
    QTest::newRow("value keeps its decimals") << money << "1234.567" << fixed("1234.567") << "1,234.57" << 0;
    // Refused text brings one beep and puts the previous 7.00 back.
    QTest::newRow("emptied") << money << "" << fixed("7") << "7.00" << 1;
    QTest::newRow("two points") << money << "1.2.3" << fixed("7") << "7.00" << 1;
    QTest::newRow("point only") << money << "." << fixed("7") << "7.00" << 1;
    QTest::newRow("kilometres") << km << "1234.56" << fixed("1234.56") << "1,234.6" << 0;
    QTest::newRow("tread depth") << ",0.000;(,0.000)"
                                 << "12.3456" << fixed("12.3456") << "12.346" << 0;
    QTest::newRow("read-only audit km") << ",0.0;-,0.0"
                                        << "-1234.5" << fixed("-1234.5") << "-1,234.5" << 0;
    QTest::newRow("blank before positives") << " ,0.0;(,0.0)"
                                            << "1234.5" << fixed("1234.5") << " 1,234.5" << 0;
}

void TestCurrencyEdit::exit()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(db::Fixed, value);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    ControlForm<TCurrencyEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setDisplayFormat(format);
    form.control->setValue(fixed("7"));
    // Showing the form can already focus the field. Going to the next one and clearing exits drops
    // any earlier record, so that the entry below starts with 7 shown.
    form.next->setFocus();
    form.exits.clear();
    form.control->setFocus();
    // Typing replaces the whole text, selected on entry.
    QCOMPARE(form.control->selectedText(), form.control->text());
    // An empty text sends no keys, so Backspace deletes the selection instead.
    if (typed.isEmpty())
        QTest::keyClick(form.control, Qt::Key_Backspace);
    QTest::keyClicks(form.control, typed);
    QTest::keyClick(form.control, Qt::Key_Tab);
    QCOMPARE(form.control->value(), value);
    QCOMPARE(form.control->text(), shown);
    QCOMPARE(dialogs->beeps, beeps);
    // The handler runs once, after the text is normalised, and also when the input was refused.
    QCOMPARE(form.exits, QStringList({shown}));
    QVERIFY(dialogs->shown().isEmpty());
}

void TestCurrencyEdit::valueAndFormatShowOnlyWhenChanged()
{
    TCurrencyEdit edit;
    edit.setValue(fixed("1234.5"));
    QCOMPARE(edit.text(), QString("1,234.50"));
    // The word is a marker that survives until something redraws the text. An equal value or
    // format leaves it alone, while a new format redraws from the stored 1234.5.
    edit.setText("typed");
    edit.setValue(fixed("1234.5"));
    QCOMPARE(edit.text(), QString("typed"));
    edit.setDisplayFormat(",0.00;(,0.00)");
    QCOMPARE(edit.text(), QString("typed"));
    edit.setDisplayFormat(",0.0;(,0.0)");
    QCOMPARE(edit.text(), QString("1,234.5"));
    edit.setValue(fixed("-0.25"));
    // A half is rounded away from zero: 0.25 at one decimal gives 0.3.
    QCOMPARE(edit.text(), QString("(0.3)"));
}

void TestCurrencyEdit::passingThroughKeepsTheShownDecimals_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("editable") << false;
    QTest::newRow("read-only") << true;
}

void TestCurrencyEdit::passingThroughKeepsTheShownDecimals()
{
    QFETCH(bool, readOnly);
    ControlForm<TCurrencyEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setReadOnly(readOnly);
    form.control->setDisplayFormat(",0.0;(,0.0)");
    form.control->setValue(fixed("-1234.56"));
    QCOMPARE(form.control->text(), QString("(1,234.6)"));
    form.control->setFocus();
    QTest::keyClick(form.control, Qt::Key_Tab);
    // The exit reads the text back even though nothing was typed: "(1,234.6)" becomes -1234.6 and
    // the hundredths are gone, in a read-only field too.
    QCOMPARE(form.control->value(), fixed("-1234.6"));
    QCOMPARE(dialogs->beeps, 0);
}

QTEST_MAIN(TestCurrencyEdit)
#include "tst_currencyedit.moc"
