/*
 * Builds the main window, reads the startup settings, connects to the database and runs the login
 * that opens up the menu. The gated menus start disabled; leaving the company and user fields
 * looks up their rows, and SeguirClick checks everything again before it applies the user's rights
 * and hides the login panel. LimparClick takes the window back to that first state. Menu clicks
 * arrive by item name in menuItemClick, which opens a form or runs a handler according to the
 * entry's mode. What the login finds goes into program-wide variables shared with the other forms.
 */
#include "app/MenuPrinc.h"

#include "app/Apres.h"
#include "app/Generic.h"
#include "app/Imagens.h"
#include "app/Menu.h"
#include "app/Pneus.h"
#include "app/Startup.h"
#include "controls/CharEdit.h"
#include "data/Login.h"
#include "data/Schema.h"
#include "platform/image/Jpeg.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowBuilder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

// The order matters: buildMenu fills the menu bar made by buildWindow, and FormCreate writes to
// its status panels. A failed start does not throw; it leaves a complete window with m_terminate
// set.
TMenuPrinc::TMenuPrinc(const QString& programPath, QWidget* parent)
    : ui::Form(parent), m_programPath(programPath)
{
    buildWindow();
    buildMenu();
    FormCreate();
}

TMenuPrinc::~TMenuPrinc()
{
    // The global is cleared only when it points to this window, so destroying another instance
    // leaves it alone.
    if (MenuPrinc == this)
        MenuPrinc = nullptr;
}

