#pragma once

#include "reports/cadastro/RegisterListingForm.h"

// "Emissão do Cadastro de Modelos": the register of models in code order. Created on demand.
class Tpne_modelos : public reports::RegisterListingForm
{
    Q_OBJECT
public:
    explicit Tpne_modelos(QWidget* owner = nullptr);
};

inline Tpne_modelos* pne_modelos = nullptr;
