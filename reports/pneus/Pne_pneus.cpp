/*
 * Gathers the choices for the tyre register listing and hands them to the page layout or to the
 * text file. The constructor puts laudo into the shared filter panel and ties the boxes to their
 * handlers. activate() resets the form, parameters() turns the fields into one PneusParameters,
 * and runPageLayout or runText works from that value alone, not from the boxes.
 */
#include "reports/pneus/Pne_pneus.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/MaskEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

using reports::TyreRange;

Tpne_pneus::Tpne_pneus(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_pneus", .caption = "Emissão do Cadastro de Pneus"}),
      filters(this, TyreRange::FireNumber | TyreRange::Brand | TyreRange::Size | TyreRange::Model |
                        TyreRange::Type | TyreRange::Vehicle)
{
    laudo = new QCheckBox(QStringLiteral("Laudo"), filters.condicao);
    laudo->setObjectName(QStringLiteral("laudo"));
    // Beside c4 and its period.
    static_cast<QGridLayout*>(filters.condicao->layout())->addWidget(laudo, 3, 4);
    using P = reports::PneusParameters;
    fields.add(filters, &P::filters);
    fields.addTabStop(laudo);
    fields.reads([this](P& p) {
        // Both boxes are tested because disabling laudo does not uncheck it: with c4 cleared, a
        // mark left on laudo must not count.
        p.laudo = filters.c4->isChecked() && laudo->isChecked();
        for (int k = 0; k < reports::subConditionCount; ++k)
            p.subConditionCaptions[size_t(k)] = filters.sc[size_t(k)]->text().trimmed();
        p.vehicleMustBeActive = opcao_retorno_livre;
    });
    fields.readsCompany(&P::company);

    onClick(filters.c2, [this] { c1Click(); });
    onClick(filters.c3, [this] { c1Click(); });
    onClick(filters.c4, [this] { c4Click(filters.c4); });
    onClick(laudo, [this] { c4Click(laudo); });
    // Brings the periods and laudo into line with c4 before the first click.
    c4Click(filters.c4);
}

void Tpne_pneus::c1Click()
{
    filters.c1Click();
}

void Tpne_pneus::c4Click(QObject* Sender)
{
    if (Sender == filters.c4) {
        filters.c4Click(filters.c4);
        laudo->setEnabled(filters.c4->isChecked());
        return;
    }
    // c5 and laudo: the sale period follows c5.
    filters.c4Click(filters.c5);
}

void Tpne_pneus::activate()
{
    // The vehicle range stays as the user left it.
    for (ui::MaskEdit* field : {filters.p_ini, filters.p_fin, filters.ma1, filters.ma2, filters.me1,
                                filters.me2, filters.mo1, filters.mo2, filters.ti1, filters.ti2})
        field->clear();
    impressao->setChecked(false);
    filters.setUpSubConditions(connection());
}

QWidget* Tpne_pneus::firstField() const
{
    return filters.p_ini;
}

std::optional<reports::PneusParameters> Tpne_pneus::parameters()
{
    return fields.read();
}

void Tpne_pneus::runPageLayout(const reports::PneusParameters& parameters, const reports::RunOptions& options)
{
    reports::PneusLayout layout(connection(), parameters);
    showLayout(layout.report, options);
}

void Tpne_pneus::runText(const reports::PneusParameters& parameters, const reports::RunOptions& options)
{
    // The callback holds rows and parameters by reference, so it may be used only while
    // writeWorkFile is running.
    const std::unique_ptr<db::Query> rows = reports::pneusTextRows(connection(), parameters);
    writeWorkFile(reports::pneusWorkFile, reports::pneusWidth, options,
                  [&](TextReport& report) { reports::writePneusText(report, *rows, parameters); });
}
