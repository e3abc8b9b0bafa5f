#pragma once

#include "movements/critico/AlteracaoCritica.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>

class CompanyList;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace ui {
class MaskEdit;
class StringGrid;
} // namespace ui

// "Alteração Crítica em Pneus": a supervisor corrects one tyre's kilometres by
// hand (the open life, the total, each retread's and repair's kilometres) and,
// in two panels, one swap movement or one retread. Every figure changed is
// shown in red, and so is the total when it disagrees with the lives; "&Alterar"
// writes the marked figures. Created on demand and shown modally.
class TT_cad_critico : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_cad_critico(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    TTextEdit* Ecodi;
    QToolButton* BitBtn2;
    QLabel* cond;
    QLabel* serie;
    TTextEdit* Emarc;
    QLabel* des_mar;
    TTextEdit* Emedi;
    QLabel* des_med;
    TTextEdit* Emode;
    QLabel* des_mod;
    QLabel* des_mod2;
    QLabel* des_mod3;
    TTextEdit* tipo;
    QLabel* des_tip;
    QLabel* des_tip2;
    TCurrencyEdit* kr;
    TCurrencyEdit* km;

    QTabWidget* tabs;
    // Row N of the "Reformas" tab is ref_dN, ref_rN, ref_docN, ref_vN and aN.
    std::array<TDataEdit*, movements::criticalRows> ref_d{};
    std::array<ui::MaskEdit*, movements::criticalRows> ref_r{};
    std::array<ui::MaskEdit*, movements::criticalRows> ref_doc{};
    std::array<TCurrencyEdit*, movements::criticalRows> ref_v{};
    std::array<QPushButton*, movements::criticalRows> a{};
    TCurrencyEdit* ref_tot;
    // Row N of the "Consertos" tab is con_dN, con_rN and con_vN.
    std::array<TDataEdit*, movements::criticalRows> con_d{};
    std::array<ui::MaskEdit*, movements::criticalRows> con_r{};
    std::array<TCurrencyEdit*, movements::criticalRows> con_v{};
    TCurrencyEdit* con_tot;
    ui::StringGrid* Lanca;

    QPushButton* Alterar;
    QPushButton* Limpar;
    QPushButton* Sair;

    // "ALTERAÇÃO DE TROCA"
    QFrame* trocas;
    TDataEdit* t_dat;
    QLineEdit* t_doc;
    ui::MaskEdit* t_car;
    QComboBox* t_pos;
    TCurrencyEdit* t_km;
    TTextEdit* t_mot;
    QLabel* t_des;
    QPushButton* par_incluir;

    // "ALTERAÇÃO DE REFORMAS"
    QFrame* reformas;
    TDataEdit* r_dat;
    QLineEdit* r_doc;
    ui::MaskEdit* r_rec;
    QLabel* des_rec;
    TCurrencyEdit* r_km;
    QPushButton* BitBtn1;
    QLabel* quem;         // hidden: the retread row "1" to "7" the panel edits
    TDataEdit* r_dat_ant; // hidden: that row's date as it was read

    void EcodiExit(QObject* sender);
    void AlterarClick();
    void LimparClick();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    QWidget* buildIdentification();
    QWidget* buildRetreadsPage();
    QWidget* buildRepairsPage();
    QFrame* buildSwapPanel();
    QFrame* buildRetreadPanel();
    void connectHandlers();
    void refillPositions();

    void showMaster(movements::MasterCode code, TTextEdit* field, const std::vector<QLabel*>& texts);
    void showRows();
    void showFigures();
    void showSwaps();
    // The exit of a kilometre field: the figures compare it with its entry value.
    void leaveFigure(const std::function<void(db::Fixed)>& leave, TCurrencyEdit* field);

    void LancaDblClick(int row);
    void par_incluirClick();
    void t_carExit();
    void t_motExit();
    void aClick(int row);
    void BitBtn1Click();

    movements::AlteracaoCritica m_change;
    movements::CriticalTyre m_tyre;
    movements::CriticalFigures m_figures;
    std::vector<movements::CriticalSwap> m_swaps;
    bool m_loaded = false; // a tyre row was found by the last load
    int m_swapRow = -1;
    QString m_vehicleOnEntry;
    QString m_reasonOnEntry;
};

inline TT_cad_critico* T_cad_critico = nullptr;
