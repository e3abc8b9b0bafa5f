#pragma once

#include "registers/Lookup.h"

// "Consulta do Cadastro de Tipos de Borracha": the rubber types, handed back to the register and the forms
// that name them.
class TT_con_tipo : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_tipo(QWidget* owner = nullptr);
};

inline TT_con_tipo* T_con_tipo = nullptr;
