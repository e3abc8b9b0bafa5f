#pragma once

#include "platform/bands/Report.h"
#include "reports/gerencial/Gerencial.h"

// "Comparativo de Pneus Recauchutados por Marca e Medida": per brand and
// size, the tyres of the month's first, second and third retreads, the
// kilometres of the lives they ended and the cost per kilometre. A4 portrait.
class Tqr1_compara_marca_medida
{
public:
    Tqr1_compara_marca_medida(db::Database& db, const reports::GerencialParameters& parameters);
    Tqr1_compara_marca_medida(const Tqr1_compara_marca_medida&) = delete;
    Tqr1_compara_marca_medida& operator=(const Tqr1_compara_marca_medida&) = delete;

    bands::Report Relat;

private:
    void RelatBeforePrint(bands::Report& relat);

    db::Database& m_db;
    reports::GerencialParameters m_parameters;
};