void TMenuPrinc::buildWindow()
{
    setObjectName(QStringLiteral("MenuPrinc"));
    setWindowTitle(QStringLiteral("Controle de Pneus"));
    resize(800, 600);
    // Centred on the area free of task bars. An area of 1920 by 1040 at the origin has its centre
    // at 959,519 and the 800 by 600 window at 399,299, so the window moves to 560,220. Without a
    // screen it is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("corpo"));
    corpo = body;
    // The stretch of 1 gives the body all the height the status bar leaves. The widgets inside it
    // belong to no layout; FormResize places them.
    layout->addWidget(body, 1);

    Image2 = new QLabel(body);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(programPicture());
    Image2->adjustSize();
    imagem_sistema = new QLabel(body);
    imagem_sistema->setObjectName(QStringLiteral("imagem_sistema"));
    imagem_sistema->setPixmap(programNameImage());
    imagem_sistema->adjustSize();

    // Created after the two pictures because later siblings are stacked on top of earlier ones,
    // and the panel overlaps them.
    login = new QFrame(body);
    login->setObjectName(QStringLiteral("login"));
    login->setFrameShape(QFrame::StyledPanel);
    login->setFixedSize(480, 210);
    login->setAutoFillBackground(true); // drawn over the program's picture
    buildLogin();

    todas_as_empresas = new QComboBox(body);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    todas_as_empresas->hide();
    logomarca = new QLabel(body);
    logomarca->setObjectName(QStringLiteral("logomarca"));
    logomarca->hide();

    barra_de_status = new QStatusBar(this);
    barra_de_status->setObjectName(QStringLiteral("barra_de_status"));
    layout->addWidget(barra_de_status);
    // Three panels of equal width, used by index: 0 shows the program's signature, 1 the user code
    // while logged in, 2 the version.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(barra_de_status);
        panel->setObjectName(QStringLiteral("painel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        barra_de_status->addPermanentWidget(panel, 1);
        m_statusPanels << panel;
    }
    m_statusPanels[2]->setText(versao_status);
}

// Each step relies on the one before: settings, connection, schema, session. A failure up to the
// schema shows its message, sets m_terminate and returns. Query1 therefore stays null when the
// database was not opened.
void TMenuPrinc::FormCreate()
{
    m_statusPanels[0]->setText(assinatura_software);

    // Dates and numbers read the same everywhere, whatever the workstation's locale.
    formato_data = QStringLiteral("dd/mm/yyyy");
    QLocale::setDefault(QLocale::c());

    porta_impressora = QStringLiteral("PRN");
    modo_impressao = QStringLiteral("1");
    linhas_pagina = 56;
    // Character 12 is the ASCII form feed, which makes a printer go on to the next page.
    salto_pagina = QString(QChar(12));

    m_helpFile = QStringLiteral("PNEUS.HLP");
    const StartupConfig config = readStartupConfig(m_programPath);
    opcao_codigo_carro_sete = config.opcaoCodigoCarroSete;
    opcao_retorno_livre = config.opcaoRetornoLivre;
    opcao_km_baterias = config.opcaoKmBaterias;
    pasta_trabalho = config.workFolder;
    dispositivo_impressora = config.printerDevice;
    // Tested before the refusal, so a missing settings file gets its own message and no connection
    // is tried.
    if (!config.fileFound) {
        ui::message(QStringLiteral("Parâmetros de Configuração não encontrado."));
        m_terminate = true;
        return;
    }
    if (!config.refusal.isEmpty()) {
        ui::error(titulo_aplicacao, config.refusal);
        m_terminate = true;
        return;
    }

    QString reason;
    if (!db.open(config.connection, &reason)) {
        // The driver's reason says what to fix: the server, the timeout, the file.
        ui::error(titulo_aplicacao,
                  QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.\n") + reason);
        m_terminate = true;
        return;
    }
    // Made only once the connection is open. FormCloseQuery must drop it again before it closes
    // the database.
    Query1 = std::make_unique<db::Query>(db);
    // The login reads tables, so a new embedded database gets its schema first. If that fails the
    // start ends here, as nothing after it could work.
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

// Neither block here stops the start: m_terminate is left alone, whatever the server answers.
void TMenuPrinc::sendServerSettings(const StartupConfig& config)
{
    if (db.provider() == db::Provider::Oracle) {
        // Asks the system locale, because the default one was set to C in FormCreate and would
        // give the English month on every workstation. "January" selects American; a name in
        // another language, be it "janeiro" or "janvier", selects Portuguese.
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
    // Depends on the setting alone, not on the provider. Unlike the Oracle block, a failure is
    // shown to the user, since the setting asked for this statement.
    if (config.sendDateOrder) {
        try {
            Query1->exec(QStringLiteral("SET DATEFORMAT dmy"));
        } catch (const db::Error& e) {
            ui::error(e.message());
        }
    }
}

// The query goes before the connection it was built on. Query1 may be null here, after a failed
// start or an earlier call. Closing is never refused.
bool TMenuPrinc::FormCloseQuery()
{
    if (Query1)
        Query1->close();
    Query1.reset();
    db.close();
    return true;
}

// Places the body's widgets by hand. The login panel is 480 by 210, so in a body of 800 by 540 it
// goes to x (800 - 480 - 20) / 2 = 150 and y (540 - 210 - 20) / 2 = 155. Dividing by 2.0 and
// rounding treats odd sizes the same way throughout.
void TMenuPrinc::FormResize()
{
    const QWidget* body = corpo;
    const int w = body->width();
    const int h = body->height();
    login->move(qRound((w - login->width() - 20) / 2.0), qRound((h - login->height() - 20) / 2.0));
    Image2->move(qRound((w - Image2->width() - 20) / 2.0), qRound((h - Image2->height() - 20) / 2.0) - 40);
    // Hangs from the picture, 10 pixels below it, so it has to be placed after Image2.
    imagem_sistema->move(Image2->x(), Image2->y() + Image2->height() + 10);
}

void TMenuPrinc::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    FormResize();
}

// Makes the actions in one pass over menuEntries and files each under its name in m_items, which
// the rights and menuItem work from. Items handed in after this has run get no action in the
// window.
void TMenuPrinc::buildMenu()
{
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        const QString parentName = QLatin1String(e.parent);
        // Only submenus already made are in the map, so the list must bring a submenu before its
        // items.
        QWidget* parent = parentName == QLatin1String("MainMenu1") ? static_cast<QWidget*>(MainMenu1)
                                                                   : menus.value(parentName);
        // Captions hold accented letters, as in "Posições", which take two bytes each in UTF-8;
        // reading them as Latin-1 would split them. Names are plain ASCII, so QLatin1String is
        // enough for those.
        const QString caption = QString::fromUtf8(e.caption);
        QAction* action = nullptr;
        if (e.submenu) {
            auto* menu = new QMenu(caption, parent);
            menu->setObjectName(QLatin1String(e.name));
            menus.insert(QLatin1String(e.name), menu);
            action = menu->menuAction();
            // Only top-level menus have the bar as parent. Any other parent came out of the menus
            // map and is a QMenu, which is what the static casts here rely on.
            if (auto* bar = qobject_cast<QMenuBar*>(parent))
                bar->addMenu(menu);
            else
                static_cast<QMenu*>(parent)->addMenu(menu);
        } else if (caption == QLatin1String("-")) {
            action = static_cast<QMenu*>(parent)->addSeparator();
        } else {
            action = static_cast<QMenu*>(parent)->addAction(caption);
            const QString name = QLatin1String(e.name);
            // Captures the name, not the entry: the menu list can be cleared and built again, and
            // a pointer into it would dangle.
            connect(action, &QAction::triggered, this, [this, name] { menuItemClick(name); });
            if (e.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(e.shortcut)));
        }
        action->setObjectName(QLatin1String(e.name));
        if (e.helpContext)
            action->setProperty("helpContext", e.helpContext);
        // Submenus and separators are kept too, so a whole submenu can be switched by its name.
        m_items.insert(QLatin1String(e.name), action);
    }
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TMenuPrinc::showHelp);
    // Has to follow the loop, as it switches the actions collected there. Nothing gated is usable
    // until SeguirClick applies the rights.
    disableMenus();
}

