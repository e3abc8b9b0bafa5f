/*
 * Sets up a browse window over the repair movements by giving the shared query form its table,
 * columns and filter captions. Each column's field list starts with the company and then the
 * column's own field. Activation resets the filters and then loads the grid through the first
 * column's title click, as a switch of company does.
 */
#include "movements/reforma/Con_movc.h"

#include "app/Empresas.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/ui/MaskEdit.h"

#include <QGridLayout>

// p1 and p2 are second names for the base form's tyreFrom and tyreTo, not extra fields.
TT_con_movc::TT_con_movc(QWidget* owner)
    : movements::MovementQueryForm(
          owner, movements::repairTable,
          {{"DATA", "MC_DAT", "dd/mm/yyyy", {"MC_EMP", "MC_DAT", "MC_DOC", "MC_PNE"}},
           {"DOC", "MC_DOC", "", {"MC_EMP", "MC_DOC", "MC_DAT", "MC_PNE"}},
           {"PNEU", "MC_PNE", "", {"MC_EMP", "MC_PNE", "MC_DAT", "MC_DOC"}},
           {"REFORM", "MC_REC", "", {"MC_EMP", "MC_REC", "MC_DAT", "MC_DOC", "MC_PNE"}},
           {"VALOR", "MC_VAL", "#,##0.00", {"MC_EMP", "MC_VAL", "MC_DAT", "MC_DOC", "MC_PNE"}},
           {"KM", "MC_KM", "#,##0.0", {"MC_EMP", "MC_KM", "MC_DAT", "MC_DOC", "MC_PNE"}},
           {"RODAGEM", "MC_RO", "#,##0.0", {"MC_EMP", "MC_RO", "MC_DAT", "MC_DOC", "MC_PNE"}},
           {"KM TROCA", "MC_TR", "#,##0.0", {"MC_EMP", "MC_TR", "MC_DAT", "MC_DOC", "MC_PNE"}}},
          "MC_DOC", {true, "Reformador Inicial:", "Reformador Final:", "p1", "p2"}),
      p1(tyreFrom), p2(tyreTo)
{
    setObjectName(QStringLiteral("T_con_movc"));
    setWindowTitle(QStringLiteral("Consulta Movimento de Consertos"));
    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setOnSwitched([this] { DBGrid1TitleClick(0); });
    top()->addWidget(todas_as_empresas, 0, 0);
}

void TT_con_movc::FormActivate()
{
    todas_as_empresas->fill();
    // A null QDate leaves the date empty. The filters must be reset before DBGrid1TitleClick(0),
    // which would otherwise work with the previous ones. The tyre range is not touched here.
    datai->setDate(QDate());
    dataf->setDate(QDate());
    for (ui::MaskEdit* r : {r_ini, r_fin}) {
        movements::applySupplierMask(r);
        r->setText(QString());
    }
    DBGrid1TitleClick(0);
    datai->setFocus();
}
