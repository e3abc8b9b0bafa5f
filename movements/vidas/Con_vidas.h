#pragma once

#include "movements/vidas/AuditoriaVidas.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QElapsedTimer>
#include <optional>

class CompanyList;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TCurrencyEdit;
class TTextEdit;

namespace ui {
class StringGrid;
}

// "Análise de Vidas de Pneu": one tyre's register data with its swap, retread
// and repair rows; "&Conferência" audits their kilometres against the
// fuelling, "Corrigir divergências" writes the recomputed figures. Created on
// demand, modal.
class TT_con_vidas : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_con_vidas(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QGroupBox* GroupBox1; // " Pneu "
    QLabel* Label1;       // "Nº de Fogo:"
    TTextEdit* cod;
    QToolButton* BitBtn2;
    QLabel* seri;
    QLabel* marc;
    QLabel* medi;
    QLabel* mode;
    QLabel* tipo;
    QLabel* borr;
    QLabel* for1;
    QLabel* for2;
    QLabel* for3;
    QLabel* cond;
    TCurrencyEdit* kmt;
    TCurrencyEdit* rot;
    TCurrencyEdit* kt;
    QTabWidget* mult;
    ui::StringGrid* trocas;
    ui::StringGrid* reformas;
    ui::StringGrid* consertos;
    QWidget* tela2; // the audit panel
    QTabWidget* paginas;
    QPlainTextEdit* ctrocas;
    QPlainTextEdit* creformas;
    QPlainTextEdit* cconsertos;
    QPushButton* div1;
    QPushButton* div2;
    QPushButton* div3;
    TCurrencyEdit* troc1;
    TCurrencyEdit* troc2;
    TCurrencyEdit* refo1;
    TCurrencyEdit* refo2;
    TCurrencyEdit* cons1;
    TCurrencyEdit* cons2;
    QPushButton* Sair;
    QPushButton* Limpar;
    QPushButton* conf1;
    QPlainTextEdit* Memo1;

    // Loads the tyre whose number stands in cod; the tyre lookup runs it too.
    void codExit(QObject* sender);
    void BitBtn2Click();
    void conf1Click();
    void div1Click();
    // The audit and correction of every tyre, from the number in cod on.
    void codKeyDown();
    // The swap rows that repeat the movement before them, as delete texts.
    void Label1DblClick();
    void LimparClick();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildTyreBox();
    QWidget* buildAuditPage(QPlainTextEdit*& listing, QPushButton*& button, TCurrencyEdit*& stored,
                            TCurrencyEdit*& recomputed, const char* names[4]);
    void enableCorrections(bool enabled);
    void resetGrid();
    void clearLoaded();
    void showTyre(const movements::AuditedTyre& tyre);
    void showMovements();
    // Shows progress of a long run and keeps the window painted.
    void showProgress(const QString& tyre);

    movements::AuditoriaVidas m_auditoria;
    QDate m_openEnd;
    QElapsedTimer m_progressShown;
    std::optional<movements::TyreLives> m_lives;
    std::optional<movements::LifeAudit> m_audit;
};

inline TT_con_vidas* T_con_vidas = nullptr;
