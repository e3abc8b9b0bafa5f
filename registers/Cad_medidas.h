/*
 * Declares a register form with a code and one description, which plugs into registers::Register
 * through three overridden hooks.
 */
#pragma once

#include "registers/Register.h"

// "Cadastro de Medidas": the tyre sizes of PNEMEDID.
class TT_cad_medidas : public registers::Register
{
    Q_OBJECT
public:
    explicit TT_cad_medidas(QWidget* owner = nullptr);

    TTextEdit* Ecodi;
    QLineEdit* Edesc;

protected:
    void showRow(const db::Query& row) override;
    Values updateValues() const override;
    void clearFields() override;
};

inline TT_cad_medidas* T_cad_medidas = nullptr;
