#pragma once

#include "registers/Register.h"

// "Cadastro de Tipos de Borracha": the tread rubber types of PNETIPO.
class TT_cad_tipo : public registers::Register
{
    Q_OBJECT
public:
    explicit TT_cad_tipo(QWidget* owner = nullptr);

    TTextEdit* Ecodi;
    QLineEdit* Edesc;
    QLineEdit* Eborr;

protected:
    void showRow(const db::Query& row) override;
    Values updateValues() const override;
    void clearFields() override;
};

inline TT_cad_tipo* T_cad_tipo = nullptr;
