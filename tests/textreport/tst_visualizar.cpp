#include "app/Pneus.h"
#include "app/TextReport.h"
#include "app/visual.h"
#include "platform/Clock.h"
#include "tests/support/ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>

using ui::DialogKind;

class TestVisualizar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void zoomStopsAtLimitsAndIsKept();
    void showsFileUnderReportCaption();
    void printingFromPreviewClosesIt();
    void failedPrintKeepsPreviewOpen();
    void unreadableFileKeepsPreviousContents();
    void imprimeArquivoCopiesToPort();
    void closingPreviewReactivatesReportForm();

private:
    QString workFile();
    // Shows the preview modally and runs `whileShown` inside it.
    void preview(const QString& file, const QString& caption, const std::function<void()>& whileShown);
    static QByteArray read(const QString& path);
    QTemporaryDir m_dir;
};

QByteArray TestVisualizar::read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestVisualizar::initTestCase()
{
    criaVisualizar();
}

void TestVisualizar::cleanupTestCase()
{
    delete T_Visualizar;
    QVERIFY(!T_Visualizar);
}

void TestVisualizar::init()
{
    platform::setToday(QDate(2024, 3, 15));
    nome_empresa = QStringLiteral("EMPRESA TESTE");
    codigo_usuario = QStringLiteral("ANA");
    pasta_trabalho = m_dir.path();
    linhas_pagina = 56;
    salto_pagina = QString(QChar(12));
    modo_impressao = QStringLiteral("1");
    dispositivo_impressora = m_dir.filePath(QStringLiteral("port"));
    QFile::remove(dispositivo_impressora);
}

QString TestVisualizar::workFile()
{
    TextReport report(1, 80);
    report.setHeader(QStringLiteral("LISTAGEM DE MARCAS"), {QStringLiteral("COD DESCRICAO")});
    report.beginPage();
    report.line(QString::fromUtf8("001 MARCA AÇÃO"));
    report.finish();
    return report.fileName();
}

void TestVisualizar::preview(const QString& file, const QString& caption,
                             const std::function<void()>& whileShown)
{
    bool ran = false;
    QTimer::singleShot(0, T_Visualizar, [&] {
        QVERIFY(QTest::qWaitForWindowActive(T_Visualizar));
        ran = true;
        whileShown();
        if (T_Visualizar->isVisible())
            T_Visualizar->Sair->click();
    });
    Visualizar_Arquivo(file, caption);
    QVERIFY(ran);
    QVERIFY(!T_Visualizar->isVisible());
}

void TestVisualizar::zoomStopsAtLimitsAndIsKept()
{
    const QString file = workFile();
    preview(file, QStringLiteral("Relatório de Marcas"), [] {
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 10);
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(T_Visualizar->menos, Qt::LeftButton);
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 3);
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(T_Visualizar->menos, Qt::LeftButton);
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 2);
        for (int i = 0; i < 30; ++i)
            QTest::mouseClick(T_Visualizar->mais, Qt::LeftButton);
        QCOMPARE(T_Visualizar->Visual->font().pointSize(), 24);
        QTest::mouseClick(T_Visualizar->menos, Qt::LeftButton);
    });
    preview(file, QStringLiteral("Relatório de Marcas"),
            [] { QCOMPARE(T_Visualizar->Visual->font().pointSize(), 23); });
    // Back to the size the other tests expect.
    QFont font = T_Visualizar->Visual->font();
    font.setPointSize(10);
    T_Visualizar->Visual->setFont(font);
}

