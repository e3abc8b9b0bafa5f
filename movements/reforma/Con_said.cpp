/*
 * Sets up a browse window over the dispatch movements and can hand the chosen document to the
 * dispatch form. The constructor gives the shared query form its table and columns; activation
 * resets the filters and loads the grid. accept() fills the caller's date and document and then
 * runs its exit handling.
 */
#include "movements/reforma/Con_said.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/reforma/Dig_said.h"
#include "platform/ui/QueryGrid.h"

#include <QPushButton>

// No captions are given for a retreader range, and this form leaves r_ini and r_fin alone. p_ini
// and p_fin are the base form's tyre fields.
TT_con_said::TT_con_said(QWidget* owner)
    : movements::MovementQueryForm(
          owner, movements::dispatchTable,
          {{"DATA", "S_DAT", "dd/mm/yyyy", {"S_EMP", "S_DAT", "S_DOC", "S_PNE"}},
           {"DOCUMENTO", "S_DOC", "", {"S_EMP", "S_DOC", "S_DAT", "S_PNE"}},
           {"REFORMADOR", "S_FOR", "", {"S_EMP", "S_FOR", "S_PNE", "S_DAT", "S_DOC"}},
           {"PNEU", "S_PNE", "", {"S_EMP", "S_PNE", "S_DAT", "S_DOC"}},
           {"KM", "S_KM", "#,##0.0", {"S_EMP", "S_KM", "S_DAT", "S_DOC", "S_PNE"}},
           {"RODAGEM", "S_RO", "#,##0.0", {"S_EMP", "S_RO", "S_DAT", "S_DOC", "S_PNE"}},
           {"VALOR", "S_VAL", "#,##0.00", {"S_EMP", "S_VAL", "S_DAT", "S_DOC", "S_PNE"}}},
          "S_DOC", {false, nullptr, nullptr, "p_ini", "p_fin"}),
      p_ini(tyreFrom), p_fin(tyreTo)
{
    setObjectName(QStringLiteral("T_con_said"));
    setWindowTitle(QStringLiteral("Consulta de Saídas para Recapador"));
}

void TT_con_said::FormActivate()
{
    datai->setDate(QDate());
    for (TTextEdit* e : {p_ini, p_fin}) {
        e->clear();
        // Emptied as well as disabled, so a tyre range from an earlier use does not stay behind in
        // fields the user cannot edit.
        e->setEnabled(false);
    }
    DBGrid1TitleClick(0);
}

void TT_con_said::accept(int row)
{
    auto* caller = qobject_cast<TT_dig_said*>(parentWidget());
    if (origem_consulta != QLatin1String("A") || !caller)
        return;
    caller->D_DD->setDate(DBGrid1->value(row, QStringLiteral("S_DAT")).toDate());
    caller->D_DOC->setText(DBGrid1->text(row, QStringLiteral("S_DOC")));
    // Runs last, so that the caller's handling of D_DOC finds both the date and the document of
    // the chosen row.
    caller->runExit(caller->D_DOC, BitBtn1);
}
