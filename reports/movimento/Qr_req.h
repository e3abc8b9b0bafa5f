#pragma once

#include "platform/bands/Report.h"
#include "reports/movimento/Requisicoes.h"

// The page layout of the requisitions: one line per requisition with the
// type's word and the requester's name, printed also when there are none.
// Lives for one preview or print.
class Tqr_req
{
public:
    Tqr_req(db::Database& db, const reports::RequisicoesParameters& parameters);
    Tqr_req(const Tqr_req&) = delete;
    Tqr_req& operator=(const Tqr_req&) = delete;

    bands::Report Relat;

private:
    bool detalhesBeforePrint(bands::BandEvent& event);
};