QAction* TMenuPrinc::menuItem(const QString& name) const
{
    // Null when the window has no item of that name, so callers must test the result.
    return m_items.value(name);
}

namespace {

// Help1 is left out on purpose of this list's use: the Help menu stays usable before login and
// after log-off.
const char* const gatedMenus[] = {"Cadastro1", "Digitao1", "Mensal2", "Consultas1", "Relatrios1", "Anual1"};

} // namespace

void TMenuPrinc::applyRights(const QString& rights)
{
    // The top menus are asked about with 0, which passes here, so they open for any user who logs
    // in. An item with right 21 needs a granting character at place 21; a shorter rights string
    // leaves it off.
    setGatedItems([&](int right) { return right <= 0 || rightGranted(rights, right); });
}

void TMenuPrinc::disableMenus()
{
    setGatedItems([](int) { return false; });
}

// The top menus always follow the login; an item follows its right when it
// has one. An item the tree has not placed (a report handed in after the
// window was built) is simply not there to switch.
void TMenuPrinc::setGatedItems(const std::function<bool(int)>& enabled)
{
    const auto set = [this](const char* name, bool on) {
        if (QAction* item = m_items.value(QLatin1String(name)))
            item->setEnabled(on);
    };
    for (const char* m : gatedMenus)
        set(m, enabled(0));
    // Items with right 0 are not switched; under a gated top menu they simply cannot be reached
    // while that menu is off. Submenus with a right are switched whole: menu506, with right 106,
    // takes its reports along.
    for (const MenuEntry& e : menuEntries()) {
        if (e.right > 0)
            set(e.name, enabled(e.right));
    }
}

