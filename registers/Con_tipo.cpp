/*
 * Gives the base lookup its setup for PNETIPO: three columns and one target form for each of the
 * letters A, B and C. The orders by D_DE and D_BO end in D_CO, so types with equal text keep a
 * fixed sequence.
 */
#include "registers/Con_tipo.h"

TT_con_tipo::TT_con_tipo(QWidget* owner)
    : registers::Lookup(owner, {"T_con_tipo",
                                QStringLiteral("Consulta do Cadastro de Tipos de Borracha"),
                                "PNETIPO",
                                "D_CO",
                                {{QStringLiteral("CODIGO"), QStringLiteral("D_CO"), {}, {"D_CO"}},
                                 {QStringLiteral("DESENHO"), QStringLiteral("D_DE"), {}, {"D_DE", "D_CO"}},
                                 {QStringLiteral("BORRACHA"), QStringLiteral("D_BO"), {}, {"D_BO", "D_CO"}}},
                                {{"A", "T_cad_tipo", "Ecodi", "Edesc"},
                                 {"B", "T_cad_pneu", "tipo", "forn"},
                                 {"C", "T_dig_refo", "r_tip", "r_val"}}})
{
}