void TestVisualizar::showsFileUnderReportCaption()
{
    const QString file = workFile();
    preview(file, QStringLiteral("Relatório de Marcas"), [&] {
        QCOMPARE(T_Visualizar->windowTitle(), QStringLiteral("Relatório de Marcas"));
        QCOMPARE(T_Visualizar->arquivo->text(), file);
        const QStringList shown = T_Visualizar->Visual->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), 8);
        QCOMPARE(shown.at(1),
                 QStringLiteral("EMPRESA TESTE") + QString(51, u' ') + QStringLiteral("VELORIM SOFTWARE"));
        QCOMPARE(shown.at(6), QString::fromUtf8("001 MARCA AÇÃO"));
        QCOMPARE(shown.at(7), QString());
        QVERIFY(T_Visualizar->Visual->isReadOnly());
    });
    // A second report in the same window replaces what it showed.
    TextReport other(2, 80);
    other.setHeader(QStringLiteral("LISTAGEM DE TIPOS"), {});
    other.beginPage();
    other.finish();
    preview(other.fileName(), QStringLiteral("Relatório de Tipos"), [] {
        QVERIFY(T_Visualizar->Visual->toPlainText().contains(QStringLiteral("LISTAGEM DE TIPOS")));
        QVERIFY(!T_Visualizar->Visual->toPlainText().contains(QStringLiteral("MARCAS")));
    });
}

void TestVisualizar::printingFromPreviewClosesIt()
{
    const QString file = workFile();
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim de impressão."));
    preview(file, QStringLiteral("Relatório de Marcas"), [] {
        QTest::mouseClick(T_Visualizar->Imprimir, Qt::LeftButton);
        QVERIFY(!T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
    QCOMPARE(read(dispositivo_impressora), read(file));
    QVERIFY(read(file).endsWith("\x0C\r\n"));
}

void TestVisualizar::failedPrintKeepsPreviewOpen()
{
    const QString file = workFile();
    dispositivo_impressora = m_dir.filePath(QStringLiteral("no-folder/port"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Error,
                   QStringLiteral("Não foi possível abrir a impressora %1: No such file or directory")
                       .arg(dispositivo_impressora));
    preview(file, QStringLiteral("Relatório de Marcas"), [] {
        QTest::mouseClick(T_Visualizar->Imprimir, Qt::LeftButton);
        QVERIFY(T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
}

void TestVisualizar::unreadableFileKeepsPreviousContents()
{
    const QString file = workFile();
    const QString missing = m_dir.filePath(QStringLiteral("PNE_ANA.999"));
    testing::ScriptedDialogs dialogs;
    dialogs.expect(
        DialogKind::Error,
        QStringLiteral("Não foi possível ler o arquivo %1: No such file or directory").arg(missing));
    preview(file, QStringLiteral("Relatório de Marcas"), [&] {
        const QString before = T_Visualizar->Visual->toPlainText();
        QVERIFY(before.contains(QStringLiteral("LISTAGEM DE MARCAS")));
        T_Visualizar->arquivo->setText(missing);
        T_Visualizar->FormActivate();
        // Coming back from the error box must not raise it again.
        T_Visualizar->FormActivate();
        QCOMPARE(T_Visualizar->Visual->toPlainText(), before);
        QVERIFY(T_Visualizar->isVisible());
    });
    QVERIFY(dialogs.allShown());
}

void TestVisualizar::imprimeArquivoCopiesToPort()
{
    const QString file = workFile();
    testing::ScriptedDialogs dialogs;
    dialogs.expect(DialogKind::Message, QStringLiteral("Fim de impressão."));
    QVERIFY(Imprime_Arquivo(file, QStringLiteral("Relatório de Marcas")));
    QVERIFY(dialogs.allShown());
    QCOMPARE(read(dispositivo_impressora), read(file));

    QFile::remove(file);
    dialogs.expect(DialogKind::Error,
                   QStringLiteral("Não foi possível ler o arquivo %1: No such file or directory").arg(file));
    QVERIFY(!Imprime_Arquivo(file, QStringLiteral("Relatório de Marcas")));
    QVERIFY(dialogs.allShown());
}

namespace {

// A report form that counts its activations.
class ReportForm : public ui::Form
{
public:
    int activations = 0;

protected:
    void FormActivate() override { ++activations; }
};

} // namespace

void TestVisualizar::closingPreviewReactivatesReportForm()
{
    const QString file = workFile();
    ReportForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const int before = form.activations;
    form.run([&] { preview(file, QStringLiteral("Relatório de Marcas"), [] {}); });
    QCOMPARE(form.activations, before + 1);
}

QTEST_MAIN(TestVisualizar)
#include "tst_visualizar.moc"
