#pragma once

#include "movements/km/SucataVenda.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace db {
class Database;
}

// "Sucatear e/ou Vender Pneus": scraps or sells a tyre that is not on a
// vehicle, or undoes either. Lives for the whole run beside the main window.
class TT_dig_suca : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_dig_suca(QWidget* owner = nullptr);

    QPushButton* t1;
    QPushButton* t2;
    QGroupBox* competencia;
    TDataEdit* comp;
    TTextEdit* pne;
    QToolButton* SpeedButton2;
    QLabel* vlrLabel;
    TCurrencyEdit* vlr;
    QLabel* lauLabel;
    QLineEdit* lau;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    // The tyre lookup runs it with its own button as sender.
    void pneExit(QObject* sender);
    void compExit(QObject* sender);
    void t1Click();
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();
    void SpeedButton2Click();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    void buildWindow();
    void disableActions();
    // Asks for the update and runs it on the tyre as it was shown; then clears.
    void change(const std::function<void(movements::SucataVenda&, const movements::TyreEnd&)>& update);

    db::Database& m_db;
    QButtonGroup* m_operation;
    QString m_number;
    std::optional<movements::TyreEnd> m_shown;
};

inline TT_dig_suca* T_dig_suca = nullptr;
