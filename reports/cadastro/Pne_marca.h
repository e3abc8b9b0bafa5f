#pragma once

#include "reports/cadastro/CadastroForm.h"

// "Emissão do Cadastro de Marcas": the register of brands in code order. Created on demand.
class Tpne_marca : public reports::CadastroForm
{
    Q_OBJECT
public:
    explicit Tpne_marca(QWidget* owner = nullptr);
};

inline Tpne_marca* pne_marca = nullptr;
