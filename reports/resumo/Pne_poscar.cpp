#include "reports/resumo/Pne_poscar.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "platform/ui/Dialogs.h"
#include "reports/resumo/Qr_poscar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

Tpne_poscar::Tpne_poscar(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_poscar", .caption = "Emissão da Posição do Cadastro"}),
      filters(this, reports::TyreRange::FireNumber)
{
    filters.addTo(body());
    exibir = new QGroupBox(QStringLiteral(" Exibir "), this);
    exibir->setObjectName(QStringLiteral("exibir"));
    auto* column = new QVBoxLayout(exibir);
    const auto radio = [&](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), exibir);
        button->setObjectName(QLatin1String(name));
        column->addWidget(button);
        return button;
    };
    e1 = radio("e1", "Km Total");
    e2 = radio("e2", "Rodagem");
    e3 = radio("e3", "Veículo e Posição");
    e1->setChecked(true);
    body()->addWidget(exibir);
    on(tipo_imp, &QComboBox::currentIndexChanged, [this] { tipo_impClick(); });
    tipo_impClick();
}

void Tpne_poscar::tipo_impClick()
{
    exibir->setVisible(tipo_imp->currentIndex() == pageLayoutOutput);
}

void Tpne_poscar::activate()
{
    filters.clearRanges();
    impressao->setChecked(false);
    filters.setUpSubConditions(MenuPrinc->db);
}

QWidget* Tpne_poscar::firstField() const
{
    return filters.firstField();
}

std::optional<reports::PoscarParameters> Tpne_poscar::parameters()
{
    reports::PoscarParameters p;
    const auto values = filters.values();
    if (!values)
        return std::nullopt;
    p.filters = *values;
    if (!p.anyCondition()) {
        ui::message(QStringLiteral("Selecione pelo menos uma Condição."));
        return std::nullopt;
    }
    p.display = e2->isChecked()   ? reports::PoscarDisplay::LifeKm
                : e3->isChecked() ? reports::PoscarDisplay::VehiclePosition
                                  : reports::PoscarDisplay::TotalKm;
    p.company = codigo_empresa.str();
    return p;
}

void Tpne_poscar::runPageLayout(const reports::PoscarParameters& parameters,
                                const reports::RunOptions& options)
{
    Tqr_poscar qr_poscar(MenuPrinc->db, parameters);
    showLayout(qr_poscar.Relat, options);
}

void Tpne_poscar::runText(const reports::PoscarParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::positionWorkFile, reports::positionWidth, options,
                  [&](TextReport& report) { reports::writePositionText(report, MenuPrinc->db, parameters); });
}
