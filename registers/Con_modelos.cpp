/*
 * Gives the base lookup its setup for PNEMODEL: four sortable columns and one target form for each
 * of the letters A and B. Every order ends in MO_COD, so models that share a description, MO_CLO
 * or MO_EST keep a fixed sequence.
 */
#include "registers/Con_modelos.h"

TT_con_modelos::TT_con_modelos(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_con_modelos",
                         QStringLiteral("Consulta do Cadastro de Modelos"),
                         "PNEMODEL",
                         "MO_COD",
                         {{QStringLiteral("CÓDIGO"), QStringLiteral("MO_COD"), {}, {"MO_COD"}},
                          {QStringLiteral("DESCRIÇÃO"), QStringLiteral("MO_DES"), {}, {"MO_DES", "MO_COD"}},
                          {QStringLiteral("LONAS"), QStringLiteral("MO_CLO"), {}, {"MO_CLO", "MO_COD"}},
                          {QStringLiteral("ESTRUTURA"), QStringLiteral("MO_EST"), {}, {"MO_EST", "MO_COD"}}},
                         {{"A", "T_cad_modelos", "Ecodi", "Edesc"}, {"B", "T_cad_pneu", "Emode", "Emode"}}})
{
}
