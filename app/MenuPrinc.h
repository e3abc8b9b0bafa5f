#pragma once

#include <functional>

#include "app/Config.h"
#include "platform/db/Database.h"

#include "platform/ui/Form.h"

#include <QHash>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStatusBar;
class TTextEdit;

// The main window: owns the one database connection of the program, the login
// panel and the main menu.
class TMenuPrinc : public ui::Form
{
    Q_OBJECT
public:
    // programPath: where the configuration file and the embedded database are
    // looked for (the executable's own path in the program).
    explicit TMenuPrinc(const QString& programPath, QWidget* parent = nullptr);
    ~TMenuPrinc() override;

    // The connection every form uses, and the main form's own query.
    db::Database db;
    std::unique_ptr<db::Query> Query1;

    QMenuBar* MainMenu1 = nullptr;
    QWidget* corpo = nullptr;
    QFrame* login = nullptr;
    TTextEdit* cod_emp = nullptr;
    QLabel* des_emp = nullptr;
    QLineEdit* cod_usu = nullptr;
    QLabel* des_usu = nullptr;
    QLineEdit* senha2 = nullptr;
    QPushButton* Seguir = nullptr;
    QPushButton* Limpar = nullptr;
    QPushButton* Fim = nullptr;
    QComboBox* todas_as_empresas = nullptr;
    QLabel* logomarca = nullptr;
    QStatusBar* barra_de_status = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* imagem_sistema = nullptr;

    // Set when the configuration file is missing or the connection failed: the
    // start-up finishes and the program ends without entering the message loop.
    bool terminationRequested() const { return m_terminate; }
    const QString& programPath() const { return m_programPath; }

    void FormCreate();
    void FormResize();

    // Makes the company in cod_emp the current company of the whole program.
    // Other forms write a code into cod_emp and call it.
    void cod_empExit(QObject* sender = nullptr);
    void cod_usuExit(QObject* sender = nullptr);
    void senha2Exit(QObject* sender = nullptr);
    void SeguirClick();

    // Menu: each item's QAction (or QMenu's action) by its objectName.
    QAction* menuItem(const QString& name) const;
    // Enables the six menus and every gated item the rights string grants.
    void applyRights(const QString& rights);
    // Disables the six menus and every gated item.
    void disableMenus();
    void menuItemClick(const QString& name);

    void LimparClick();
    void finalizarClick();
    void Contedo1Click();
    void ComoUsaroHelp1Click();
    void AtualizaodeVerso1Click();
    void Sobre1Click();

    // The help file now in use ("PNEUS.HLP" or "WINHELP.HLP").
    const QString& helpFile() const { return m_helpFile; }

protected:
    bool FormCloseQuery() override;
    void FormActivate() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildWindow();
    void buildLogin();
    void buildMenu();
    void showHelp();
    void sendServerSettings(const StartupConfig& config);
    void setGatedItems(const std::function<bool(int right)>& enabled);

    QString m_programPath;
    bool m_terminate = false;
    QList<QLabel*> m_statusPanels;
    QHash<QString, QAction*> m_items;
    QString m_helpFile;
};

inline TMenuPrinc* MenuPrinc = nullptr;
