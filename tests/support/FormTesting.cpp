/*
 * Drives the program's windows as a user would and measures whether their layout holds. The first
 * functions type, click and start or stop the program. layoutFaults and lookupFaults walk the
 * visible controls of a window and return one line of text per fault, so an empty list means none
 * was found. They share the helpers that tell a control from a container or a toolkit part, and
 * map positions into window coordinates, so that controls with different parents can be compared.
 */
#include "tests/support/FormTesting.h"

#include "main/Forms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>

namespace testing {

// In a line edit the old text is selected, so the first key replaces it. ClearFirst deletes it
// beforehand, which matters when keys is empty: otherwise the old text would stay. Return then
// ends the entry.
void enter(QWidget* control, const QString& keys, Typing how)
{
    control->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->selectAll();
        if (how == Typing::ClearFirst)
            QTest::keyClick(control, Qt::Key_Delete);
    }
    QTest::keyClicks(control, keys);
    QTest::keyClick(control, Qt::Key_Return);
}

bool ProgramFixture::start(const QList<ResidentForm>& forms)
{
    // The menu holds the report items as the program's top level hands them in.
    registerReports();
    // Lives until startProgram has returned, so it covers the whole start and nothing after it.
    ScriptedDialogs quiet;
    return startProgram(tdb.writeProgramConfig(m_dir.path()), forms);
}

void ProgramFixture::stop()
{
    endProgram();
}

void clickBox(QAbstractButton* box)
{
    // A check box reacts on its indicator and label, not on the empty space beyond them, where the
    // centre of a wide box may fall. Six pixels from the left edge meets the indicator.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void doubleClickRow(QAbstractItemView* grid, int row)
{
    // The field left may send the focus elsewhere first, as it does when the
    // user clicks the grid; the second click then reaches it.
    for (int i = 0; i < 2 && QApplication::focusWidget() != grid; ++i)
        grid->setFocus();
    // visualRect answers in viewport coordinates, which is why the clicks go to the viewport and
    // not to the grid. The row must be scrolled into view.
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

namespace {

// A part the toolkit builds inside a compound control (a grid's scroll bars,
// a combo box's edit) is that control's own business.
bool insideCompound(QWidget* w, QWidget* window)
{
    // The walk starts at the parent, so a grid or combo box itself still counts as a control.
    // Whatever sits inside a scroll area is left out as well.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) ||
            qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p))
            return true;
    }
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// Containers such as group boxes and plain widgets are not listed, so lying behind their own
// contents is no overlap.
bool isControl(QWidget* w)
{
    return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QAbstractScrollArea*>(w);
}

// Falls back from the object name to the quoted text, then to the class name, so that a fault can
// be traced to its control.
QString nameOf(QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto* label = qobject_cast<QLabel*>(w))
        return QLatin1Char('"') + label->text() + QLatin1Char('"');
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return QLatin1Char('"') + button->text() + QLatin1Char('"');
    return QString::fromLatin1(w->metaObject()->className());
}

// The part of the window where w can be seen: its own rectangle cut by every
// widget that holds it.
QRect visibleRect(QWidget* w, QWidget* window, QRect* whole)
{
    const QRect own(w->mapTo(window, QPoint(0, 0)), w->size());
    *whole = own;
    QRect seen = own;
    // The window itself is the last widget to cut. In window coordinates, a field from x = 90 with
    // width 40 in a panel 100 wide starting at 0 keeps 10 of its 40 pixels, and so differs from
    // its whole rectangle.
    for (QWidget* p = w->parentWidget(); p; p = p == window ? nullptr : p->parentWidget())
        seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return seen;
}

} // namespace

QStringList layoutFaults(QWidget* window)
{
    QStringList faults;
    QList<QWidget*> controls;
    QList<QRect> rects;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Dialogs and popups are children too, but have a window of their own and are not measured
        // here.
        if (!w->isVisible() || !w->window()->isAncestorOf(w) || w->window() != window || !isControl(w) ||
            insideCompound(w, window))
            continue;
        QRect whole;
        const QRect seen = visibleRect(w, window, &whole);
        if (seen != whole)
            faults << nameOf(w) + QStringLiteral(" is clipped");
        // Labels with word wrap are left out: they break their text into lines instead of needing
        // it all in one.
        const bool hasText =
            (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty() &&
             !qobject_cast<QLabel*>(w)->wordWrap()) ||
            (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QAbstractButton*>(w)->text().isEmpty());
        if (hasText && w->width() < w->minimumSizeHint().width())
            faults << nameOf(w) + QStringLiteral(" cuts its text");
        // A field as wide as its length holds its longest text whole.
        if (auto* field = qobject_cast<QLineEdit*>(w);
            field && field->minimumWidth() == field->maximumWidth()) {
            // The field needs a maxLength of its own: Qt's default of 32767 characters would fit
            // no fixed width.
            for (const QString& text : longestTexts(field->maxLength())) {
                if (cutsText(field, text))
                    faults << nameOf(w) + QStringLiteral(" cuts ") + text;
            }
        }
        if (auto* grid = qobject_cast<QTableView*>(w)) {
            for (const QString& cell : cutCells(grid))
                faults << nameOf(w) + QStringLiteral(" cuts cell ") + cell;
        }
        // Only controls already visited are compared, so each pair is reported once. The whole
        // rectangles are used, so a clipped part still counts as overlapping.
        for (int i = 0; i < controls.size(); ++i) {
            if (controls[i]->isAncestorOf(w) || w->isAncestorOf(controls[i]))
                continue;
            if (whole.intersects(rects[i]))
                faults << nameOf(w) + QStringLiteral(" overlaps ") + nameOf(controls[i]);
        }
        controls << w;
        rects << whole;
    }
    return faults;
}

