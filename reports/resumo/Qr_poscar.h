#pragma once

#include "platform/bands/Report.h"
#include "reports/resumo/Poscar.h"

// The page layout of the position of the register: the fire numbers of every
// company by condition in five page columns, each condition closed by its
// count and followed by a new page. Lives for one preview or print.
class Tqr_poscar
{
public:
    Tqr_poscar(db::Database& db, const reports::PoscarParameters& parameters);

    bands::Report Relat;
};
