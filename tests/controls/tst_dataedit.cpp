/*
 * Checks a date field that is typed under a mask with slashes: which keys it takes, how a partly
 * typed date is completed on leaving, and what happens to a text that is no date. Accepted text
 * goes on to the form's exit handler; refused text brings a message and a beep, blanks the field
 * and keeps the focus. Today is set once for the whole run because completion depends on it, while
 * the dialog responder is renewed around each test. A message must be announced to the responder
 * before the action that raises it.
 */
#include "controls/Data.h"
#include "platform/Clock.h"
#include "tests/controls/ControlForm.h"

#include <QTest>

using ui::DialogKind;

namespace {
const QString blank = TDataEdit::blankText;
const QString refused = QStringLiteral("Data informada, incoerente...");
} // namespace

class TestDataEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsBlankUnderItsMask();
    void keyFilter_data();
    void keyFilter();
    void exit_data();
    void exit();
    void typedSignIsNoDate_data();
    void typedSignIsNoDate();
    void partsAreDigitsOnly_data();
    void partsAreDigitsOnly();
    void refusedDateCanBeLeftEmptyAfterwards();
    void keepsItsWidthWhileTypedIn();
    void dateRoundTrip();
    void readBound_data();
    void readBound();

private:
    std::unique_ptr<CountingDialogs> dialogs;
};

void TestDataEdit::initTestCase()
{
    // Runs once before the tests. Rows such as "07/  /    " becoming 07/03/2024 hold only with
    // this day; the real date would change them from month to month.
    platform::setToday(QDate(2024, 3, 15));
}

void TestDataEdit::init()
{
    dialogs = std::make_unique<CountingDialogs>();
}

void TestDataEdit::cleanup()
{
    // The result is taken first and checked last, since a failing QVERIFY leaves the function
    // before the responder could be destroyed.
    const bool allShown = dialogs->allShown();
    dialogs.reset();
    QVERIFY(allShown);
}

void TestDataEdit::startsBlankUnderItsMask()
{
    TDataEdit edit;
    QCOMPARE(edit.editMask(), QString("99/99/9999;1; "));
    QCOMPARE(edit.maxLength(), 10);
    QCOMPARE(edit.tag(), 0);
    QCOMPARE(edit.text(), blank);
    QVERIFY(edit.isBlank());
    QVERIFY(!edit.date().isValid());
}

void TestDataEdit::keyFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits fill the positions") << "07112024"
                                               << "07/11/2024";
    // The digits 0, 7, 1 and 1 fill day and month, and the year keeps its four blanks. The field
    // is not left here, so the minus is dropped from the text without being judged.
    QTest::newRow("other characters are dropped") << "a0-7/1x1"
                                                  << "07/11/    ";
    QTest::newRow("past the last position") << "0711202499"
                                            << "07/11/2024";
}

void TestDataEdit::keyFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    ControlForm<TDataEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setFocus();
    QTest::keyClicks(form.control, typed);
    QCOMPARE(form.control->text(), text);
}

void TestDataEdit::exit_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left"); // empty: refused
    // Today is 15/03/2024.
    QTest::newRow("day only takes month and year") << 1 << "07/  /    "
                                                   << "07/03/2024";
    QTest::newRow("day and month take the year") << 1 << "07/11/    "
                                                 << "07/11/2024";
    QTest::newRow("full date") << 1 << "31/12/2023"
                               << "31/12/2023";
    // A year of one or two digits gets its century: up to 50 it becomes 20xx, from 51 on 19xx, as
    // this row and the next four show.
    QTest::newRow("year 98") << 1 << "07/11/98  "
                             << "07/11/1998";
    QTest::newRow("year 05") << 1 << "07/11/05  "
                             << "07/11/2005";
    QTest::newRow("year 50") << 1 << "01/01/50  "
                             << "01/01/2050";
    QTest::newRow("year 51") << 1 << "01/01/51  "
                             << "01/01/1951";
    QTest::newRow("one-digit year") << 1 << "01/01/7   "
                                    << "01/01/2007";
    QTest::newRow("29 February of a leap year") << 1 << "29/02/24  "
                                                << "29/02/2024";
    QTest::newRow("one-digit day") << 1 << "7 /11/2024"
                                   << "07/11/2024";
    // For a wholly blank field the tag decides: 0 puts today in, 1 leaves the mask blank.
    QTest::newRow("blank, tag 0: today") << 0 << blank << "15/03/2024";
    QTest::newRow("blank, tag 1: stays blank") << 1 << blank << blank;
    QTest::newRow("31 February") << 1 << "31/02/2024"
                                 << "";
    QTest::newRow("29 February of a common year") << 1 << "29/02/23  "
                                                  << "";
    QTest::newRow("day 32") << 0 << "32/  /    "
                            << "";
    // Parts may be missing only from the end: a day alone or a day and month are completed, but a
    // gap before a given part is refused.
    QTest::newRow("month left blank") << 1 << "07/  /2024"
                                      << "";
    QTest::newRow("month only") << 1 << "  /11/    "
                                << "";
    QTest::newRow("day 0") << 1 << "00/11/2024"
                           << "";
    QTest::newRow("month 13") << 1 << "01/13/2024"
                              << "";
    QTest::newRow("three-digit year") << 1 << "01/01/202 "
                                      << "";
    // Four typed digits are taken as they stand: 0024 is not read as the short year 24.
    QTest::newRow("four digits below 100") << 1 << "01/01/0024"
                                           << "";
}

