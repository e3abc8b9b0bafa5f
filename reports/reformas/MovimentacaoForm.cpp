#include "reports/reformas/MovimentacaoForm.h"

#include "app/Pneus.h"
#include "controls/Fields.h"
#include "controls/RadioGroup.h"
#include "data/MasterData.h"
#include "platform/ui/MaskEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

namespace {

// A bound of a retreader field: none while it holds only the mask's dash.
QString retreaderBound(const ui::MaskEdit* field)
{
    return data::supplierFilled(field->text()) ? field->text().trimmed() : QString();
}

} // namespace

// Two boxes to a row: the order beside what the report puts there, the
// period and ranges beside the filter, the conditions beside the
// sub-conditions, the summary-only and open-life boxes under them all.
MovimentacaoForm::MovimentacaoForm(QWidget* owner, const Names& names)
    : ParameterForm(owner,
                    {.variable = names.variable, .caption = names.caption, .defaultOutput = textOutput}),
      filters(this, TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    // These reports write text files only.
    tipo_imp->setEnabled(false);

    using P = MovimentacaoParameters;
    fields.readsCompany(&P::company);
    cond =
        fields.at({0, 0}).choice({.title = " Ordem de Emissão ",
                                  .name = "cond",
                                  .items = {{nullptr, "Data"}, {nullptr, "Reformador"}, {nullptr, "Pneus"}},
                                  .columns = 3,
                                  .initial = int(MovimentacaoOrder::Date)},
                                 &P::order, Reset::OnActivation);

    fields.at({1, 0}).openBox("", "GroupBox1");
    fields
        .period({.from = "datai", .to = "dataf", .blankStays = false}, &P::from, &P::to, Reset::OnActivation)
        .into(datai, dataf);
    fields.textRange({"Reform", "r_ini", "r_fin", 6, false, mascara_fornecedor}).into(r_ini, r_fin);
    fields.reads([this](P& p) { p.retreader = {retreaderBound(r_ini), retreaderBound(r_fin)}; });
    fields.codeRange(tyreRangeOf("p1", "p2"), &P::number, Reset::OnActivation).into(p1, p2);
    fields.closeBox();
    r_ini->setEnabled(false);
    r_fin->setEnabled(false);

    // The sale period of these forms goes by other names; they have five
    // sub-conditions, the sixth box stays hidden and selects nothing.
    vv1 = filters.v1;
    vv2 = filters.v2;
    vv1->setObjectName(QStringLiteral("vv1"));
    vv2->setObjectName(QStringLiteral("vv2"));
    filters.sc[movementSubConditions]->hide();
    fields.at({1, 1}).addBox(filters, filters.filtro);
    fields.at({2, 0}).addBox(filters, filters.condicao);
    fields.at({2, 1}).addBox(filters, filters.cond2);
    fields.readsFilters(filters, &P::filters);
    fields.reads([](P& p) { p.filters.subConditionShown[movementSubConditions] = false; });

    GroupBox8 = fields.at({3, 0, 2}).openBox("", "GroupBox8");
    summaryOnly = fields.checkBox(names.summaryOnly, "Somente Resumo", &P::summaryOnly);
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLife, true);
    fields.closeBox();
    GroupBox8->installEventFilter(this);

    for (int i = 0; i < cond->count(); ++i)
        onClick(cond->item(i), [this] { condClick(); });
    onExit(r_ini, &MovimentacaoForm::r_iniExit);
    onExit(r_fin, &MovimentacaoForm::r_iniExit);
}

void MovimentacaoForm::condClick()
{
    switch (MovimentacaoOrder(cond->itemIndex())) {
    case MovimentacaoOrder::Date:
        r_ini->setText(QString());
        r_fin->setText(QString());
        r_ini->setEnabled(false);
        r_fin->setEnabled(false);
        datai->setFocus();
        break;
    case MovimentacaoOrder::Retreader:
        r_ini->setEnabled(true);
        r_fin->setEnabled(true);
        r_ini->setFocus();
        break;
    case MovimentacaoOrder::Tyre:
        break;
    }
}

void MovimentacaoForm::r_iniExit(QObject* Sender)
{
    auto* field = Sender == r_fin ? r_fin : r_ini;
    field->setText(data::normalizeSupplier(field->text(), mascara_fornecedor));
}

void MovimentacaoForm::activate()
{
    // The retreader range takes the mask as it stands now, empty and closed as
    // "Data", the order put back, has it.
    controls::applyMask(r_ini, mascara_fornecedor);
    controls::applyMask(r_fin, mascara_fornecedor);
    r_ini->setText(QString());
    r_fin->setText(QString());
    r_ini->setEnabled(false);
    r_fin->setEnabled(false);
    impressao->setChecked(false);
    filters.setUpSubConditions(connection());
    filters.sc[movementSubConditions]->hide();
}

std::optional<MovimentacaoParameters> MovimentacaoForm::parameters()
{
    return fields.read();
}

bool MovimentacaoForm::eventFilter(QObject* watched, QEvent* event)
{
    // The boxes inside the frame take their own clicks: what reaches the
    // frame is a click on the frame itself.
    if (watched == GroupBox8 && event->type() == QEvent::MouseButtonRelease)
        run([this] { GroupBox8Click(); });
    return ParameterForm::eventFilter(watched, event);
}

void MovimentacaoForm::runWorkFile(int number, int width, const RunOptions& options,
                                   void (*write)(TextReport&, db::Database&, const MovimentacaoParameters&),
                                   const MovimentacaoParameters& parameters)
{
    showPrintingPage(pagi, 0);
    writeWorkFile(number, width, options,
                  [&](TextReport& report) { write(report, connection(), parameters); });
}

} // namespace reports
