#pragma once

#include "registers/Lookup.h"

// "Consulta do Cadastro de Motivos de Trocas": the swap reasons, handed back to the register and the forms
// that name them.
class TT_con_troc : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_troc(QWidget* owner = nullptr);
};

inline TT_con_troc* T_con_troc = nullptr;
