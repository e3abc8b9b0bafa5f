#include "app/MenuPrinc.h"

#include "app/Imagens.h"
#include "app/Pneus.h"
#include "data/Schema.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

TMenuPrinc::TMenuPrinc(const QString& programPath, QWidget* parent)
    : QMainWindow(parent), m_programPath(programPath)
{
    buildWindow();
    FormCreate();
}

TMenuPrinc::~TMenuPrinc()
{
    if (MenuPrinc == this)
        MenuPrinc = nullptr;
}

void TMenuPrinc::buildWindow()
{
    setObjectName(QStringLiteral("MenuPrinc"));
    setWindowTitle(QStringLiteral("Controle de Pneus"));
    resize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("corpo"));
    setCentralWidget(body);

    Image2 = new QLabel(body);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(programPicture());
    Image2->adjustSize();
    imagem_sistema = new QLabel(body);
    imagem_sistema->setObjectName(QStringLiteral("imagem_sistema"));
    imagem_sistema->setPixmap(programNameImage());
    imagem_sistema->adjustSize();

    login = new QFrame(body);
    login->setObjectName(QStringLiteral("login"));
    login->setFrameShape(QFrame::StyledPanel);
    login->setFixedSize(380, 210);

    todas_as_empresas = new QComboBox(body);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    todas_as_empresas->hide();
    logomarca = new QLabel(body);
    logomarca->setObjectName(QStringLiteral("logomarca"));
    logomarca->hide();

    barra_de_status = new QStatusBar(this);
    barra_de_status->setObjectName(QStringLiteral("barra_de_status"));
    setStatusBar(barra_de_status);
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(barra_de_status);
        panel->setObjectName(QStringLiteral("painel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        barra_de_status->addPermanentWidget(panel, 1);
        m_statusPanels << panel;
    }
    m_statusPanels[2]->setText(versao_status);
}

void TMenuPrinc::FormCreate()
{
    m_statusPanels[0]->setText(assinatura_software);

    // Dates and numbers read the same everywhere, whatever the workstation's locale.
    formato_data = QStringLiteral("dd/mm/yyyy");
    QLocale::setDefault(QLocale::c());

    porta_impressora = QStringLiteral("PRN");
    modo_impressao = QStringLiteral("1");
    linhas_pagina = 56;
    salto_pagina = QString(QChar(12));

    const StartupConfig config = readStartupConfig(m_programPath);
    opcao_codigo_carro_sete = config.opcaoCodigoCarroSete;
    opcao_retorno_livre = config.opcaoRetornoLivre;
    opcao_km_baterias = config.opcaoKmBaterias;
    pasta_trabalho = config.workFolder;
    dispositivo_impressora = config.printerDevice;
    if (!config.fileFound) {
        ui::message(QStringLiteral("Parâmetros de Configuração não encontrado."));
        m_terminate = true;
        return;
    }

    if (!db.open(config.connection)) {
        ui::error(titulo_aplicacao, QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados."));
        m_terminate = true;
        return;
    }
    Query1 = std::make_unique<db::Query>(db);
    if (config.embeddedIsNew) {
        try {
            data::createSchema(db);
        } catch (const db::Error& e) {
            ui::error(e.message());
            m_terminate = true;
            return;
        }
    }
    sendServerSettings(config);
}

void TMenuPrinc::sendServerSettings(const StartupConfig& config)
{
    if (db.provider() == db::Provider::Oracle) {
        const bool english = QLocale::system().monthName(1, QLocale::LongFormat).trimmed().toUpper() ==
                             QLatin1String("JANUARY");
        try {
            db::Transaction tx(db);
            db.exec(english ? QStringLiteral("Alter SESSION set NLS_LANGUAGE = American")
                            : QStringLiteral("Alter SESSION set NLS_LANGUAGE = Portuguese"));
            db.exec(QStringLiteral("Alter SESSION set NLS_DATE_FORMAT = 'DD/MM/YYYY'"));
            tx.commit();
        } catch (const db::Error&) {
            // The session keeps the server's defaults; nothing to tell the user.
        }
    }
    if (config.sendDateOrder) {
        try {
            Query1->exec(QStringLiteral("SET DATEFORMAT dmy"));
        } catch (const db::Error& e) {
            ui::error(e.message());
        }
    }
}

void TMenuPrinc::FormCloseQuery()
{
    if (Query1)
        Query1->close();
    Query1.reset();
    db.close();
}

void TMenuPrinc::FormResize()
{
    const QWidget* body = centralWidget();
    const int w = body->width();
    const int h = body->height();
    login->move(qRound((w - login->width() - 20) / 2.0), qRound((h - login->height() - 20) / 2.0));
    Image2->move(qRound((w - Image2->width() - 20) / 2.0), qRound((h - Image2->height() - 20) / 2.0) - 40);
    imagem_sistema->move(Image2->x(), Image2->y() + Image2->height() + 10);
}

void TMenuPrinc::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept();
}

void TMenuPrinc::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
