/*
 * Binds each control to a member of EstatisticaParameters once, in the constructor, so
 * parameters() only has to read the bound fields back. A derived form can bind more controls to
 * the same fields object, and they come back through that same read.
 */
#include "reports/estatistica/EstatisticaForm.h"

#include "app/Pneus.h"

#include <QCheckBox>

namespace reports {

EstatisticaForm::EstatisticaForm(QWidget* owner, const Design& design)
    : ParameterForm(owner, design), filters(this, TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size |
                                                      TyreRange::Model | TyreRange::Type)
{
    using P = EstatisticaParameters;
    fields.readsCompany(&P::company);
    // into() sets datai and dataf, which have no initialiser of their own.
    fields.period({.from = "datai", .to = "dataf"}, &P::from, &P::to).into(datai, dataf);
    fields.add(filters, &P::filters, Reset::OnActivation);
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLives, true);
}

void EstatisticaForm::activate()
{
    impressao->setChecked(false);
    filters.setUpSubConditions(connection());
}

QWidget* EstatisticaForm::firstField() const
{
    return filters.p_ini;
}

std::optional<EstatisticaParameters> EstatisticaForm::parameters()
{
    return fields.read();
}

} // namespace reports
