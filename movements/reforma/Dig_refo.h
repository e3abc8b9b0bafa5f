#pragma once

#include "movements/reforma/RetornoPosting.h"
#include "platform/ui/Form.h"

class CompanyList;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace ui {
class MaskEdit;
}

// "Digitação de Reformas e Consertos": what comes back from the retreader, one
// tyre at a time (a retread, a repair, both, or a refusal), and the undo of a
// stored return. Lives for the whole run.
class TT_dig_refo : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_dig_refo(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QGroupBox* GroupBox3;
    TDataEdit* r_dat;
    ui::MaskEdit* r_doc;
    QToolButton* SpeedButton1;
    TTextEdit* r_pne;
    QToolButton* SpeedButton2;
    QLabel* des_p1;
    QLabel* des_p2;
    ui::MaskEdit* r_rec;
    QToolButton* BitBtn2;
    QLabel* des_rec;
    QGroupBox* GroupBox5;
    QRadioButton* tipo1;
    QRadioButton* tipo2;
    QRadioButton* tipo3;
    QCheckBox* gara;
    QCheckBox* sem;
    QCheckBox* recu;
    ui::MaskEdit* moti;
    QRadioButton* des1;
    QRadioButton* des2;
    QGroupBox* reforma;
    TTextEdit* r_tip;
    QToolButton* SpeedButton3;
    QLabel* des_tip;
    QRadioButton* t1;
    QRadioButton* t2;
    TCurrencyEdit* r_val;
    QGroupBox* conserto;
    TCurrencyEdit* r_val2;
    ui::MaskEdit* des_con;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    void r_datExit(QObject* sender);
    void r_docExit(QObject* sender);
    void r_pneExit(QObject* sender);
    void r_recExit(QObject* sender);
    void r_tipExit(QObject* sender);
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    // Shows the stored return of the date, document and tyre; false when there
    // is none (a new entry is then open) or the key is not complete.
    bool showStoredReturn();
    movements::ReturnKind kind() const;
    void setKind(movements::ReturnKind kind);
    movements::ReturnEntry entry() const;
    // The groups and fields that follow the kind, the warranty and the refusal.
    void refreshGroups();
    void showRefusal(bool refused, const QString& reason, bool toScrap);
    void showWarranty(const QString& warranty);
    void serviceCheck();
    void moveToAction();
    void refuse(const movements::RetreaderRefusal& refusal);

    movements::RetornoPosting m_posting;
    QString m_fidelity;
    QString m_service; // P_SC of the loaded tyre
    QString m_bound;   // its P_RECAP; " -" when no tyre is loaded
};

inline TT_dig_refo* T_dig_refo = nullptr;
