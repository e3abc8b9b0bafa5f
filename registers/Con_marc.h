#pragma once

#include "registers/Lookup.h"

// "Consulta do Cadastro de Marcas": the brands, handed back to the register and the forms that
// name them.
class TT_con_marc : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_marc(QWidget* owner = nullptr);
};

inline TT_con_marc* T_con_marc = nullptr;