// Looks at the first `rows` rows at most. Each entry reads "row,column: text", both counted from
// zero. With a style margin of 2 and the grid line shown, the allowance is 2 * 3 + 1 = 7 pixels,
// so a text of 60 needs a column of 67.
QStringList cutCells(const QTableView* grid, int rows)
{
    QStringList cut;
    const QAbstractItemModel* model = grid->model();
    // A cell's text keeps the style's margin at each side and the grid line at the right.
    const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) +
                        (grid->showGrid() ? 1 : 0);
    for (int row = 0; row < std::min(rows, model->rowCount()); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            const QVariant font = index.data(Qt::FontRole);
            // A font the model gives for the cell, a bold one for instance, is wider or narrower
            // than the grid's and has to be the one measured.
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
            if (metrics.horizontalAdvance(text) + margins > grid->columnWidth(column))
                cut << QStringLiteral("%1,%2: %3").arg(row).arg(column).arg(text);
        }
    }
    return cut;
}

bool cutsText(const QLabel* panel, const QString& text)
{
    // A framed label without an indent of its own keeps half an "x" clear of the frame.
    const int indent = panel->indent() >= 0 ? panel->indent()
                       : panel->frameWidth() > 0
                           ? panel->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - panel->margin()
                           : 0;
    // contentsRect already leaves out the frame. With 100 pixels inside it, a margin of 2 and an
    // "x" 7 wide, the indent is 3 - 2 = 1 and the room 100 - 4 - 1 = 95. A margin larger than half
    // an "x" makes the indent negative, which counts as 0.
    const int room = panel->contentsRect().width() - 2 * panel->margin() - std::max(indent, 0);
    return panel->fontMetrics().horizontalAdvance(text) > room;
}

bool cutsText(const QLineEdit* field, const QString& text)
{
    // QLineEdit fills its own style option in a protected method, so the parts the style needs are
    // set here by hand.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    // The field keeps two pixels clear at each side of its text; an entry
    // field shows it in bold while it is typed.
    QFont bold = field->font();
    bold.setBold(true);
    const int shown =
        std::max(field->fontMetrics().horizontalAdvance(text), QFontMetrics(bold).horizontalAdvance(text));
    // With contents 60 pixels wide, a text of 56 still fits and one of 57 is cut.
    return shown > contents.width() - 4;
}

// Length 3 gives "000" and "ABC"; from 27 on the alphabet starts again.
QStringList longestTexts(int length)
{
    QString capitals;
    for (int i = 0; i < length; ++i)
        capitals += QLatin1Char(char('A' + i % 26));
    return {QString(length, QLatin1Char('0')), capitals};
}

// Returns -1 when the control is not on the field's row (centres more than 2 pixels apart) or does
// not start to its right.
int gapAfter(const QWidget* field, const QWidget* control)
{
    const QWidget* window = field->window();
    const QRect left(field->mapTo(window, QPoint(0, 0)), field->size());
    const QRect right(control->mapTo(window, QPoint(0, 0)), control->size());
    if (std::abs(left.center().y() - right.center().y()) > 2 || right.left() <= left.right())
        return -1;
    // QRect::right() is the last pixel inside, hence the 1: a field at x = 10 with width 50 ends
    // at 59, so a button at 62 is 2 pixels away and one at 60 touches it with gap 0.
    return right.left() - left.right() - 1;
}

// `most` is the largest gap allowed, in pixels; a gap of exactly that size passes.
QStringList lookupFaults(QWidget* window, int most)
{
    QStringList faults;
    // Called on the spot: the list is built once and serves both loops below.
    const auto visibleControls = [window] {
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->isVisible() && w->window() == window && isControl(w) && !insideCompound(w, window))
                controls << w;
        }
        return controls;
    }();
    for (QWidget* w : visibleControls) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!button || !ui::isLookupButton(button))
            continue;
        // The field it looks up is the nearest control before it on its row.
        QWidget* field = nullptr;
        int nearest = -1;
        for (QWidget* c : visibleControls) {
            const int gap = c == w ? -1 : gapAfter(c, button);
            // Keeps the smallest gap: of controls 40 and 2 pixels to the left, the one at 2 is
            // taken. While nearest is -1 nothing has been found, so the first match is accepted.
            if (gap >= 0 && (nearest < 0 || gap < nearest)) {
                nearest = gap;
                field = c;
            }
        }
        if (!field)
            faults << nameOf(button) + QStringLiteral(": no field at its left");
        else if (nearest > most)
            faults << nameOf(button) + QStringLiteral(": %1 px after ").arg(nearest) + nameOf(field);
    }
    return faults;
}

} // namespace testing
