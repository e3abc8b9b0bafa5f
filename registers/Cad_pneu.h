#pragma once

#include "platform/ui/Form.h"
#include "registers/Pneu.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CompanyList;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace ui {
class MaskEdit;
}

// "Cadastro de Pneus": creates a tyre, shows a stored one with its condition,
// location, kilometres and counters, edits its identification and purchase
// data, deletes it, and opens its history. Lives for the whole run beside the
// main window.
class TT_cad_pneu : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_cad_pneu(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "Cadastro Principal"
    QWidget* TabSheet2; // "Cadastro Complementar"

    TTextEdit* Ecodi;
    QToolButton* BitBtn2;
    QLineEdit* serie;
    QLineEdit* dot;
    TTextEdit* Emarc;
    QLabel* des_mar;
    QToolButton* SpeedButton1;
    TTextEdit* Emedi;
    QLabel* des_med;
    QToolButton* SpeedButton5;
    TTextEdit* Emode;
    QLabel* des_mod;
    QLabel* des_mod2;
    QLabel* des_mod3;
    QToolButton* SpeedButton6;
    TTextEdit* tipo;
    QLabel* des_tip;
    QLabel* des_tip2;
    QToolButton* SpeedButton2;
    TCurrencyEdit* km;
    TCurrencyEdit* kr;
    TCurrencyEdit* kt;
    TCurrencyEdit* km1;
    std::array<QRadioButton*, 5> cond{};        // cond1 ... cond5: P_CO "0" to "4"
    QLabel* sc;                                 // the service letter at the retreader
    std::array<QRadioButton*, 6> subcondicao{}; // sc1 ... sc6: P_C2 "1" to "6"
    QLineEdit* carro;
    QComboBox* posic;
    TDataEdit* dc;
    TDataEdit* d_est;

    ui::MaskEdit* forn;
    QLabel* des_for;
    QToolButton* SpeedButton3;
    TDataEdit* dtcomp;
    QLineEdit* num_nf;
    TCurrencyEdit* valor;
    QRadioButton* compra1;
    QRadioButton* compra2;
    QLabel* n_ref;
    QLabel* n_con;
    QLabel* n_tro;
    QPushButton* B1;
    ui::MaskEdit* recap;
    QLabel* des_recap;
    QToolButton* SpeedButton4;

    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Alterar;
    QPushButton* Limpar;
    QPushButton* Sair;

    // The lookups run these with their own sender.
    void EcodiExit(QObject* sender);
    void EmarcExit(QObject* sender);
    void EmediExit(QObject* sender);
    void EmodeExit(QObject* sender);
    void tipoExit(QObject* sender);
    void fornExit(QObject* sender);
    void recapExit(QObject* sender);

    void IncluirClick();
    void ExcluirClick();
    void AlterarClick();
    void LimparClick();
    void SairClick();
    void B1Click();

    // "&Incluir", "&Excluir" and "&Alterar"; the history button follows "&Excluir".
    void Habilita_Botoes(bool incluir, bool excluir, bool alterar);

    // The condition code the condition radios show, "0" to "4".
    QString condicaoMostrada() const;

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    QWidget* buildMainPage();
    QWidget* buildComplementPage();
    void lookupButton(QToolButton* button, const char* letter, const char* form);
    void applySupplierMask();
    void setSubConditionEnabled(bool enabled);
    void selectCondition(const QString& condition);
    void selectSubCondition(const QString& subCondition);
    void refillPositions();
    void selectPosition(const QString& code);
    void showTyre(const registers::StoredTyre& tyre);
    void offerNewNumber();
    // A master-data code: `show` fills its panels from the code's row and says
    // whether there was one; without one, the warning.
    void masterExit(TTextEdit* field, const QString& missing, const std::function<bool(const QString&)>& show,
                    const std::vector<QLabel*>& panels);
    void supplierExit(ui::MaskEdit* field, QLabel* name, const QString& missing);
    bool checksPass();
    registers::TyreData dataOnScreen() const;

    QButtonGroup* m_conditions;
    QButtonGroup* m_subConditions;
    QString m_automatic = QStringLiteral("N");     // P_AUT as read at activation
    std::optional<registers::StoredTyre> m_loaded; // the stored tyre shown, as it was read
    bool m_showing = false;                        // the form is being shown, not coming back to the front
};

inline TT_cad_pneu* T_cad_pneu = nullptr;
