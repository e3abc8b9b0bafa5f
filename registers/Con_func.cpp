/*
 * Sets up a lookup over FREFUNCI with a company list above the grid. The company chosen there is
 * the one selectRows binds, so the list has to exist and be filled before the first query.
 * Choosing another company, or activating the form again, lists the rows anew by the first column.
 */
#include "registers/Con_func.h"

#include "app/Empresas.h"
#include "platform/db/Database.h"

#include <QVBoxLayout>

TT_con_func::TT_con_func(QWidget* owner)
    : registers::Lookup(
          owner, {"T_con_func",
                  QStringLiteral("Consulta de Funcionários"),
                  "FREFUNCI",
                  "F_COD",
                  {{QStringLiteral("CODIGO"), QStringLiteral("F_COD"), {}, {"F_EMP", "F_COD"}},
                   {QStringLiteral("NOME"), QStringLiteral("F_NOM"), {}, {"F_EMP", "F_NOM", "F_COD"}},
                   {QStringLiteral("APELIDO"), QStringLiteral("F_APE"), {}, {"F_EMP", "F_APE", "F_COD"}},
                   {QStringLiteral("FUNCAO"), QStringLiteral("F_DE"), {}, {"F_EMP", "F_DE", "F_COD"}}},
                  {{"A", "T_dig_troc", "exe"}, {"B", "T_cad_req", "sol"}, {"C", "T_dig_sulcos", "exe"}}})
{
    // It only chooses whose employees are shown: the current company stays.
    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setSwitching(false);
    todas_as_empresas->fill();
    // Connected only after fill, so filling cannot start a query through this callback.
    todas_as_empresas->setOnSwitched([this] { DBGrid1TitleClick(0); });
    body()->insertWidget(0, todas_as_empresas);
    DBGrid1TitleClick(0);
}

void TT_con_func::FormActivate()
{
    DBGrid1TitleClick(0);
}

ui::RowStatement TT_con_func::selectRows(const QStringList& order)
{
    // The inner joins also filter: an employee appears only with a FOLCONDI row whose C_AT is 0
    // and a FOLFUNCA row whose F_GR is 4.
    ui::RowStatement rows(QStringLiteral("SELECT * FROM FREFUNCI JOIN FOLCONDI ON C_CO = F_CON AND C_AT = 0 "
                                         "JOIN FOLFUNCA ON F_CO = F_FUN AND F_GR = 4 WHERE F_EMP = :emp"),
                          order);
    rows.bind(QStringLiteral("emp"), todas_as_empresas->chosenCode());
    return rows;
}
