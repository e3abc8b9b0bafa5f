#pragma once

#include "reports/cadastro/RegisterListingForm.h"

// "Emissão do Cadastro de Tipos de Borracha": the register of rubber types in code order. Created on demand.
class Tpne_tipo : public reports::RegisterListingForm
{
    Q_OBJECT
public:
    explicit Tpne_tipo(QWidget* owner = nullptr);
};

inline Tpne_tipo* pne_tipo = nullptr;
