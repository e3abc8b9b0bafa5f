#pragma once

// What the report tests share: the work folder and run settings of a test,
// the text preview's caption and file as the user saw them, and the lines of
// a work file.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "app/visual.h"
#include "platform/Clock.h"
#include "platform/report/PreviewWindow.h"
#include "tests/ui/UiTesting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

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
                                      const std::function<void(report::PreviewWindow&)>& read)
{
    bool seen = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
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
        report::setPrintDialogRunner([this, path](QPrinter& printer, QWidget*) {
            ++asked;
            job = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
    }
    ~PrintToPdf() { report::setPrintDialogRunner({}); }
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

} // namespace reporttest
