#include "app/MenuPrinc.h"

#include "app/Apres.h"
#include "app/Imagens.h"
#include "app/Menu.h"
#include "app/Startup.h"
#include "app/Pneus.h"
#include "data/Schema.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QShortcut>
#include <QUrl>
#include <QMenu>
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
    buildMenu();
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

    m_helpFile = QStringLiteral("PNEUS.HLP");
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

void TMenuPrinc::buildMenu()
{
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        const QString parentName = QLatin1String(e.parent);
        QWidget* parent = parentName == QLatin1String("MainMenu1") ? static_cast<QWidget*>(menuBar())
                                                                   : menus.value(parentName);
        const QString caption = QString::fromUtf8(e.caption);
        QAction* action = nullptr;
        if (e.submenu) {
            auto* menu = new QMenu(caption, parent);
            menu->setObjectName(QLatin1String(e.name));
            menus.insert(QLatin1String(e.name), menu);
            action = menu->menuAction();
            if (auto* bar = qobject_cast<QMenuBar*>(parent))
                bar->addMenu(menu);
            else
                static_cast<QMenu*>(parent)->addMenu(menu);
        } else if (caption == QLatin1String("-")) {
            action = static_cast<QMenu*>(parent)->addSeparator();
        } else {
            action = static_cast<QMenu*>(parent)->addAction(caption);
            const QString name = QLatin1String(e.name);
            connect(action, &QAction::triggered, this, [this, name] { menuItemClick(name); });
            if (e.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(e.shortcut)));
        }
        action->setObjectName(QLatin1String(e.name));
        if (e.helpContext)
            action->setProperty("helpContext", e.helpContext);
        m_items.insert(QLatin1String(e.name), action);
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TMenuPrinc::showHelp);
    disableMenus();
}

QAction* TMenuPrinc::menuItem(const QString& name) const
{
    return m_items.value(name);
}

namespace {

const char* const gatedMenus[] = {"Cadastro1", "Digitao1", "Mensal2", "Consultas1", "Relatrios1", "Anual1"};

} // namespace

void TMenuPrinc::applyRights(const QString& rights)
{
    for (const char* m : gatedMenus)
        m_items.value(QLatin1String(m))->setEnabled(true);
    for (const MenuEntry& e : menuEntries()) {
        if (e.right > 0)
            m_items.value(QLatin1String(e.name))->setEnabled(rightGranted(rights, e.right));
    }
}

void TMenuPrinc::disableMenus()
{
    for (const char* m : gatedMenus)
        m_items.value(QLatin1String(m))->setEnabled(false);
    for (const MenuEntry& e : menuEntries()) {
        if (e.right > 0)
            m_items.value(QLatin1String(e.name))->setEnabled(false);
    }
}

void TMenuPrinc::menuItemClick(const QString& name)
{
    const auto entry = std::find_if(menuEntries().begin(), menuEntries().end(),
                                    [&](const MenuEntry& e) { return name == QLatin1String(e.name); });
    if (entry == menuEntries().end())
        return;
    const QString form = entry->form ? QLatin1String(entry->form) : QString();
    switch (entry->mode) {
    case OpenMode::Nothing:
        break;
    case OpenMode::Beside:
        if (QWidget* w = residentForm(form)) {
            w->show();
            w->raise();
            w->activateWindow();
        }
        break;
    case OpenMode::Modal:
        if (auto* w = qobject_cast<QDialog*>(residentForm(form)))
            w->exec();
        break;
    case OpenMode::Browse:
        origem_consulta = QStringLiteral("Z");
        openOnDemandForm(form, this);
        break;
    case OpenMode::New:
        openOnDemandForm(form, this);
        break;
    case OpenMode::Handler:
        if (name == QLatin1String("EfetuarLogOff1"))
            LimparClick();
        else if (name == QLatin1String("finalizar"))
            finalizarClick();
        else if (name == QLatin1String("Contedo1"))
            Contedo1Click();
        else if (name == QLatin1String("ComoUsaroHelp1"))
            ComoUsaroHelp1Click();
        else if (name == QLatin1String("AtualizaodeVerso1"))
            AtualizaodeVerso1Click();
        else if (name == QLatin1String("Sobre1"))
            Sobre1Click();
        break;
    }
}

void TMenuPrinc::LimparClick()
{
    disableMenus();
}

void TMenuPrinc::finalizarClick()
{
    close();
}

void TMenuPrinc::showHelp()
{
    const QString path = QFileInfo(m_programPath).absolutePath() + QLatin1Char('/') + m_helpFile;
    QString found;
    for (const QString& candidate : {path, QFileInfo(path).absolutePath() + QLatin1Char('/') + m_helpFile.toLower()}) {
        if (QFileInfo::exists(candidate)) {
            found = candidate;
            break;
        }
    }
    if (found.isEmpty() || !QDesktopServices::openUrl(QUrl::fromLocalFile(found)))
        ui::warning(QStringLiteral("Arquivo de ajuda não encontrado: ") + m_helpFile);
}

void TMenuPrinc::Contedo1Click()
{
    m_helpFile = QStringLiteral("PNEUS.HLP");
    showHelp();
}

void TMenuPrinc::ComoUsaroHelp1Click()
{
    m_helpFile = QStringLiteral("WINHELP.HLP");
    showHelp();
}

void TMenuPrinc::AtualizaodeVerso1Click()
{
    const QFileInfo program(m_programPath);
    const QString updater = program.absolutePath() + QStringLiteral("/Updater.exe");
    if (!QFileInfo::exists(updater)) {
        ui::warning(QStringLiteral("O aplicativo de atualização não foi encontrado, por favor entre em contato "
                                   "com o administrador do sistema."));
        return;
    }
    // The updater gets the program's full path as its one argument; no shell.
    QProcess::startDetached(updater, {program.absoluteFilePath()}, program.absolutePath());
}

void TMenuPrinc::Sobre1Click()
{
    TT_about about(this);
    about.exec();
}
