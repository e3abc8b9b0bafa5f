#pragma once

#include "registers/Register.h"

// "Cadastro de Marcas": the tyre brands of PNEMARCA, shared by all companies.
class TT_cad_marc : public registers::Register
{
    Q_OBJECT
public:
    explicit TT_cad_marc(QWidget* owner = nullptr);

    TTextEdit* Ecodi;
    QLineEdit* Efabri;

protected:
    void showRow(const db::Query& row) override;
    Values insertValues() const override;
    Values updateValues() const override;
    void clearFields() override;
};

inline TT_cad_marc* T_cad_marc = nullptr;
