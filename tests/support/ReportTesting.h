#pragma once

// What the report tests share: the companies, work folder and run settings a
// case starts from, register rows, the text and page-layout previews as the
// user saw them, and the lines of a work file.

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "app/TextReport.h"
#include "app/visual.h"
#include "platform/Clock.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/db/Database.h"
#include "tests/ui/UiTesting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace testing {
class TestDatabase;
}

namespace reporttest {

// Today 15/03/2024, user TESTE, work files in `folder`, printed to `port`.
inline void setUpRun(const QString& folder)
{
    platform::setToday(QDate(2024, 3, 15));
    codigo_usuario = QStringLiteral("TESTE");
    diretorio_trabalho = QString();
    pasta_trabalho = folder;
    dispositivo_impressora = folder + QStringLiteral("/porta");
    QFile::remove(dispositivo_impressora);
    impressao_comprimida = false;
    if (!T_Visualizar)
        criaVisualizar();
}

// A case from an emptied database: company 001, and company 002 named
// `secondCompany` when one is given; 001 current and the run set up in
// `folder`. False when 001 could not be made current.
bool startCase(testing::TestDatabase& tdb, const QString& folder, const QString& secondCompany = {});

// One row of a table given by its columns and texts.
void insert(db::Database& db, const QString& table, const QStringList& columns, const QStringList& values);

// Runs action on the page-layout preview once it is the active modal window.
inline void whenPreview(std::function<void(bands::PreviewWindow*)> action, int attempts = 200)
{
    QTimer::singleShot(0, [action = std::move(action), attempts] {
        if (auto* preview = qobject_cast<bands::PreviewWindow*>(QApplication::activeModalWidget()))
            action(preview);
        else if (attempts > 0)
            whenPreview(action, attempts - 1);
    });
}

// What T_Visualizar showed, when it was shown.
struct Preview
{
    QString caption;
    QString file;
};

// Clicks the button and closes the text preview that it opens; none when no
// preview opened.
inline std::optional<Preview> clickAndClosePreview(QAbstractButton* button)
{
    auto seen = std::make_shared<std::optional<Preview>>();
    auto watching = std::make_shared<bool>(true);
    uitest::whenModal([seen, watching](QWidget* modal) {
        if (!*watching || modal != T_Visualizar)
            return;
        *seen = Preview{T_Visualizar->windowTitle(), T_Visualizar->arquivo->text()};
        T_Visualizar->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    *watching = false;
    return *seen;
}

// Clicks the button and, once the page-layout preview it opens is the modal
// window, waits for its last page, lets `read` look at it and closes it as
// the user does. False when no preview opened.
inline bool clickAndReadLayoutPreview(QAbstractButton* button,
                                      const std::function<void(bands::PreviewWindow&)>& read)
{
    bool seen = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<bands::PreviewWindow*>(QApplication::activeModalWidget());
        if (!preview || seen)
            return;
        seen = true;
        watch.stop();
        if (QTest::qWaitFor([preview] { return preview->layoutFinished(); }))
            read(*preview);
        else
            QTest::qFail("the preview never finished its layout", __FILE__, __LINE__);
        QTest::mouseClick(preview->closePreview, Qt::LeftButton);
    });
    watch.start();
    QTest::mouseClick(button, Qt::LeftButton);
    return seen;
}

// The print dialog answered as a user printing to a PDF file: every print of
// the page layouts while it lives goes to `path`; the real dialog is back when
// it goes.
class PrintToPdf
{
public:
    explicit PrintToPdf(const QString& path)
    {
        bands::setPrintDialogRunner([this, path](QPrinter& printer, QWidget*) {
            ++asked;
            job = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    ~PrintToPdf() { bands::setPrintDialogRunner({}); }
    PrintToPdf(const PrintToPdf&) = delete;
    PrintToPdf& operator=(const PrintToPdf&) = delete;

    int asked = 0;
    QString job; // the print job's name
};

// Counts the times a window is shown.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget* window) { window->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        return false;
    }
};

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of a work file without their CR LF.
inline QByteArrayList fileLines(const QString& path)
{
    QByteArrayList lines = fileBytes(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        else
            line += "<no CR>";
    }
    return lines;
}

// Clicks the menu item; once the form it opens is the active modal window,
// lets `use` work it as the user does and closes it. True when the form's
// global pointed at the form meanwhile.
template <class F> bool runFromMenu(const QString& item, F*& variable, const std::function<void(F&)>& use)
{
    bool variableSet = false;
    uitest::whenModal([&](QWidget* modal) {
        variableSet = modal == variable;
        auto* form = qobject_cast<F*>(modal);
        if (!form || !QTest::qWaitForWindowActive(form))
            return;
        use(*form);
        form->close();
    });
    MenuPrinc->menuItemClick(item);
    return variableSet;
}

} // namespace reporttest
