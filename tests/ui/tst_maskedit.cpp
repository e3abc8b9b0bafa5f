/*
 * Checks a line edit that takes an edit mask: what it holds and shows when empty, how typed and
 * assigned text is fitted to the mask, where the cursor lands on entry, and when the mask is
 * hidden. Most slots come in pairs, where the _data slot fills a table and its partner runs once
 * for each row with a new widget. The mask is set before the text or the keys, since it decides
 * how they are placed. Tests of typing, focus and painting put the edit in a window and activate
 * it before moving the focus.
 */
#include "platform/ui/MaskEdit.h"
#include "tests/ui/UiTesting.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

class TestMaskEdit : public QObject
{
    Q_OBJECT

private slots:
    void emptyText_data();
    void emptyText();
    void typing_data();
    void typing();
    void textRoundTrip_data();
    void textRoundTrip();
    void withoutMaskIsAPlainEdit();
    void enteringAnEmptyFieldStartsAtItsFirstPosition_data();
    void enteringAnEmptyFieldStartsAtItsFirstPosition();
    void emptyCodeShowsBlankOutsideTheField_data();
    void emptyCodeShowsBlankOutsideTheField();
};

void TestMaskEdit::emptyText_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Ten positions: the slashes stay and each unfilled digit is a space, so the text of an empty
    // date is not an empty string.
    QTest::newRow("date") << "99/99/9999;1; "
                          << "  /  /    "
                          << "  /  /    ";
    QTest::newRow("letter supplier code") << ">c-9999;1; "
                                          << " -    "
                                          << " -    ";
    QTest::newRow("digit supplier code") << "999999;1; "
                                         << "      "
                                         << "      ";
    QTest::newRow("document number") << "999999999;0; "
                                     << "         "
                                     << "         ";
    // Without a blank character at the end of the mask the field shows underscores, yet text()
    // still gives spaces. This is the row where the shown text and the returned text differ.
    QTest::newRow("month, default blank") << "99/9999"
                                          << "  /    "
                                          << "__/____";
}

void TestMaskEdit::emptyText()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ui::MaskEdit edit;
    edit.setEditMask(mask);
    QCOMPARE(edit.editMask(), mask);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.displayText(), shown);
    // QLineEdit::text() is not virtual, so a read through the property system could bypass the
    // edit's own version. Code that reads by property name must get the same blanks.
    QCOMPARE(edit.property("text").toString(), text);
}

void TestMaskEdit::typing_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("date, full") << "99/99/9999;1; "
                                << "07112024"
                                << "07/11/2024";
    QTest::newRow("date, day and month") << "99/99/9999;1; "
                                         << "0711"
                                         << "07/11/    ";
    // The typed slashes add no characters of their own, and the year fills from the left: 24, then
    // two blanks.
    QTest::newRow("date, separators typed") << "99/99/9999;1; "
                                            << "07/11/24"
                                            << "07/11/24  ";
    // The refused letter uses up no position, so 0 and 7 end up side by side as the day.
    QTest::newRow("date, letters refused") << "99/99/9999;1; "
                                           << "0a7"
                                           << "07/  /    ";
    // The letter is raised to upper case, the dash is stepped over, and 12 takes the first two of
    // four digit positions, which leaves two blanks at the end.
    QTest::newRow("letter code in upper case") << ">c-9999;1; "
                                               << "a12"
                                               << "A-12  ";
    QTest::newRow("digit code") << "999999;1; "
                                << "12"
                                << "12    ";
    QTest::newRow("digit code, letters refused") << "999999;1; "
                                                 << "1x2"
                                                 << "12    ";
    QTest::newRow("document, literals left out") << "999999999;0; "
                                                 << "123"
                                                 << "123      ";
    QTest::newRow("month") << "99/9999"
                           << "032024"
                           << "03/2024";
    // The C++ literal holds one backslash, which makes the A fixed text. Typing 12 therefore
    // passes over "A-" and fills the two digits.
    QTest::newRow("literal escaped") << "\\A-99;1; "
                                     << "12"
                                     << "A-12";
}

void TestMaskEdit::typing()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QWidget window;
    // The window is the parent and deletes the edit when it goes out of scope.
    auto* edit = new ui::MaskEdit(&window);
    edit->setEditMask(mask);
    QVERIFY(uitest::showActive(window));
    edit->setFocus();
    // Typing starts at the first position whatever the focus change did to the cursor; entry by
    // focus has a test of its own below.
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), text);
}

void TestMaskEdit::textRoundTrip_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("text");
    QTest::newRow("date") << "99/99/9999;1; "
                          << "07/11/2024"
                          << "07/11/2024";
    // Blanks inside the text hold their places, so the year does not slide into the empty month.
    QTest::newRow("date with a gap") << "99/99/9999;1; "
                                     << "07/  /2024"
                                     << "07/  /2024";
    QTest::newRow("blank date") << "99/99/9999;1; "
                                << "  /  /    "
                                << "  /  /    ";
    // Assigned text that ends early is filled up with blanks to the ten positions of the mask.
    QTest::newRow("short date") << "99/99/9999;1; "
                                << "07/11"
                                << "07/11/    ";
    QTest::newRow("letter code") << ">c-9999;1; "
                                 << "A-0012"
                                 << "A-0012";
    // Assigned text follows the same case rule as typed text: b becomes B.
    QTest::newRow("letter code, lower case") << ">c-9999;1; "
                                             << "b-12"
                                             << "B-12  ";
    QTest::newRow("document") << "999999999;0; "
                              << "42"
                              << "42       ";
    QTest::newRow("month with blanks, default blank") << "99/9999"
                                                      << "  /2024"
                                                      << "  /2024";
    QTest::newRow("empty") << "999999;1; "
                           << ""
                           << "      ";
}

