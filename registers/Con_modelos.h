#pragma once

#include "registers/Lookup.h"

// "Consulta do Cadastro de Modelos": the tyre models, handed back to the register and the forms that
// name them.
class TT_con_modelos : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_modelos(QWidget* owner = nullptr);
};

inline TT_con_modelos* T_con_modelos = nullptr;
