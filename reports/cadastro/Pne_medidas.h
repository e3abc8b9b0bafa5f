#pragma once

#include "reports/cadastro/CadastroForm.h"

// "Emissão do Cadastro de Medidas": the register of sizes in code order. Created on demand.
class Tpne_medidas : public reports::CadastroForm
{
    Q_OBJECT
public:
    explicit Tpne_medidas(QWidget* owner = nullptr);
};

inline Tpne_medidas* pne_medidas = nullptr;
