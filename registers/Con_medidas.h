#pragma once

#include "registers/Lookup.h"

// "Consulta do Cadastro de Medidas": the tyre sizes, handed back to the register and the forms that
// name them.
class TT_con_medidas : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_medidas(QWidget* owner = nullptr);
};

inline TT_con_medidas* T_con_medidas = nullptr;
