/*
 * Checks a text field and a whole-number field: which keys they take, how the text is normalised
 * on leaving, and what the form's exit handler then sees. A key passes the field's own filter
 * first and then the key handler, which may change or drop it. A text put in with setText does not
 * pass the filter, so the exit tests set their text while the filter tests type it. The responder
 * in dialogs is renewed around each test and counts the beeps.
 */
#include "controls/CharEdit.h"
#include "controls/Inteiro.h"
#include "tests/controls/ControlForm.h"

#include <QPushButton>
#include <QTest>

// The characters a form's key handler saw, a refused one shown as "~".
static QString seen(const QList<QChar>& keys)
{
    // A null character would be hard to read in a failure message, so it gets a visible sign.
    QString s;
    for (const QChar c : keys)
        s += c.isNull() ? QChar(u'~') : c;
    return s;
}

class TestTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textKeyFilter_data();
    void textKeyFilter();
    void maxLengthLimitsTyping();
    void keyHandlerCanChangeTheKey();
    void textExit_data();
    void textExit();
    void boldOnlyWhileFocused();
    void wholeTextSelectedOnEntry_data();
    void wholeTextSelectedOnEntry();
    void intKeyFilter();
    void intExit_data();
    void intExit();
    void intValueAndFormatShowOnlyWhenChanged();
    void creditsBoxOpensAndClosesOnAClick();

private:
    std::unique_ptr<CountingDialogs> dialogs;
};

void TestTextEdit::init()
{
    dialogs = std::make_unique<CountingDialogs>();
}

void TestTextEdit::cleanup()
{
    // Read first and checked last: a failing QVERIFY returns at once and would leave the responder
    // alive.
    const bool allShown = dialogs->allShown();
    dialogs.reset();
    QVERIFY(allShown);
}

void TestTextEdit::textKeyFilter_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("handlerSaw");
    // The tag chooses the filter. With 0 the seven keys leave three digits, yet the handler is
    // called seven times.
    QTest::newRow("tag 0: digits only") << 0 << "a1-2 3."
                                        << "123"
                                        << "~1~2~3~";
    QTest::newRow("tag 1: any character") << 1 << "a1-2 b"
                                          << "a1-2 b"
                                          << "a1-2 b";
    QTest::newRow("tag -1: any character") << -1 << "x-9"
                                           << "x-9"
                                           << "x-9";
}

void TestTextEdit::textKeyFilter()
{
    QFETCH(int, tag);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QString, handlerSaw);
    ControlForm<TTextEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setTag(tag);
    QList<QChar> keys;
    form.control->setKeyPressHandler([&keys](QChar& key) { keys << key; });
    form.control->setFocus();
    QTest::keyClicks(form.control, typed);
    QCOMPARE(form.control->text(), text);
    QCOMPARE(seen(keys), handlerSaw);
    // Backspace always passes.
    QTest::keyClick(form.control, Qt::Key_Backspace);
    QCOMPARE(form.control->text(), text.chopped(1));
}

void TestTextEdit::maxLengthLimitsTyping()
{
    ControlForm<TTextEdit> form;
    QVERIFY(uitest::showActive(form));
    // 0 means no limit here, and all forty characters stay; a plain QLineEdit with maximum length
    // 0 would take none.
    QCOMPARE(form.control->maxLength(), 0);
    form.control->setFocus();
    QTest::keyClicks(form.control, QString(40, QChar(u'1')));
    QCOMPARE(form.control->text().size(), 40);
    form.control->setMaxLength(3);
    form.control->clear();
    QTest::keyClicks(form.control, "12345");
    QCOMPARE(form.control->text(), QString("123"));
}

void TestTextEdit::keyHandlerCanChangeTheKey()
{
    ControlForm<TTextEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setTag(1);
    // The key is passed by reference and used as the handler leaves it: x becomes null and is not
    // inserted, the others go in as capitals.
    form.control->setKeyPressHandler([](QChar& key) { key = key == u'x' ? QChar() : key.toUpper(); });
    form.control->setFocus();
    QTest::keyClicks(form.control, "axb");
    QCOMPARE(form.control->text(), QString("AB"));
}

void TestTextEdit::textExit_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    // On leaving, the text is trimmed and then filled with zeros up to the maximum length: on the
    // left for tags 0 and 1, on the right for -1.
    QTest::newRow("brand code") << 3 << 0 << "7"
                                << "007";
    // Trimming has to come first: the six characters with their blanks would leave room for one
    // zero instead of four.
    QTest::newRow("fire number with letters") << 7 << 1 << "  A12 "
                                              << "0000A12";
    QTest::newRow("case kept") << 7 << 1 << "a1"
                               << "00000a1";
    QTest::newRow("zeros on the right") << 4 << -1 << "12"
                                        << "1200";
    // Nothing typed is not a code of zeros, so an empty field is not filled.
    QTest::newRow("empty stays empty") << 3 << 0 << ""
                                       << "";
    QTest::newRow("blanks only become empty") << 5 << 1 << "   "
                                              << "";
    QTest::newRow("no limit: trimmed only") << 0 << 1 << " ab "
                                            << "ab";
    QTest::newRow("inner blanks stay") << 7 << 1 << "a b"
                                       << "0000a b";
    QTest::newRow("control characters go") << 3 << 0 << "\t5\r"
                                           << "005";
    QTest::newRow("full width unchanged") << 3 << 1 << "abc"
                                          << "abc";
}

void TestTextEdit::textExit()
{
    QFETCH(int, maxLength);
    QFETCH(int, tag);
    QFETCH(QString, text);
    QFETCH(QString, left);
    ControlForm<TTextEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setMaxLength(maxLength);
    form.control->setTag(tag);
    form.setAndLeave(text);
    QCOMPARE(form.control->text(), left);
    // The form's handler sees the normalised text, also when it is empty.
    QCOMPARE(form.exits, QStringList({left}));
}

