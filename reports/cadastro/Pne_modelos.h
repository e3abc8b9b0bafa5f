#pragma once

#include "reports/cadastro/CadastroForm.h"

// "Emissão do Cadastro de Modelos": the register of models in code order. Created on demand.
class Tpne_modelos : public reports::CadastroForm
{
    Q_OBJECT
public:
    explicit Tpne_modelos(QWidget* owner = nullptr);
};

inline Tpne_modelos* pne_modelos = nullptr;
