#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TDataEdit;
class TIntEdit;

namespace db {
class Database;
}
namespace movements {
struct IntegrationProgress;
}

// "Integração de Km Diária de Pneus (Consolidado)": integrates the fuelling
// kilometres of one day onto the mounted tyres of every company, or undoes
// the last integrated day. Created on demand and shown modally.
class TT_i_kmp : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_i_kmp(QWidget* owner = nullptr);

    QGroupBox* competencia;
    TDataEdit* ult;
    TDataEdit* comp;
    QGroupBox* status;
    TIntEdit* rl;
    TIntEdit* rg;
    QGroupBox* leituras;
    QLabel* leitura;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    void LimparClick();
    void compExit(QObject* sender);
    void IncluirClick();
    void ExcluirClick();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    void buildWindow();
    void idle();
    void showProgress(const movements::IntegrationProgress& progress);
    void runDay(bool undoing);

    db::Database& m_db;
};

inline TT_i_kmp* T_i_kmp = nullptr;