void TestMaskEdit::textRoundTrip()
{
    QFETCH(QString, mask);
    QFETCH(QString, set);
    QFETCH(QString, text);
    ui::MaskEdit edit;
    edit.setEditMask(mask);
    edit.setText(set);
    QCOMPARE(edit.text(), text);
    // Changing the mask keeps what fits.
    const QString before = edit.text();
    // The same mask is set once more, so the whole text fits and must return unchanged, blanks
    // included.
    edit.setEditMask(mask);
    QCOMPARE(edit.text(), before);
}

void TestMaskEdit::withoutMaskIsAPlainEdit()
{
    ui::MaskEdit edit;
    QVERIFY(!edit.hasEditMask());
    // With no mask the outer spaces must survive, as nothing trims or pads the text.
    edit.setText(" livre ");
    QCOMPARE(edit.text(), QString(" livre "));
    edit.setEditMask("999;1; ");
    QVERIFY(edit.hasEditMask());
    edit.setEditMask(QString());
    QVERIFY(!edit.hasEditMask());
    // The mask of the underlying QLineEdit has to go as well, or it would go on restricting input
    // after hasEditMask() turned false.
    QVERIFY(edit.inputMask().isEmpty());
}

// The ways in which the focus can reach the field; the test below acts on each in its switch.
enum class Entry
{
    ClickRightOfTheStart,
    Tab,
    Code
};
// Makes the enum known to Qt's meta types, through which the test table stores and fetches its
// values.
Q_DECLARE_METATYPE(Entry)

void TestMaskEdit::enteringAnEmptyFieldStartsAtItsFirstPosition_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // Three ways of entry times two masks give six rows, named for instance "date, click" and
    // "month, tab".
    for (auto [name, entry] : {std::pair{"click", Entry::ClickRightOfTheStart}, std::pair{"tab", Entry::Tab},
                               std::pair{"focus by code", Entry::Code}}) {
        QTest::addRow("date, %s", name) << "99/99/9999;1; " << entry << "10062026"
                                        << "10/06/2026";
        QTest::addRow("month, %s", name) << "99/9999" << entry << "082026"
                                         << "08/2026";
    }
}

// The cursor of an empty masked field starts at its first position however
// the field is entered, so nothing typed is lost.
void TestMaskEdit::enteringAnEmptyFieldStartsAtItsFirstPosition()
{
    QFETCH(QString, mask);
    QFETCH(Entry, entry);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // Created before the masked edit, so it comes first in the tab order and one Tab leads from it
    // to the field.
    auto* before = new QLineEdit(&window);
    auto* edit = new ui::MaskEdit(&window);
    edit->setEditMask(mask);
    edit->setMinimumWidth(200);
    layout->addWidget(before);
    layout->addWidget(edit);
    QVERIFY(uitest::showActive(window));
    // The focus starts outside the field, so each way of entry causes a real focus change.
    before->setFocus();
    switch (entry) {
    case Entry::ClickRightOfTheStart:
        // Eight pixels from the right edge, at x 192 in a field 200 wide: a plain line edit would
        // put the cursor near the end of its text there.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 8, edit->height() / 2));
        break;
    case Entry::Tab:
        QTest::keyClick(before, Qt::Key_Tab);
        break;
    case Entry::Code:
        edit->setFocus();
        break;
    }
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->cursorPosition(), 0);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), text);
}

void TestMaskEdit::emptyCodeShowsBlankOutsideTheField_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("typed"); // set as the field's text
    QTest::addColumn<bool>("blank");    // looks like an empty edit while not focused
    QTest::newRow("empty letter code") << ">c-9999;1; "
                                       << "" << true;
    QTest::newRow("letter code") << ">c-9999;1; "
                                 << "R-0001" << false;
    // Of the four rows, just the empty letter code is to look blank. An empty date keeps its
    // slashes, and an empty month its mask too.
    QTest::newRow("empty date") << "99/99/9999;1; "
                                << "" << false;
    QTest::newRow("empty month") << "99/9999"
                                 << "" << false;
}

// A code field with nothing in it shows nothing, not its mask's "-"; the
// user who enters it sees the mask.
void TestMaskEdit::emptyCodeShowsBlankOutsideTheField()
{
    QFETCH(QString, mask);
    QFETCH(QString, typed);
    QFETCH(bool, blank);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* edit = new ui::MaskEdit(&window);
    auto* empty = new ui::MaskEdit(&window); // no mask, no text: what blank looks like
    edit->setEditMask(mask);
    edit->setText(typed);
    for (QLineEdit* e : {static_cast<QLineEdit*>(edit), static_cast<QLineEdit*>(empty)}) {
        // Both edits get one size, since their images are compared pixel by pixel.
        e->setFixedSize(120, 24);
        layout->addWidget(e);
    }
    layout->addWidget(other);
    QVERIFY(uitest::showActive(window));
    // The focus goes to a third widget, so neither compared edit is drawn with a cursor or focus
    // frame.
    other->setFocus();
    QCOMPARE(edit->showsBlank(), blank);
    // The painting is checked apart from the flag: the images must match for the blank row and
    // differ for the others.
    QCOMPARE(edit->grab().toImage() == empty->grab().toImage(), blank);
    edit->setFocus();
    // Focus ends the blank look even though the field is still empty.
    QVERIFY(!edit->showsBlank());
    QVERIFY(edit->grab().toImage() != empty->grab().toImage());
}

// QTEST_MAIN creates the application object that widgets need before the slots run. The moc output
// is included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMaskEdit)
#include "tst_maskedit.moc"
