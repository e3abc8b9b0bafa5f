/*
 * Builds the parameter form of the retread statistics and passes its answers to one of two
 * outputs. The constructor creates the controls and registers with fields how each one fills
 * EstRefParameters; parameters() runs those readers, and the result goes to the page layout or to
 * the text work file. The three warranty boxes act as one choice, which garaClick maintains.
 */
#include "reports/estpneu/Pne_estref.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/estpneu/Qr_estref.h"

#include <QCheckBox>
#include <QComboBox>

using reports::TyreRange;

Tpne_estref::Tpne_estref(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estref", .caption = "Estatística de Reformas por Pneus"}),
      filters(this, TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    using P = reports::EstRefParameters;
    fields.readsCompany(&P::company);
    fields.add(filters, &P::filters, reports::Reset::OnActivation);
    gara = fields.checkBox("gara", "Garantia");
    sem = fields.checkBox("sem", "Sem Garantia");
    todos = fields.checkBox("todos", "Todos", true);
    for (QCheckBox* b : {gara, sem, todos})
        onClick(b, [this, b] { garaClick(b); });
    // The boxes are tested in the order T, G, S; with none checked the mode is an empty string.
    fields.reads([this](P& p) {
        p.mode = todos->isChecked()  ? QStringLiteral("T")
                 : gara->isChecked() ? QStringLiteral("G")
                 : sem->isChecked()  ? QStringLiteral("S")
                                     : QString();
    });
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLives, true);

    ordem_grupo = fields.openBox(" Ordem ", "ordem_grupo");
    ordem = ui::named<QComboBox>(ordem_grupo, "ordem");
    ordem->addItems(
        {QStringLiteral("Por Marca"), QStringLiteral("Por Nº de Fogo"), QStringLiteral("Por Veículo")});
    fields.add(ordem);
    // The item index is cast straight to EstRefOrder, so the items must keep the order of its
    // values. With nothing selected the index is -1, which counts as 0.
    fields.reads([this](P& p) { p.order = reports::EstRefOrder(std::max(0, ordem->currentIndex())); });
    fields.closeBox();
}

void Tpne_estref::garaClick(QCheckBox* Sender)
{
    // Unchecking a box leaves the others alone, so having none checked is possible.
    if (!Sender->isChecked())
        return;
    for (QCheckBox* b : {gara, sem, todos}) {
        if (b != Sender)
            b->setChecked(false);
    }
}

void Tpne_estref::activate()
{
    impressao->setChecked(false);
    filters.setUpSubConditions(connection());
}

QWidget* Tpne_estref::firstField() const
{
    return filters.ma1;
}

std::optional<reports::EstRefParameters> Tpne_estref::parameters()
{
    return fields.read();
}

void Tpne_estref::runPageLayout(const reports::EstRefParameters& parameters,
                                const reports::RunOptions& options)
{
    // The report lives only until this method returns, and its band handlers point back to it.
    Tqr_estref qr_estref(connection(), parameters);
    showLayout(qr_estref.Relat, options);
}

void Tpne_estref::runText(const reports::EstRefParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::estRefWorkFile, reports::estRefWidth, options,
                  [&](TextReport& report) { reports::writeEstRefText(report, connection(), parameters); });
}
