/*
 * Gives the base lookup its setup for PNEMARCA: two columns, with equal makers ordered by code,
 * and one target form for each of the letters A and B.
 */
#include "registers/Con_marc.h"

TT_con_marc::TT_con_marc(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_con_marc",
                         QStringLiteral("Consulta do Cadastro de Marcas"),
                         "PNEMARCA",
                         "M_CO",
                         {{QStringLiteral("CÓDIGO"), QStringLiteral("M_CO"), {}, {"M_CO"}},
                          {QStringLiteral("FABRICANTE"), QStringLiteral("M_FA"), {}, {"M_FA", "M_CO"}}},
                         {{"A", "T_cad_marc", "Ecodi", "Efabri"}, {"B", "T_cad_pneu", "Emarc", "tipo"}}})
{
}
