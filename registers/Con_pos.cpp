/*
 * Gives the base lookup its setup for PNEPOSIC: three columns, where equal descriptions or equal
 * P_ATU values are ordered by P_POS, and a single target form under the letter A.
 */
#include "registers/Con_pos.h"

TT_con_pos::TT_con_pos(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_con_pos",
                         QStringLiteral("Consulta do Cadastro de Posições"),
                         "PNEPOSIC",
                         "P_POS",
                         {{QStringLiteral("CODIGO"), QStringLiteral("P_POS"), {}, {"P_POS"}},
                          {QStringLiteral("DESCRIÇÃO"), QStringLiteral("P_DES"), {}, {"P_DES", "P_POS"}},
                          {QStringLiteral("KM"), QStringLiteral("P_ATU"), {}, {"P_ATU", "P_POS"}}},
                         {{"A", "T_cad_pos", "pos", "des"}}})
{
}
