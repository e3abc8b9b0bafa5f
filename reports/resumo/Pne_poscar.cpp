/*
 * Collects the tyre filters and prints the register's fire numbers by condition, as a page layout
 * or a text work file. A run without a checked condition is stopped with a message when the
 * parameters are read. The choice of what to show beside each number matters to the page layout
 * alone, so it is hidden for the other output.
 */
#include "reports/resumo/Pne_poscar.h"

#include "app/Pneus.h"
#include "platform/ui/Dialogs.h"
#include "reports/resumo/Qr_poscar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

Tpne_poscar::Tpne_poscar(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_poscar", .caption = "Emissão da Posição do Cadastro"}),
      filters(this, reports::TyreRange::FireNumber)
{
    using P = reports::PoscarParameters;
    fields.add(filters, &P::filters, reports::Reset::OnActivation);
    fields.readsOrStops([](P& p) {
        if (p.anyCondition())
            return true;
        ui::message(QStringLiteral("Selecione pelo menos uma Condição."));
        return false;
    });
    auto* display =
        fields.choice({.title = " Exibir ",
                       .name = "exibir",
                       .items = {{"e1", "Km Total"}, {"e2", "Rodagem"}, {"e3", "Veículo e Posição"}}},
                      &P::display);
    display->itemsInto(e1, e2, e3);
    exibir = display;
    fields.readsCompany(&P::company);
    on(tipo_imp, &QComboBox::currentIndexChanged, [this] { tipo_impClick(); });
    // Called once by hand because the signal fires only on a change, and the box must match the
    // output selected at the start.
    tipo_impClick();
}

void Tpne_poscar::tipo_impClick()
{
    exibir->setVisible(tipo_imp->currentIndex() == pageLayoutOutput);
}

void Tpne_poscar::activate()
{
    impressao->setChecked(false);
    // The sub-conditions are set up through the connection at each activation, not in the
    // constructor.
    filters.setUpSubConditions(connection());
}

std::optional<reports::PoscarParameters> Tpne_poscar::parameters()
{
    return fields.read();
}

void Tpne_poscar::runPageLayout(const reports::PoscarParameters& parameters,
                                const reports::RunOptions& options)
{
    Tqr_poscar qr_poscar(connection(), parameters);
    showLayout(qr_poscar.Relat, options);
}

void Tpne_poscar::runText(const reports::PoscarParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::positionWorkFile, reports::positionWidth, options,
                  [&](TextReport& report) { reports::writePositionText(report, connection(), parameters); });
}
