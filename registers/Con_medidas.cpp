/*
 * Gives the base lookup its setup for PNEMEDID: two columns, with equal descriptions ordered by
 * code, and one target form for each of the letters A and B.
 */
#include "registers/Con_medidas.h"

TT_con_medidas::TT_con_medidas(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_con_medidas",
                         QStringLiteral("Consulta do Cadastro de Medidas"),
                         "PNEMEDID",
                         "ME_COD",
                         {{QStringLiteral("CÓDIGO"), QStringLiteral("ME_COD"), {}, {"ME_COD"}},
                          {QStringLiteral("DESCRIÇÃO"), QStringLiteral("ME_DES"), {}, {"ME_DES", "ME_COD"}}},
                         {{"A", "T_cad_medidas", "Ecodi", "Edesc"}, {"B", "T_cad_pneu", "Emedi", "Emedi"}}})
{
}
