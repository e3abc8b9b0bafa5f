#pragma once

#include "reports/cadastro/CadastroForm.h"

// "Emissão do Cadastro de Tipos de Borracha": the register of rubber types in code order. Created on demand.
class Tpne_tipo : public reports::CadastroForm
{
    Q_OBJECT
public:
    explicit Tpne_tipo(QWidget* owner = nullptr);
};

inline Tpne_tipo* pne_tipo = nullptr;
