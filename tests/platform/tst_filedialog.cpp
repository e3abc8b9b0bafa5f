/*
 * Shows a real file dialog over a temporary folder and reads its texts and column widths back from
 * the widgets, then checks the starting folder and the file names made from titles. Qt Test runs
 * initTestCase before the other slots, so the Portuguese texts and the redirected HOME are in
 * place for all of them. The dialog test waits for the list to fill before it collects any text,
 * because the rows are among the texts it searches for English words. The folder test changes
 * m_home on disk and expects the answer to follow.
 */
#include "platform/ui/FileDialog.h"
#include "platform/ui/Skin.h"
#include "tests/ui/UiTesting.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// Lets the mode be stored in a QVariant, which is how addColumn and QFETCH carry it from a data
// row to the test.
Q_DECLARE_METATYPE(QFileDialog::AcceptMode)

namespace {

// Words of the English dialog, and the months' English abbreviations.
const QRegularExpression kEnglish(QStringLiteral(
    "\\b(Folder|File|Files|Look in|Save|Open|Cancel|Name|Size|Type|Kind|Date Modified|Computer|Back|Forward|"
    "Parent Directory|Create New Folder|List View|Detail View|Rename|Delete|Show hidden|New Folder|Directory|"
    "KiB|MiB|Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b"));

// Every text the dialog shows or may show: captions, buttons, hints, menu
// items, choices, headings and the rows of the list.
QStringList textsOf(QFileDialog& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Hidden widgets are skipped, so the dialog must be on screen before this is called;
        // otherwise little more than the window title and the actions comes back.
        if (!w->isVisible())
            continue;
        texts << w->toolTip();
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        // All the items count, not just the current one, since the closed list can be opened by
        // the user.
        if (auto* choice = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < choice->count(); ++i)
                texts << choice->itemText(i);
        }
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* model = view->model();
            // Counts and cells are taken under the view's root index, which is the folder on
            // display; the model's own top level would give other rows.
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                texts << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
                    texts << model->index(r, c, view->rootIndex()).data().toString();
            }
        }
    }
    // Actions are no widgets, so the visibility check above misses them. Taking them from the
    // dialog covers menus that have not been opened.
    for (const QAction* action : dialog.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    texts.removeAll(QString());
    return texts;
}

// The row of the list that shows `name`, column by column.
QStringList rowOf(QTreeView* list, const QString& name)
{
    // Reads through the view's own model, so the strings are the ones on display. An empty result
    // means the name isn't listed, or not yet, which lets callers poll with it.
    QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        if (model->index(r, 0, list->rootIndex()).data().toString() != name)
            continue;
        QStringList row;
        for (int c = 0; c < model->columnCount(list->rootIndex()); ++c)
            row << model->index(r, c, list->rootIndex()).data().toString();
        return row;
    }
    return {};
}

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void portugueseThroughout_data();
    void portugueseThroughout();
    void startsInTheDocumentsFolder();
    void fileNameForATitle_data();
    void fileNameForATitle();

private:
    // Stands in for the user's home folder; the directory is deleted with the test object, after
    // the last slot.
    QTemporaryDir m_home;
};

void TestFileDialog::initTestCase()
{
    // As the program starts: Qt's Portuguese texts.
    QVERIFY2(ui::installTranslations(*QCoreApplication::instance()),
             "Qt's Portuguese translation is installed");
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // With this variable unset, the XDG rules fall back to .config under HOME, so settings of the
    // account running the test can't name another documents folder.
    qunsetenv("XDG_CONFIG_HOME");
}

void TestFileDialog::portugueseThroughout_data()
{
    QTest::addColumn<QFileDialog::AcceptMode>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("accept");
    // The ampersand marks the keyboard shortcut and is part of the button's text, so the expected
    // value has to carry it.
    QTest::newRow("Salvar PDF") << QFileDialog::AcceptSave << "Salvar PDF"
                                << "Arquivos PDF (*.pdf)"
                                << "&Salvar";
    QTest::newRow("Carregar Gráfico") << QFileDialog::AcceptOpen << "Abrir"
                                      << "Arquivo para Grafico (GRA_*.*)"
                                      << "&Abrir";
}

