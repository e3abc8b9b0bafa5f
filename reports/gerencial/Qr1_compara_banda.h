#pragma once

#include "platform/bands/Report.h"
#include "reports/gerencial/Gerencial.h"

// "Comparativo por Tipo de Banda de Rodagem": per retreader, size and rubber
// type, the tyres of the month's first, second and third retreads, the
// kilometres of the lives they ended and the cost per kilometre. Each
// retreader starts with its name and the headings. A4 portrait.
class Tqr1_compara_banda
{
public:
    Tqr1_compara_banda(db::Database& db, const reports::GerencialParameters& parameters);
    Tqr1_compara_banda(const Tqr1_compara_banda&) = delete;
    Tqr1_compara_banda& operator=(const Tqr1_compara_banda&) = delete;

    bands::Report Relat;

private:
    void RelatBeforePrint(bands::Report& relat);
    bool QRGroup1BeforePrint(bands::BandEvent& event);

    db::Database& m_db;
    reports::GerencialParameters m_parameters;
};
