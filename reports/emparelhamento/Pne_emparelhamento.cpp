/*
 * Builds the parameter form of the tread-depth pairing and runs the report from it. The
 * constructor ties the controls to members of EmparelhamentoParameters through `fields`, so
 * parameters() just reads them back. The chosen classification decides the captions and the length
 * of the class range. A run first refills the work table, moving the progress bar, and then shows
 * the layout with the rows that rebuild returned.
 */
#include "reports/emparelhamento/Pne_emparelhamento.h"

#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/emparelhamento/Qr_emparelhamento.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>

Tpne_emparelhamento::Tpne_emparelhamento(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_emparelhamento",
                            .caption = "Emparelhamento Medida de Sulco",
                            .companyList = false,
                            .condensedChoice = false,
                            .readsOneMoment = false})
{
    using P = reports::EmparelhamentoParameters;
    fields.readsCompany(&P::company);
    auto* group = fields.choice(reports::classificacaoChoice, &P::classificacao);
    group->itemsInto(o1, o2, o3, o4);
    classificacao = group;
    for (QRadioButton* button : {o1, o2, o3, o4})
        onClick(button, [this] { o1Click(); });

    fields.openBox(" Filtro ", "filtro");
    fields.codeRange(reports::tyreRange, &P::number).into(p_ini, p_fin);
    const auto classRange = fields.codeRange(
        {.caption = "Marca", .from = "m1", .to = "m2", .length = 3, .fromLabel = "lm1", .toLabel = "lm2"},
        &P::classRange);
    classRange.into(m1, m2);
    lm1 = classRange.fromLabel;
    lm2 = classRange.toLabel;
    fields.closeBox();

    leitura = fields.checkBox("leitura", "Somente Pneus com Registro de Leitura", &P::readingOnly, true);
    status = ui::named<QProgressBar>(this, "status");
    status->setValue(0);
    fields.add(status);
    // Comes last because o1Click uses the radio buttons, both labels and both class fields, which
    // are assigned above.
    o1Click();
}

// With none of o2, o3 and o4 checked it falls back to the brand, whose codes take three characters
// instead of two.
void Tpne_emparelhamento::o1Click()
{
    const auto set = [this](const char* first, const char* last, int length) {
        lm1->setText(QString::fromUtf8(first));
        lm2->setText(QString::fromUtf8(last));
        for (TTextEdit* field : {m1, m2}) {
            // A shorter length keeps what was typed; only what is typed next is held to it.
            const QString typed = field->text();
            field->setMaxLength(length);
            if (typed.size() > length) {
                // setText cuts to the QLineEdit limit, so that limit is widened first: "123" typed
                // as a brand and then held to 2 gets a limit of 3 and returns whole.
                field->QLineEdit::setMaxLength(int(typed.size()));
                field->setText(typed);
            }
        }
    };
    if (o2->isChecked())
        set("Medida Inicial:", "Medida Final:", 2);
    else if (o3->isChecked())
        set("Modelo Inicial:", "Modelo Final:", 2);
    else if (o4->isChecked())
        set("Tipo Inicial:", "Tipo Final:", 2);
    else
        set("Marca Inicial:", "Marca Final:", 3);
}

QWidget* Tpne_emparelhamento::firstField() const
{
    return p_ini;
}

std::optional<reports::EmparelhamentoParameters> Tpne_emparelhamento::parameters()
{
    return fields.read();
}

// ImprimirClick: the rebuild with its progress, then the preview or the print.
void Tpne_emparelhamento::runPageLayout(const reports::EmparelhamentoParameters& parameters,
                                        const reports::RunOptions& options)
{
    // Puts the bar back to 0 on every way out, also when the rebuild throws.
    const auto reset = qScopeGuard([this] { status->setValue(0); });
    status->setValue(0);
    reports::EmparelhamentoRebuild rebuild(connection(), [this](int done, int total) {
        if (status->maximum() != total)
            status->setMaximum(total);
        // In the repaint test below, total < 100 comes first because total / 100 would then be 0
        // and the remainder a division by zero; 1000 tyres repaint at every tenth.
        status->setValue(done);
        // Painted at once, a hundred times in a run at most.
        if (total < 100 || done % (total / 100) == 0 || done == total)
            status->repaint();
    });
    // The layout's handlers point at this local object, so it has to live through showLayout.
    Tqr_emparelhamento qr_emparelhamento(rebuild.run(parameters), parameters.classificacao);
    showLayout(qr_emparelhamento.Relat, options, QStringLiteral("Emparelhamento Medida de Sulco"));
}

void Tpne_emparelhamento::runText(const reports::EmparelhamentoParameters& parameters,
                                  const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