// The dialog, its list of files and the menu of the list in Portuguese;
// sizes, kinds and dates as the program writes them; every heading and every
// value of the list whole in its column.
void TestFileDialog::portugueseThroughout()
{
    QFETCH(QFileDialog::AcceptMode, mode);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, accept);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("pasta")));
    // One file for each filter: GRA_*.* lets the first through and *.pdf the second. The folder
    // made above gives a row of the folder kind.
    const QString files[] = {QStringLiteral("GRA_ADMIN.001"), QStringLiteral("relatorio.pdf")};
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 1234 bytes come to 1.2 KB, as 1234 / 1024 is about 1.205.
        file.write(QByteArray(1234, 'x'));
        // The bytes must reach the disk before the time is set. Left in the buffer, they would be
        // written on close and move the modification time to now.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime(QDate(2025, 12, 16), QTime(10, 30)),
                                 QFileDevice::FileModificationTime));
    }
    QWidget owner;
    QVERIFY(uitest::showActive(owner));
    ui::FileDialog dialog(&owner, caption, folder.path(), filter, mode);
    dialog.show();
    // This is the object name Qt gives the detail list of its own dialog; a platform dialog would
    // have no such child.
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(list);
    // The folder is read in the background, so rows turn up some time after show(). Both rows are
    // awaited before anything is compared.
    QTRY_VERIFY(!rowOf(list, QStringLiteral("pasta")).isEmpty());
    const QString shown = mode == QFileDialog::AcceptSave ? QStringLiteral("relatorio.pdf") : files[0];
    QTRY_VERIFY(!rowOf(list, shown).isEmpty());

    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog.viewMode(), QFileDialog::Detail);
    QCOMPARE(rowOf(list, shown), QStringList({shown, QStringLiteral("1.2 KB"),
                                              mode == QFileDialog::AcceptSave ? "Arquivo PDF" : "Arquivo 001",
                                              QStringLiteral("16/12/2025 10:30")}));
    // value(2) gives an empty string for a missing row, so the comparison fails instead of reading
    // out of range.
    QCOMPARE(rowOf(list, QStringLiteral("pasta")).value(2), QStringLiteral("Pasta"));
    const QStringList texts = textsOf(dialog);
    // The pattern matches whole words with their case: "Mar" alone is caught, "Marcar" isn't.
    for (const QString& text : texts)
        QVERIFY2(!kEnglish.match(text).hasMatch(), qPrintable(text));
    QVERIFY2(texts.contains(accept), qPrintable(texts.join(QStringLiteral(" | "))));
    QVERIFY(texts.contains(QStringLiteral("Cancelar")));
    QVERIFY(texts.contains(QStringLiteral("Data de modificação")));
    QVERIFY(texts.contains(filter));

    // Nothing cut: the headings, and the widest values of each column.
    QHeaderView* header = list->header();
    // Column 0 holds file names of any length, so only its heading has to fit; the other columns
    // must also hold their widest value. The cast is needed because QTreeView makes
    // sizeHintForColumn protected.
    for (int column = 0; column < header->count(); ++column) {
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(header->model()->headerData(column, Qt::Horizontal).toString()));
        QVERIFY2(list->columnWidth(column) >=
                         static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column) ||
                     column == 0,
                 qPrintable(QString::number(column)));
    }
    // The places beside the list whole.
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QVERIFY(places);
    QVERIFY(places->viewport()->width() >= static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0));
    // The four columns fit beside them.
    int columns = 0;
    // If the widths add up to more than the viewport, the list has to scroll sideways and a column
    // is partly hidden.
    for (int column = 0; column < header->count(); ++column)
        columns += header->sectionSize(column);
    QVERIFY2(list->viewport()->width() >= columns,
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(columns)));
}

// The user's documents folder, or the home folder while there is none.
void TestFileDialog::startsInTheDocumentsFolder()
{
    QDir(m_home.path()).rmdir(QStringLiteral("Documents"));
    QCOMPARE(ui::documentsFolder(), m_home.path());
    // Created between the two calls, so the second answer must come from the disk as it is now,
    // not from a remembered result.
    QVERIFY(QDir(m_home.path()).mkdir(QStringLiteral("Documents")));
    QCOMPARE(ui::documentsFolder(), QDir(m_home.path()).filePath(QStringLiteral("Documents")));
}

void TestFileDialog::fileNameForATitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Cadastro de Pneus"
                           << "Cadastro de Pneus";
    QTest::newRow("accents kept") << "Histórico Individual"
                                  << "Histórico Individual";
    // Each forbidden character becomes one underscore and none are merged: in "C:\x" the colon and
    // the backslash give "C__x".
    QTest::newRow("folders and drive") << "Saída p/ Reformador: C:\\x"
                                       << "Saída p_ Reformador_ C__x";
    QTest::newRow("wildcards and quotes") << "a*b?\"c\"<d>|e"
                                          << "a_b__c__d__e";
    QTest::newRow("blanks around") << "  Compras  "
                                   << "Compras";
    // Blanks are trimmed from both ends; when that leaves nothing, a fixed name is used so that
    // the file name is never empty here.
    QTest::newRow("nothing left") << "   "
                                  << "relatorio";
}

void TestFileDialog::fileNameForATitle()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(ui::fileNameFor(title), name);
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
