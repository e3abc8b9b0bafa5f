#pragma once

#include "platform/bands/Report.h"
#include "reports/gerencial/Gerencial.h"

// "Média de Alisamento (Pneus Novos)": per brand, size and rubber type, the
// new tyres that had their first retread in the month, with the kilometres
// they ran as new and their cost per kilometre. A4 portrait.
class Tqr1_media_alisamento
{
public:
    Tqr1_media_alisamento(db::Database& db, const reports::GerencialParameters& parameters);
    Tqr1_media_alisamento(const Tqr1_media_alisamento&) = delete;
    Tqr1_media_alisamento& operator=(const Tqr1_media_alisamento&) = delete;

    bands::Report Relat;

private:
    void RelatBeforePrint(bands::Report& relat);
    bool detalhesBeforePrint(bands::BandEvent& event);

    db::Database& m_db;
    reports::GerencialParameters m_parameters;
};
