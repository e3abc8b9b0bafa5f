#include "reports/estatistica/EstatisticaForm.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/PeriodFields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace reports {

EstatisticaForm::EstatisticaForm(QWidget* owner, const Design& design)
    : ParameterForm(owner, design), datai(periodField(this, "datai", 1)),
      dataf(periodField(this, "dataf", 1)),
      filters(this,
              TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    auto* period = new QGridLayout;
    period->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this), 0, 0);
    period->addWidget(datai, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 0, 2);
    period->addWidget(dataf, 0, 3);
    period->setColumnStretch(4, 1);
    body()->addLayout(period);
    filters.addTo(body());
    vida = new QCheckBox(QStringLiteral("Considera Vida em Aberto"), this);
    vida->setObjectName(QStringLiteral("vida"));
    vida->setChecked(true);
    body()->addWidget(vida);
}

void EstatisticaForm::activate()
{
    filters.clearRanges();
    impressao->setChecked(false);
    filters.setUpSubConditions(MenuPrinc->db);
}

QWidget* EstatisticaForm::firstField() const
{
    return filters.p_ini;
}

std::optional<EstatisticaParameters> EstatisticaForm::parameters()
{
    QDate from, to;
    if (!datai->readBound(from) || !dataf->readBound(to))
        return std::nullopt;
    std::optional<TyreFilterValues> values = filters.values();
    if (!values)
        return std::nullopt;
    EstatisticaParameters p;
    p.company = codigo_empresa.str();
    p.filters = *values;
    p.from = from;
    p.to = to;
    p.openLives = vida->isChecked();
    return p;
}

} // namespace reports