void TestDataEdit::exit()
{
    QFETCH(int, tag);
    QFETCH(QString, text);
    QFETCH(QString, left);
    ControlForm<TDataEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setTag(tag);
    if (left.isEmpty())
        dialogs->expect(DialogKind::Message, refused);
    form.setAndLeave(text);
    QVERIFY(dialogs->allShown());
    if (left.isEmpty()) {
        QCOMPARE(form.control->text(), blank);
        QCOMPARE(dialogs->beeps, 1);
        QCOMPARE(QApplication::focusWidget(), form.control);
        QVERIFY(form.exits.isEmpty());
    } else {
        QCOMPARE(form.control->text(), left);
        QCOMPARE(dialogs->beeps, 0);
        QCOMPARE(QApplication::focusWidget(), form.next);
        QCOMPARE(form.exits, QStringList({left}));
    }
    // The same completion can be called without a field. Its last argument tells whether blank
    // becomes today, as tag 0 does. An empty result means refused, which is not the same as the
    // blank mask that the row with tag 1 expects.
    QCOMPARE(TDataEdit::completed(text, QDate(2024, 3, 15), tag == 0), left);
}

void TestDataEdit::typedSignIsNoDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left"); // empty: refused
    // Today is 15/03/2024. The mask never shows the sign; without it the
    // digits left would read as another date.
    QTest::newRow("every part below zero") << "-1/-1/-1"
                                           << "";
    // With the minus simply dropped, the mask would show 07/11/2024, a valid date, and the wrong
    // key would pass unnoticed.
    QTest::newRow("a day below zero") << "-07112024"
                                      << "";
    QTest::newRow("a month below zero") << "07-112024"
                                        << "";
    QTest::newRow("a year below zero") << "0711-2024"
                                       << "";
    // The field looks blank and has tag 0, so if the sign were forgotten it would take today.
    QTest::newRow("only a sign") << "-"
                                 << "";
    QTest::newRow("slashes typed between the parts") << "07/11/2024"
                                                     << "07/11/2024";
    QTest::newRow("letters are dropped") << "a07x11"
                                         << "07/11/2024";
}

void TestDataEdit::typedSignIsNoDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, left);
    ControlForm<TDataEdit> form;
    QVERIFY(uitest::showActive(form));
    if (left.isEmpty())
        dialogs->expect(DialogKind::Message, refused);
    // The sign has to come as a key: the mask does not show it, so the text alone could not tell
    // that it was typed.
    form.typeAndLeave(typed);
    QVERIFY(dialogs->allShown());
    if (left.isEmpty()) {
        QCOMPARE(form.control->text(), blank);
        QCOMPARE(QApplication::focusWidget(), form.control);
        QVERIFY(form.exits.isEmpty());
        // Typed again without the sign, the date is taken.
        QTest::keyClicks(form.control, "01022024");
        QTest::keyClick(form.control, Qt::Key_Tab);
        // The refused attempt leaves nothing behind, neither the sign nor an entry in exits.
        QCOMPARE(form.exits, QStringList({"01/02/2024"}));
    } else {
        QCOMPARE(form.exits, QStringList({left}));
    }
}

