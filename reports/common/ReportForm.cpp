/*
 * Builds the frame shared by the report forms and carries a click through to its output. The
 * constructor stacks the optional company list, the report's body, the output controls and the
 * buttons. ButtonClick packs the controls' state into RunOptions for the derived startRun, whose
 * run can end in writeWorkFile or showLayout. FormActivate refreshes lists and fields, even in the
 * middle of a run.
 */
#include "reports/common/ReportForm.h"

#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/ParameterFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace reports {

ReportForm::ReportForm(QWidget* owner, const Design& design)
    : ui::Form(owner), m_readsOneMoment(design.readsOneMoment)
{
    auto* column = buildFrame(QLatin1String(design.variable), QString::fromUtf8(design.caption), true);
    if (design.companyList)
        todas_as_empresas = CompanyList::atHead(this, column);
    // Joins the column before the output controls, so what a report adds to body() later still
    // appears above them.
    m_body = new QVBoxLayout;
    column->addLayout(m_body);

    tipo_imp = ui::named<QComboBox>(this, "tipo_imp");
    tipo_imp->addItems({QStringLiteral("Impressão Gráfica"), QStringLiteral("Impressão Texto")});
    tipo_imp->setCurrentIndex(design.defaultOutput);
    impressao = new QCheckBox(QStringLiteral("Impressão Condensada"), this);
    impressao->setObjectName(QStringLiteral("impressao"));
    // One flag drives both states: without the choice the box is unchecked as well as disabled.
    impressao->setChecked(design.condensedChoice);
    impressao->setEnabled(design.condensedChoice);
    consolidar = new QCheckBox(QStringLiteral("Consolidar Empresas"), this);
    consolidar->setObjectName(QStringLiteral("consolidar"));
    consolidar->setEnabled(false);
    pagi = ui::named<QLabel>(this, "pagi");
    pagi->setText(QStringLiteral("Imprimindo Página:     0"));

    auto* output = new QGridLayout;
    output->addWidget(tipo_imp, 0, 0);
    output->addWidget(impressao, 0, 1);
    output->addWidget(consolidar, 0, 2);
    output->addWidget(pagi, 1, 0, 1, 3);
    column->addLayout(output);

    visualizar = ui::pushButton(this, "visualizar", QStringLiteral("&Visualizar"));
    Imprimir = ui::pushButton(this, "Imprimir", QStringLiteral("&Imprimir"));
    BitBtn2 = ui::pushButton(this, "BitBtn2", QStringLiteral("&Cancelar"));
    visualizar->setEnabled(design.runButtonsEnabled);
    Imprimir->setEnabled(design.runButtonsEnabled);
    column->addLayout(ui::buttonBar({visualizar, Imprimir, BitBtn2}));

    onClick(visualizar, [this] { ButtonClick(visualizar); });
    onClick(Imprimir, [this] { ButtonClick(Imprimir); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    setCancelButton(BitBtn2);
}

db::Database& ReportForm::connection()
{
    return MenuPrinc->db;
}

// During a run the refresh below still happens at once; the queued call repeats it from the event
// loop, and queues another if the moment is still open. With the form as context, the call is
// dropped if the form is destroyed first.
void ReportForm::FormActivate()
{
    // The preview of a run closing over the form activates it while the run
    // still reads its moment: once the run is over the form reads the state
    // after it again.
    if (db::momentOf(connection()))
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    if (todas_as_empresas)
        todas_as_empresas->fill();
    if (m_fields)
        m_fields->reset();
    // Comes after the reset, so the report's step sees the reset fields and its own changes to
    // them stay.
    activate();
    if (QWidget* first = firstField())
        first->setFocus();
}

QWidget* ReportForm::firstField() const
{
    if (QWidget* first = m_fields ? m_fields->first() : nullptr)
        return first;
    return tipo_imp;
}

void ReportForm::ButtonClick(QObject* Sender)
{
    RunOptions options;
    options.output = Sender == Imprimir ? TextReport::Output::Print : TextReport::Output::Preview;
    options.condensed = impressao->isEnabled() && impressao->isChecked();
    options.consolidate = consolidar->isChecked();
    // Index 0 gives true, the page layout; index 1 gives false, the text mode.
    startRun(tipo_imp->currentIndex() == pageLayoutOutput, options);
}

// Only the final state is set: a button disabled for a moment while the user
// presses it would lose the focus and the click.
void ReportForm::enableRun(bool enabled)
{
    visualizar->setEnabled(enabled);
    Imprimir->setEnabled(enabled);
}

void ReportForm::BitBtn2Click()
{
    close();
}

void ReportForm::writeWorkFile(int number, int width, const RunOptions& options,
                               const std::function<void(TextReport&)>& writeBody)
{
    // Condensed print and the page label are set before writeBody so they apply from its first
    // page; finish() must close the file before handOver() shows or prints it.
    TextReport report(number, width);
    report.setCondensed(options.condensed);
    report.setPageLabel(pagi);
    writeBody(report);
    report.finish();
    report.handOver(options.output, windowTitle());
}

void ReportForm::showLayout(const std::vector<bands::Report*>& layouts, const RunOptions& options,
                            const QString& title)
{
    const QString name = title.isEmpty() ? windowTitle() : title;
    bands::Layout layout(layouts);
    if (options.output == TextReport::Output::Print) {
        bands::printWithDialog(layout.source(), name, this);
        return;
    }
    // The preview works on the local layout's source, so it has to be modal: exec() returns only
    // once it closes, keeping the layout alive until then.
    bands::PreviewWindow preview(layout.source(), name, this);
    preview.exec();
}

} // namespace reports
