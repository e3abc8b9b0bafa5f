#pragma once

#include "movements/reforma/SaidaPosting.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QSet>
#include <array>
#include <utility>

class CompanyList;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDataEdit;
class TTextEdit;

namespace ui {
class MaskEdit;
class StringGrid;
} // namespace ui

// "Saída de Pneus para Reformador": makes up a dispatch document (date,
// number, retreader and the stock tyres sent with their service), writes it,
// shows a saved one again and undoes it, whole or one tyre at a time. Lives
// for the whole run.
class TT_dig_said : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_dig_said(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    TDataEdit* D_DD;
    ui::MaskEdit* D_DOC;
    QToolButton* BitBtn2;
    ui::MaskEdit* D_FOR;
    QToolButton* bot_doc;
    QLabel* des_for;
    TTextEdit* c_pne;
    QToolButton* SpeedButton1;
    std::array<QLabel*, 4> des_pne{}; // des_pne1 ... des_pne4
    std::array<QRadioButton*, 5> t{}; // t1 ... t5
    ui::StringGrid* Lanca;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Fechar;
    QPushButton* Limpar;
    QPushButton* Sair;

    void D_DOCExit(QObject* sender);
    void D_FORExit(QObject* sender);
    void c_pneExit(QObject* sender);
    void IncluirClick();
    void FecharClick();
    void ExcluirClick();
    void LimparClick();
    void LancaDblClick(int row);

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    // Shows the saved document of the date and number on screen; false when
    // there is none.
    bool showSavedDocument();
    movements::DispatchHeader header() const;
    QString serviceLetter() const;
    void clearTyre();
    void refuse(const movements::RetreaderRefusal& refusal);
    bool inGrid(const QString& tyre) const;
    // Puts a row's kilometres into the grid in the program's format and keeps
    // their exact values, which the document is written with.
    void showKm(int row, const QString& tyre, db::Fixed totalKm, db::Fixed lifeKm);

    movements::SaidaPosting m_posting;
    QString m_fidelity;
    // The saved document on screen and its tyres; rows of other tyres were
    // only added on screen.
    movements::DispatchHeader m_saved;
    QSet<QString> m_savedTyres;
    // The exact P_KM and P_RO of each tyre in the grid.
    QHash<QString, std::pair<db::Fixed, db::Fixed>> m_gridKm;
};

inline TT_dig_said* T_dig_said = nullptr;
