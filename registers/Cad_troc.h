#pragma once

#include "registers/Register.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace controls {
class RadioGroup;
}

// "Cadastro de Motivos de Troca": the swap reasons of PNETROCA, each saying
// where the removed tyre goes and which counters of the fitted tyre a swap
// zeroes.
class TT_cad_troc : public registers::Register
{
    Q_OBJECT
public:
    explicit TT_cad_troc(QWidget* owner = nullptr);

    TTextEdit* Ecodi;
    QLineEdit* desc;
    controls::RadioGroup* dest;        // item number = T_DT
    QCheckBox* zerq;                   // "Rodagem", shown only
    QCheckBox* zerr;                   // "Km de Troca"
    std::array<QRadioButton*, 6> sc{}; // sc1 ... sc6, number = T_SC

protected:
    void FormActivate() override;
    void showRow(const db::Query& row) override;
    Values updateValues() const override;
    void clearFields() override;
    bool insertAllowed() override;

private:
    QButtonGroup* m_subconditions;
};

inline TT_cad_troc* T_cad_troc = nullptr;
