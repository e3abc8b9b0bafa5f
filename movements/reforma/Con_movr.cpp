/*
 * Sets up a browse window over the retread movements and can hand the chosen row to the return
 * form. The constructor gives the shared query form its table, columns and captions; activation
 * resets the filters before loading the grid. accept() copies date, document and tyre into the
 * caller and then runs its exit handling.
 */
#include "movements/reforma/Con_movr.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/reforma/Dig_refo.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"

#include <QPushButton>

// p1 and p2 point to the base form's own tyre fields, which exist by then because the base is
// constructed first.
TT_con_movr::TT_con_movr(QWidget* owner)
    : movements::MovementQueryForm(
          owner, movements::retreadTable,
          {{"DATA", "MR_DAT", "dd/mm/yyyy", {"MR_EMP", "MR_DAT", "MR_DOC", "MR_PNE"}},
           {"PNEU", "MR_PNE", "", {"MR_EMP", "MR_PNE", "MR_DAT", "MR_DOC"}},
           {"DOCUMENTO", "MR_DOC", "", {"MR_EMP", "MR_DOC", "MR_PNE", "MR_DAT"}},
           {"RECAP", "MR_REC", "", {"MR_EMP", "MR_REC", "MR_DAT", "MR_DOC", "MR_PNE"}},
           {"TIPO", "MR_TIP", "", {"MR_EMP", "MR_TIP", "MR_PNE", "MR_DAT", "MR_DOC"}},
           {"VALOR", "MR_VAL", "#,##0.00", {"MR_EMP", "MR_VAL", "MR_PNE", "MR_DAT", "MR_DOC"}},
           {"KM", "MR_KM", "#,##0.0", {"MR_EMP", "MR_KM", "MR_PNE", "MR_DAT", "MR_DOC"}},
           {"RODAGEM", "MR_RO", "#,##0.0", {"MR_EMP", "MR_RO", "MR_PNE", "MR_DAT", "MR_DOC"}}},
          "MR_DOC", {true, "Reform Inicial:", "Reform Final:", "p1", "p2"}),
      p1(tyreFrom), p2(tyreTo)
{
    setObjectName(QStringLiteral("T_con_movr"));
    setWindowTitle(QStringLiteral("Consulta Movimento de Reformas"));
}

void TT_con_movr::FormActivate()
{
    // Both ends of the period start at today, so the window opens on a single day.
    datai->setDate(platform::today());
    dataf->setDate(platform::today());
    for (ui::MaskEdit* r : {r_ini, r_fin}) {
        movements::applySupplierMask(r);
        r->setText(QString());
    }
    DBGrid1TitleClick(0);
    datai->setFocus();
}

void TT_con_movr::accept(int row)
{
    // The cast gives null when the window has no parent or another kind of parent; the choice then
    // has no effect, as with an origin other than "A".
    auto* caller = qobject_cast<TT_dig_refo*>(parentWidget());
    if (origem_consulta != QLatin1String("A") || !caller)
        return;
    caller->r_dat->setDate(DBGrid1->value(row, QStringLiteral("MR_DAT")).toDate());
    caller->r_doc->setText(DBGrid1->text(row, QStringLiteral("MR_DOC")));
    // With the tyre too the key is complete and the stored return shows.
    caller->r_pne->setText(DBGrid1->text(row, QStringLiteral("MR_PNE")));
    // Leaving r_doc makes the caller search by date, document and tyre, so the three fields must
    // be filled before this call.
    caller->runExit(caller->r_doc, BitBtn1);
}
