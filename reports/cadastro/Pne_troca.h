#pragma once

#include "reports/cadastro/CadastroForm.h"

// "Emissão do Cadastro de Motivos de Troca": the register of swap reasons in code order. Created on demand.
class Tpne_troca : public reports::CadastroForm
{
    Q_OBJECT
public:
    explicit Tpne_troca(QWidget* owner = nullptr);
};

inline Tpne_troca* pne_troca = nullptr;
