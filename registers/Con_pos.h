#pragma once

#include "registers/Lookup.h"

// "Consulta do Cadastro de Posições": the wheel positions, handed back to the register and the forms that
// name them.
class TT_con_pos : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_pos(QWidget* owner = nullptr);
};

inline TT_con_pos* T_con_pos = nullptr;
