#include "reports/classes/Pne_estatistica.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/Data.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/classes/Qr_estatistica.h"
#include "reports/common/PeriodFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

} // namespace

Tpne_estatistica::Tpne_estatistica(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estatistica",
                            .caption = "Emissão da Estatística de Reformas por Marca/Medida",
                            .runButtonsEnabled = false})
{
    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    filtro->setObjectName(QStringLiteral("filtro"));
    // Both are required, but an empty field stays empty.
    dat1 = reports::periodField(filtro, "dat1", 1);
    dat2 = reports::periodField(filtro, "dat2", 1);
    vida = new QCheckBox(QStringLiteral("Considera Vida em Aberto"), filtro);
    vida->setObjectName(QStringLiteral("vida"));
    vida->setChecked(true);
    auto* grid = new QGridLayout(filtro);
    ui::addRow(grid, 0, QStringLiteral("Data Inicial:"), {dat1});
    grid->addWidget(new QLabel(QStringLiteral("Data Final:"), filtro), 0, 2);
    grid->addWidget(dat2, 0, 3);
    grid->addWidget(vida, 1, 0, 1, 4);
    body()->addWidget(filtro);
    setTabOrder(dat1, dat2);
    setTabOrder(dat2, vida);

    tipo_imp->setCurrentIndex(pageLayoutOutput);
    tipo_imp->setEnabled(false);
    onExit(dat1, &Tpne_estatistica::dat1Exit);
    onExit(dat2, &Tpne_estatistica::dat1Exit);
}

void Tpne_estatistica::dat1Exit(QObject*)
{
    const bool filled = !dat1->isBlank() && !dat2->isBlank();
    visualizar->setEnabled(filled);
    Imprimir->setEnabled(filled);
}

QWidget* Tpne_estatistica::firstField() const
{
    return dat1;
}

std::optional<reports::MarcaMedidaParameters> Tpne_estatistica::parameters()
{
    reports::MarcaMedidaParameters p;
    p.company = codigo_empresa.str();
    p.from = dat1->date();
    p.to = dat2->date();
    p.openLives = vida->isChecked();
    if (!p.from.isValid() || !p.to.isValid())
        return std::nullopt;
    return p;
}

void Tpne_estatistica::runPageLayout(const reports::MarcaMedidaParameters& parameters,
                                     const reports::RunOptions& options)
{
    Tqr_estatistica qr_estatistica(MenuPrinc->db, parameters);
    showLayout(qr_estatistica.Relat, options, QStringLiteral("Estatística de Reformas por Marca/Medida"));
}