void TMenuPrinc::menuItemClick(const QString& name)
{
    // The entry is looked up at each click, so the mode and form are those of the current list.
    const auto entry = std::find_if(menuEntries().begin(), menuEntries().end(),
                                    [&](const MenuEntry& e) { return name == QLatin1String(e.name); });
    if (entry == menuEntries().end())
        return;
    const QString form = entry->form ? QLatin1String(entry->form) : QString();
    switch (entry->mode) {
    case OpenMode::Nothing:
        break;
    case OpenMode::Beside:
        // qobject_cast gives null for a null pointer as well as for another class, so a click on
        // an item whose resident form is absent does nothing.
        if (auto* w = qobject_cast<ui::Form*>(residentForm(form)))
            w->showBeside();
        break;
    case OpenMode::Modal:
        if (auto* w = qobject_cast<ui::Form*>(residentForm(form)))
            w->execModal();
        break;
    case OpenMode::Browse:
        // The result is not used, here and under New: an item whose form has no opener does
        // nothing when clicked.
        openLookup(QStringLiteral("Z"), form, this);
        break;
    case OpenMode::New:
        openOnDemandForm(form, this);
        break;
    case OpenMode::Handler:
        // These names must match the tree in Menu.cpp letter for letter. A new Handler item needs
        // a branch of its own here, or its click has no effect.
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

// Serves both the Limpar button and the log-off item. The menu goes off first, then the fields,
// the user's status panel and the company are emptied.
void TMenuPrinc::LimparClick()
{
    disableMenus();
    cod_emp->clear();
    des_emp->clear();
    cod_usu->clear();
    des_usu->clear();
    senha2->clear();
    m_statusPanels[1]->clear();
    // Three blanks, the same width as the company code that cod_empExit stores.
    codigo_empresa = QStringLiteral("   ");
    nome_empresa = QString();
    // Shown before the focus is set, because a hidden field cannot take the keyboard.
    login->show();
    cod_emp->setFocus();
}

void TMenuPrinc::finalizarClick()
{
    close();
}

void TMenuPrinc::showHelp()
{
    const QString path = QFileInfo(m_programPath).absolutePath() + QLatin1Char('/') + m_helpFile;
    QString found;
    // Tries the name as written and then in lower case, for file systems that tell the two apart:
    // PNEUS.HLP first, then pneus.hlp, both in the program's folder. The first one that exists
    // wins.
    for (const QString& candidate :
         {path, QFileInfo(path).absolutePath() + QLatin1Char('/') + m_helpFile.toLower()}) {
        if (QFileInfo::exists(candidate)) {
            found = candidate;
            break;
        }
    }
    // The file is opened only when one was found. A system that cannot open it leads to the same
    // warning as a missing file.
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
    // The name stays in m_helpFile, so F1 also opens this file until Contedo1Click sets the other
    // one again.
    m_helpFile = QStringLiteral("WINHELP.HLP");
    showHelp();
}

// The updater is expected in the program's own folder, which also becomes its working directory.
// It is started detached, so it keeps running when this program ends.
void TMenuPrinc::AtualizaodeVerso1Click()
{
    const QFileInfo program(m_programPath);
    const QString updater = program.absolutePath() + QStringLiteral("/Updater.exe");
    if (!QFileInfo::exists(updater)) {
        ui::warning(
            QStringLiteral("O aplicativo de atualização não foi encontrado, por favor entre em contato "
                           "com o administrador do sistema."));
        return;
    }
    // The updater gets the program's full path as its one argument; no shell.
    QProcess::startDetached(updater, {program.absoluteFilePath()}, program.absolutePath());
}

void TMenuPrinc::Sobre1Click()
{
    TT_about about(this);
    // Modal: the call returns when the box is closed, and the box is then destroyed with the
    // scope.
    about.exec();
}

namespace {

// The supplier-code mask as the accounting module keeps it, turned into the
// edit mask of the supplier and retreader fields.
QString supplierMask(const QString& stored)
{
    QString mask = stored;
    // Only trailing blanks are dropped; leading ones stay in a mask that is returned as it came.
    while (mask.endsWith(QLatin1Char(' ')))
        mask.chop(1);
    mask = mask.left(11);
    // Two stored forms have a fixed edit mask. "A-9999" followed by blanks becomes ">c-9999;1; ",
    // and "999999" becomes "999999;1; ". Any other text is passed on, cut to 11 characters. The
    // comparison ignores leading blanks as well.
    if (mask.trimmed() == QLatin1String("A-9999"))
        return QStringLiteral(">c-9999;1; ");
    if (mask.trimmed() == QLatin1String("999999"))
        return QStringLiteral("999999;1; ");
    return mask;
}

} // namespace

void TMenuPrinc::buildLogin()
{
    auto* grid = new QGridLayout(login);
    auto label = [this](const QString& text) { return new QLabel(text, login); };
    cod_emp = new TTextEdit(login);
    cod_emp->setObjectName(QStringLiteral("cod_emp"));
    // Matches the three characters that cod_empExit keeps as the company code.
    cod_emp->setMaxLength(3);
    cod_emp->setTag(0);
    cod_emp->setMaximumWidth(60);
    des_emp = ui::valuePanel(login, "des_emp", 280);
    cod_usu = ui::upperCaseEdit<QLineEdit>(login, "cod_usu", 10);
    cod_usu->setProperty("helpContext", 500);
    des_usu = ui::valuePanel(login, "des_usu", 280);
    senha2 = ui::upperCaseEdit<QLineEdit>(login, "senha2", 10);
    senha2->setEchoMode(QLineEdit::Password);
    senha2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // each character shown as "*"
    senha2->setProperty("helpContext", 600);
    grid->addWidget(label(QStringLiteral("Empresa:")), 0, 0);
    grid->addWidget(cod_emp, 0, 1);
    grid->addWidget(des_emp, 0, 2);
    grid->addWidget(label(QStringLiteral("Usuário:")), 1, 0);
    grid->addWidget(cod_usu, 1, 1);
    grid->addWidget(des_usu, 1, 2);
    grid->addWidget(label(QStringLiteral("Senha:")), 2, 0);
    grid->addWidget(senha2, 2, 1);
    auto* buttons = new QHBoxLayout;
    Seguir = new QPushButton(QStringLiteral("&Seguir"), login);
    Seguir->setObjectName(QStringLiteral("Seguir"));
    Limpar = new QPushButton(QStringLiteral("&Limpar"), login);
    Limpar->setObjectName(QStringLiteral("Limpar"));
    Fim = new QPushButton(QStringLiteral("&Fim"), login);
    Fim->setObjectName(QStringLiteral("Fim"));
    for (QPushButton* b : {Seguir, Limpar, Fim}) {
        b->setProperty("helpContext", 700);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, 3, 0, 1, 3);
    // The keyboard goes through the fields in the order SeguirClick checks them: company, user,
    // password, then the buttons.
    setTabOrder(cod_emp, cod_usu);
    setTabOrder(cod_usu, senha2);
    setTabOrder(senha2, Seguir);
    setTabOrder(Seguir, Limpar);
    setTabOrder(Limpar, Fim);

    // The lookups run when a field is left, not while typing. SeguirClick depends on them, as it
    // takes an empty des_emp or des_usu to mean that nothing was found.
    onExit(cod_emp, &TMenuPrinc::cod_empExit);
    onExit(cod_usu, &TMenuPrinc::cod_usuExit);
    onExit(senha2, &TMenuPrinc::senha2Exit);
    onClick(Seguir, [this] { SeguirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Fim, [this] { finalizarClick(); });
}

void TMenuPrinc::FormActivate()
{
    // Once the login is done the panel is hidden, and coming back to the window leaves the focus
    // where it was.
    if (login->isVisible())
        cod_emp->setFocus();
}

void TMenuPrinc::cod_empExit(QObject*)
{
    // Old results go first, so an unknown code leaves des_emp empty, and coming through here again
    // does not list the companies twice.
    todas_as_empresas->clear();
    des_emp->clear();
    const QString code = cod_emp->text().trimmed();
    if (code.isEmpty())
        return;

    // Read before the company is known to exist, but stored only after that test, so an unknown
    // code leaves the current mask in place. No mask found gives an empty one.
    const auto mask = data::accountingSupplierMask(db, code);
    const QString newMask = mask ? supplierMask(*mask) : QString();
    const auto name = data::loginCompanyName(db, code);
    if (!name)
        return;
    mascara_fornecedor = newMask;
    des_emp->setText(*name);
    codigo_empresa = code.left(3);
    nome_empresa = Ajusta_Texto(*name, 40);

    comboio = data::trailersFlag(db);

    for (const auto& [co, no] : data::companies(db))
        todas_as_empresas->addItem(Ajusta_Texto(co, 3) + QLatin1Char(' ') + no);

    // The logo alone fails silently: a company without one simply shows none.
    logomarca->clear();
    try {
        if (const auto logo = data::companyLogo(db, codigo_empresa.str())) {
            const QImage picture = image::decodeJpeg(*logo);
            // Data that does not decode gives a null image, and the label then stays empty, as it
            // does without a logo.
            if (!picture.isNull())
                logomarca->setPixmap(QPixmap::fromImage(picture));
        }
    } catch (const db::Error&) {
        logomarca->clear();
    }
}

void TMenuPrinc::cod_usuExit(QObject*)
{
    const QString code = cod_usu->text().trimmed();
    if (code.isEmpty()) {
        des_usu->clear();
        senha2->clear();
        senha_usuario = QString();
        return;
    }
    // The field is rewritten in the form used as the key, and SeguirClick builds its key in the
    // same way, so both read the same row.
    cod_usu->setText(Ajusta_Texto(code, 10));
    const auto user = data::readUser(db, cod_usu->text());
    if (!user) {
        des_usu->clear();
        senha2->clear();
        senha_usuario = QString();
        return;
    }
    if (user->released != QLatin1String("S")) {
        ui::warning(QStringLiteral("Atenção !  Usuário não encontra-se liberado para acesso"));
        return;
    }
    // A filled des_usu is what lets SeguirClick go on to read the user. The rights stored here
    // open nothing yet; that takes the password check.
    des_usu->setText(user->name);
    senha_usuario = user->password;
    direitos_usuario = user->rights;
    codigo_usuario = code;
}

void TMenuPrinc::senha2Exit(QObject*)
{
    // Changes the field itself, and this text is what SeguirClick compares. The width of 10 must
    // stay the same in both places and in the field's limit.
    senha2->setText(Zeros_a_Esquerda(senha2->text(), 10));
}

// Checks the company, the user, the release flag and the password, in that order. Each failure
// warns and returns with the login panel still showing and the menu not switched; only the last
// lines grant anything.
void TMenuPrinc::SeguirClick()
{
    // The password read at the user's exit serves this check only.
    senha_usuario = QString();
    if (des_emp->text().isEmpty()) {
        ui::warning(QStringLiteral("Atenção !  Empresa não Encontrada"));
        cod_emp->clear();
        cod_emp->setFocus();
        return;
    }
    // The user's row is read again now: what earlier exits cached may be stale.
    const auto user = des_usu->text().isEmpty()
                          ? std::nullopt
                          : data::readUser(db, Ajusta_Texto(cod_usu->text().trimmed(), 10));
    // Reached both when des_usu is empty, in which case the database is not asked, and when the
    // row has gone since the field was left.
    if (!user) {
        ui::warning(QStringLiteral("Atenção !  Usuario não Encontrado"));
        cod_usu->clear();
        cod_usu->setFocus();
        return;
    }
    const QString released = user->released;
    const QString stored = Ajusta_Texto(user->password, 10);
    const QString rights = user->rights;
    // Tested before the password, so a blocked user gets this message whatever was typed.
    if (released != QLatin1String("S")) {
        ui::warning(QStringLiteral("Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada"));
        return;
    }
    // Both sides go through Ajusta_Texto with the same width, so they are compared in one form. A
    // mismatch clears the password alone and keeps company and user for another try.
    if (Ajusta_Texto(senha2->text(), 10) != stored) {
        ui::warning(QStringLiteral("Atenção !  Sua senha não Confere"));
        senha2->clear();
        senha2->setFocus();
        return;
    }
    // Taken from the row just read, replacing what cod_usuExit stored, so a change of rights made
    // in between takes effect.
    direitos_usuario = rights;
    codigo_usuario = cod_usu->text().trimmed();
    applyRights(direitos_usuario);
    m_statusPanels[1]->setText(cod_usu->text());
    // Hidden, not destroyed: LimparClick empties the same panel and shows it again.
    login->hide();
}
