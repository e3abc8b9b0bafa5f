#pragma once

#include "movements/req/Requisicao.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

class CompanyList;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDataEdit;
class TIntEdit;
class TTextEdit;

namespace db {
class Database;
}

// "Requisição de Pneus ao Estoque": records that a tyre was asked for from
// stock for a vehicle by an employee. Lives for the whole run beside the main
// window.
class TT_cad_req : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_cad_req(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QGroupBox* identificacao;
    TDataEdit* dat;
    TIntEdit* num;
    TTextEdit* pne;
    QLabel* des_pne1;
    QLabel* des_pne2;
    QLineEdit* car;
    QLabel* des_car1;
    QLabel* des_car2;
    TTextEdit* sol;
    QLabel* des_sol;
    QGroupBox* tipo;
    QRadioButton* tipo1;
    QRadioButton* tipo2;
    QRadioButton* tipo3;
    QRadioButton* tipo4;
    QToolButton* botao1;
    QToolButton* botao2;
    QToolButton* botao3;
    QToolButton* botao4;
    QPushButton* Alterar;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    // The exit of dat and num: loads the requisition of the key or offers
    // Incluir. The requisition browse runs it after writing the key.
    void datExit(QObject* sender);
    // The lookups run these with their own button as sender; then, as when a
    // stored requisition is loaded, the questions of the fields are not asked.
    void pneExit(QObject* sender);
    void carExit(QObject* sender);
    void solExit(QObject* sender);
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void LimparClick();
    void botao1Click();
    void botao2Click();
    void botao3Click();
    void botao4Click();

    // Writes a key into dat and num, as the browse hands one back.
    void showKey(const QDate& date, int number);

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    void buildWindow();
    void disableActions();
    QString selectedType() const;
    void selectType(const QString& letter);
    movements::Requisition shown(const movements::RequisitionKey& key) const;
    void describeTyre(bool entered);
    void describeVehicle(bool ask);
    void describeRequester(bool ask);
    // Runs a write; a refusal is shown and the form kept as it is.
    void write(const std::function<void(movements::Requisicao&)>& action);

    db::Database& m_db;
    QButtonGroup* m_types;
    // The key of the loaded requisition, with the company it was loaded under.
    std::optional<movements::RequisitionKey> m_loaded;
};

inline TT_cad_req* T_cad_req = nullptr;
