#include "tests/support/FormTesting.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>

namespace testing {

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
    ScriptedDialogs quiet;
    return startProgram(tdb.writeProgramConfig(m_dir.path()), forms);
}

void ProgramFixture::stop()
{
    endProgram();
}

void clickBox(QAbstractButton* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void doubleClickRow(QAbstractItemView* grid, int row)
{
    // The field left may send the focus elsewhere first, as it does when the
    // user clicks the grid; the second click then reaches it.
    for (int i = 0; i < 2 && QApplication::focusWidget() != grid; ++i)
        grid->setFocus();
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace testing
