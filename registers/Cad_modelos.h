#pragma once

#include "registers/Register.h"

class QRadioButton;

// "Cadastro de Modelos": the tyre models of PNEMODEL, with their ply rating
// and structure.
class TT_cad_modelos : public registers::Register
{
    Q_OBJECT
public:
    explicit TT_cad_modelos(QWidget* owner = nullptr);

    TTextEdit* Ecodi;
    QLineEdit* Edesc;
    QLineEdit* Ecaplo;
    QRadioButton* est1; // "Diagonal"
    QRadioButton* est2; // "Radial"

protected:
    void showRow(const db::Query& row) override;
    Values updateValues() const override;
    void clearFields() override;
};

inline TT_cad_modelos* T_cad_modelos = nullptr;
