#pragma once

#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "controls/Inteiro.h"
#include "platform/ui/Form.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

// A form built on the base the way the program's forms are: one control of
// each kind, exit handlers that record what they see, a button bar, a flat
// lookup button that opens a modal lookup. Every handler appends to log.
class SampleForm : public ui::Form
{
    Q_OBJECT
public:
    explicit SampleForm(QWidget* owner = nullptr);

    TTextEdit* Ecodi;     // code of three digits
    TIntEdit* numero;     // a whole number
    TDataEdit* t_dat;     // a date that stays blank (Tag 1)
    TCurrencyEdit* valor; // an amount
    ui::MaskEdit* forn;   // a supplier code under the letter mask
    QCheckBox* ativo;
    QComboBox* lista;
    ui::StringGrid* Lanca;
    QPushButton* Incluir;
    QPushButton* Limpar;
    QPushButton* Gravar;  // acts without taking the focus
    QToolButton* BitBtn2; // lookup, never takes the focus

    QStringList log;
    // What "&Limpar" does besides logging, and whether the lookup moves the
    // focus on after writing the code.
    std::function<void()> limparAction;
    bool lookupMovesFocus = true;

    void EcodiExit(QObject* sender);
    void t_datExit(QObject* sender);
    void IncluirClick();
    void BitBtn2Click();

protected:
    void FormActivate() override;

private:
    void logExit(const QString& handler, QObject* sender, const QString& text);
};

// The lookup the sample form opens: "&Ok" writes a code into the caller's
// field, runs the field's exit with itself as sender and moves the caller's
// focus to the amount.
class SampleLookup : public ui::Form
{
    Q_OBJECT
public:
    SampleLookup(QWidget* owner, SampleForm* caller);

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    SampleForm* m_caller;
};