// Each part of the text is read as digits alone: a sign in it is no day,
// month or year.
void TestDataEdit::partsAreDigitsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("every part below zero") << "-1/-1/-1  ";
    QTest::newRow("a two-digit year below zero") << "01/01/-1  ";
    QTest::newRow("a day with a plus sign") << "+1/01/2024";
    QTest::newRow("a month with a plus sign") << "01/+1/2024";
}

void TestDataEdit::partsAreDigitsOnly()
{
    QFETCH(QString, text);
    // Goes straight to completed, because the field's key filter would not let a sign into the
    // text. A parser of signed numbers would read "+1" as 1 and accept 1 January.
    QCOMPARE(TDataEdit::completed(text, QDate(2024, 3, 15), false), QString());
}

void TestDataEdit::refusedDateCanBeLeftEmptyAfterwards()
{
    ControlForm<TDataEdit> form;
    QVERIFY(uitest::showActive(form));
    dialogs->expect(DialogKind::Message, refused);
    // Gives 31/02 with the year completed, which is no day, so the field is blanked and keeps the
    // focus. Its tag is 0, therefore the second Tab finds it blank and fills in today.
    form.typeAndLeave("3102");
    QCOMPARE(QApplication::focusWidget(), form.control);
    QVERIFY(form.control->font().bold());
    QTest::keyClick(form.control, Qt::Key_Tab);
    QCOMPARE(form.control->text(), QString("15/03/2024"));
    QCOMPARE(form.exits, QStringList({"15/03/2024"}));
    QCOMPARE(QApplication::focusWidget(), form.next);
}

// The bold font of the field being typed in must not widen it: in a grid of
// fields the columns would jump as the focus passes.
void TestDataEdit::keepsItsWidthWhileTypedIn()
{
    ControlForm<TDataEdit> form;
    QVERIFY(uitest::showActive(form));
    // The field comes first in the tab order, so showing the form may already focus it; the plain
    // size must be measured without the focus.
    form.next->setFocus();
    QVERIFY(!form.control->font().bold());
    const QSize plain = form.control->sizeHint();
    form.control->setFocus();
    QVERIFY(form.control->font().bold());
    QCOMPARE(form.control->sizeHint(), plain);
    QTest::keyClicks(form.control, "01022024");
    QTest::keyClick(form.control, Qt::Key_Tab);
    QVERIFY(!form.control->font().bold());
    QCOMPARE(form.control->sizeHint(), plain);
}

void TestDataEdit::dateRoundTrip()
{
    TDataEdit edit;
    edit.setDate(QDate(2024, 2, 29));
    QCOMPARE(edit.text(), QString("29/02/2024"));
    QCOMPARE(edit.date(), QDate(2024, 2, 29));
    edit.setDate(QDate());
    QCOMPARE(edit.text(), blank);
    edit.setText("07/11/2024");
    // The day comes first: 07/11 is 7 November.
    QCOMPARE(edit.date(), QDate(2024, 11, 7));
}

void TestDataEdit::readBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QDate>("date");
    // Blank counts as read: the caller gets an invalid date, meaning no limit on that side.
    QTest::newRow("blank: an open bound") << blank << true << QDate();
    QTest::newRow("a date") << "29/02/2024" << true << QDate(2024, 2, 29);
    QTest::newRow("no such day") << "30/02/2024" << false << QDate();
}

// A report's period bound is read as the field stands at the click; a text
// that is no date is refused by the field itself.
void TestDataEdit::readBound()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(QDate, date);
    ControlForm<TDataEdit> form;
    QVERIFY(uitest::showActive(form));
    form.control->setTag(1);
    form.control->setText(text);
    if (!read)
        dialogs->expect(DialogKind::Message, refused);
    // A date that no row expects: the blank row passes only if readBound overwrites it with an
    // invalid one.
    QDate got(1999, 1, 1);
    QCOMPARE(form.control->readBound(got), read);
    QVERIFY(dialogs->allShown());
    if (read)
        QCOMPARE(got, date);
    else
        QCOMPARE(form.control->text(), blank);
}

QTEST_MAIN(TestDataEdit)
#include "tst_dataedit.moc"