void TestTextEdit::boldOnlyWhileFocused()
{
    ControlForm<TTextEdit> form;
    QFont designed = form.control->font();
    // Both traits are there to be overruled: the field sets its own weight by focus and drops the
    // italic, so even the designed bold is gone once the field is left.
    designed.setBold(true);
    designed.setItalic(true);
    form.control->setFont(designed);
    QVERIFY(uitest::showActive(form));
    form.control->setFocus();
    QVERIFY(form.control->font().bold());
    QVERIFY(!form.control->font().italic());
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(!form.control->font().bold());
    QVERIFY(!form.control->font().italic());
    form.control->setFocus();
    QVERIFY(form.control->font().bold());
}

void TestTextEdit::wholeTextSelectedOnEntry_data()
{
    QTest::addColumn<bool>("byTab");
    QTest::newRow("by code") << false;
    QTest::newRow("by back tab") << true;
}

void TestTextEdit::wholeTextSelectedOnEntry()
{
    QFETCH(bool, byTab);
    ControlForm<TTextEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setText("123");
    // The focus must come from elsewhere, or setFocus would change nothing and there would be no
    // entry to test.
    form.next->setFocus();
    if (byTab)
        QTest::keyClick(form.next, Qt::Key_Backtab);
    else
        form.control->setFocus();
    QCOMPARE(QApplication::focusWidget(), form.control);
    QCOMPARE(form.control->selectedText(), QString("123"));
    QTest::keyClicks(form.control, "9");
    QCOMPARE(form.control->text(), QString("9"));
}

void TestTextEdit::intKeyFilter()
{
    ControlForm<TIntEdit> form;
    QVERIFY(uitest::showActive(form));
    QCOMPARE(form.control->text(), QString("0"));
    form.control->setTag(1); // the tag does not matter
    form.control->setFocus();
    QTest::keyClicks(form.control, "-1a2.5 x");
    // Minus and digits pass and the point is dropped, so a typed 2.5 becomes 25. The 0 shown at
    // first is selected on entry and replaced.
    QCOMPARE(form.control->text(), QString("-125"));
}

void TestTextEdit::intExit_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::newRow("negative") << 0 << "-5" << -5 << "-5" << 0;
    QTest::newRow("leading zeros") << 0 << "007" << 7 << "7" << 0;
    // A comma counts as a thousands separator and is ignored, but a point makes the text no
    // integer.
    QTest::newRow("separators dropped") << 0 << "1,234" << 1234 << "1234" << 0;
    QTest::newRow("decimal refused") << 3 << "1.5" << 3 << "3" << 1;
    QTest::newRow("double minus refused") << 3 << "--3" << 3 << "3" << 1;
    // The currency field takes a minus behind the digits; this one does not.
    QTest::newRow("minus behind refused") << 3 << "5-" << 3 << "3" << 1;
    QTest::newRow("emptied refused") << 3 << "" << 3 << "3" << 1;
    // One above the largest int, 2147483647.
    QTest::newRow("out of range refused") << 3 << "2147483648" << 3 << "3" << 1;
    QTest::newRow("lowest integer") << 0 << "-2147483648" << int(-2147483648LL) << "-2147483648" << 0;
}

void TestTextEdit::intExit()
{
    QFETCH(int, previous);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    ControlForm<TIntEdit> form;
    QVERIFY(uitest::showActive(form));
    // A refused text falls back to this value, so those rows use 3 and not the initial 0.
    form.control->setValue(previous);
    form.setAndLeave(text);
    QCOMPARE(form.control->value(), value);
    QCOMPARE(form.control->text(), shown);
    QCOMPARE(dialogs->beeps, beeps);
    // The form's exit runs also after a refusal, with the value shown.
    QCOMPARE(form.exits, QStringList({shown}));
    QVERIFY(dialogs->shown().isEmpty());
}

void TestTextEdit::intValueAndFormatShowOnlyWhenChanged()
{
    TIntEdit edit;
    QCOMPARE(edit.displayFormat(), QString("0"));
    edit.setValue(12);
    QCOMPARE(edit.text(), QString("12"));
    // A marker that shows whether the text is redrawn: an equal value or format leaves it, a new
    // format redraws from the stored 12.
    edit.setText("typed");
    edit.setValue(12);
    QCOMPARE(edit.text(), QString("typed"));
    edit.setDisplayFormat("0");
    QCOMPARE(edit.text(), QString("typed"));
    edit.setDisplayFormat("#,##0");
    QCOMPARE(edit.text(), QString("12"));
    edit.setValue(-1234);
    // The new format makes the field redraw but adds no separator: -1234 is shown without a comma.
    QCOMPARE(edit.text(), QString("-1234"));
}

void TestTextEdit::creditsBoxOpensAndClosesOnAClick()
{
    ControlForm<TTextEdit> form;
    QVERIFY(uitest::showActive(form));
    QString opened;
    bool closed = false;
    // Set up before the keys are sent: the box is modal, so keyClicks does not return until
    // something closes it, and this callback does so by clicking.
    uitest::whenModal([&](QWidget* box) {
        opened = box->objectName();
        QTest::mouseClick(box, Qt::LeftButton);
        closed = !box->isVisible();
    });
    form.control->setFocus();
    QTest::keyClicks(form.control, "1zqx");
    QCOMPARE(opened, QString("creditos"));
    QVERIFY(closed);
    // The letters open the box although the digits-only filter of tag 0 keeps them out of the
    // text, so only the 1 stays.
    QCOMPARE(form.control->text(), QString("1"));
}

QTEST_MAIN(TestTextEdit)
#include "tst_textedit.moc"
