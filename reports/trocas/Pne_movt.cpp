/*
 * Gathers the choices for the swap movement report and starts it as a page layout or as a text
 * file. The constructor ties each input to a member of TrocaParameters through fields,
 * parameters() reads them all back, and runPageLayout or runText works from that result. The order
 * chosen also governs the input: setOrder leaves open only the range belonging to it, and the
 * constructor, a click, activation and closing all go through it.
 */
#include "reports/trocas/Pne_movt.h"

#include "app/Pneus.h"
#include "controls/RadioGroup.h"
#include "platform/ui/MaskEdit.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using reports::TrocaOrder;

Tpne_movt::Tpne_movt(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_movt", .caption = "Emissão da Movimentação de Troca"})
{
    using P = reports::TrocaParameters;
    fields.readsCompany(&P::company);
    // The position of an item is cast to TrocaOrder in condClick, so the captions must stay in the
    // order of the enum's values.
    cond = fields.choice(
        {.title = " Ordem de Emissão ",
         .name = "cond",
         .items = {{nullptr, "Data"}, {nullptr, "Pneu"}, {nullptr, "Carro"}, {nullptr, "Motivo"}},
         .columns = 4,
         .initial = int(TrocaOrder::Date)},
        &P::order, reports::Reset::OnActivation);
    on(cond, &controls::RadioGroup::itemClicked, [this] { condClick(); });

    fields.openBox(" Filtro ", "filtro");
    fields.period({.from = "datai", .to = "dataf", .blankStays = false}, &P::from, &P::to).into(datai, dataf);
    fields.codeRange(reports::tyreRange, &P::tyre).into(p_ini, p_fin);
    fields.textRange({.caption = "Carro", .from = "c_ini", .to = "c_fin", .length = 8}, &P::vehicle)
        .into(c_ini, c_fin);
    fields.codeRange({"Motivo", "m_ini", "m_fin", 3}, &P::reason).into(m_ini, m_fin);
    fields.codeRange({"Marca", "ma1", "ma2", 3}, &P::brand).into(ma1, ma2);
    fields.codeRange({"Medida", "me1", "me2", 2}, &P::size).into(me1, me2);
    fields.codeRange({"Modelo", "mo1", "mo2", 2}, &P::model).into(mo1, mo2);
    fields.codeRange({"Tipo", "ti1", "ti2", 2}, &P::type).into(ti1, ti2);
    fields.closeBox();

    fields
        .choice({.title = "",
                 .name = "tipo",
                 .items = {{"tipo1", "Colocados"}, {"tipo2", "Retirados"}, {"tipo3", "Ambos"}},
                 .columns = 3,
                 .initial = int(reports::TrocaMovements::Both)},
                &P::movements)
        ->itemsInto(tipo1, tipo2, tipo3);
    somente_resumo = fields.checkBox("somente_resumo", "Somente Resumo", &P::summaryOnly);
    guias = fields.checkBox("guias", "Apresentar Movimentação das Guias no dia", &P::routes);

    // Both vehicle bounds share one handler, which tells them apart by the sender.
    onExit(c_ini, &Tpne_movt::c_iniExit);
    onExit(c_fin, &Tpne_movt::c_iniExit);
    // Closes the tyre, vehicle and reason ranges from the start, to match the initial choice.
    setOrder(TrocaOrder::Date);
}

void Tpne_movt::setOrder(TrocaOrder order)
{
    // Date has no entry here, so choosing it matches no range and all three are emptied and
    // disabled.
    const std::pair<TrocaOrder, std::pair<QLineEdit*, QLineEdit*>> ranges[] = {
        {TrocaOrder::Tyre, {p_ini, p_fin}},
        {TrocaOrder::Vehicle, {c_ini, c_fin}},
        {TrocaOrder::Reason, {m_ini, m_fin}},
    };
    for (const auto& [of, edits] : ranges) {
        for (QLineEdit* field : {edits.first, edits.second}) {
            // Emptied as well as disabled, so that a bound typed under one order does not linger
            // in a closed field: after a reason is typed, choosing Pneu clears m_ini and m_fin.
            if (of != order)
                field->clear();
            field->setEnabled(of == order);
        }
    }
}

void Tpne_movt::condClick()
{
    // A negative index, when no item is chosen, becomes 0, the position of Data.
    const auto order = TrocaOrder(std::max(cond->itemIndex(), 0));
    // Must come before the focus is set, because Qt gives no focus to a disabled widget.
    setOrder(order);
    switch (order) {
    case TrocaOrder::Tyre:
        p_ini->setFocus();
        break;
    case TrocaOrder::Vehicle:
        c_ini->setFocus();
        break;
    case TrocaOrder::Reason:
        m_ini->setFocus();
        break;
    case TrocaOrder::Date:
        datai->setFocus();
        break;
    }
}

void Tpne_movt::c_iniExit(QObject* Sender)
{
    auto* field = Sender == c_fin ? c_fin : c_ini;
    // Trimmed before it is cut, so leading blanks do not use up the eight places: two blanks and
    // "ABC1234XY" give "ABC1234X".
    field->setText(field->text().trimmed().left(8));
}

void Tpne_movt::activate()
{
    // Applies the current order again, which empties the ranges outside it and moves the focus to
    // the field of that order.
    condClick();
    impressao->setChecked(false);
}

QWidget* Tpne_movt::firstField() const
{
    return datai;
}

// Never refuses to close; it puts the order and the period back to their starting state. setOrder
// is called directly, not through condClick, so the focus is left alone.
bool Tpne_movt::FormCloseQuery()
{
    cond->setItemIndex(int(TrocaOrder::Date));
    setOrder(TrocaOrder::Date);
    datai->setDate(QDate());
    dataf->setDate(QDate());
    return true;
}

std::optional<reports::TrocaParameters> Tpne_movt::parameters()
{
    return fields.read();
}

std::vector<bands::Report*> Tpne_movt::qr_ComposicaoAddReports(Tqr_movt_1* qr_movt_1, Tqr_movt_2& qr_movt_2)
{
    std::vector<bands::Report*> reports;
    if (qr_movt_1)
        reports.push_back(&qr_movt_1->Relat);
    reports.push_back(&qr_movt_2.Relat);
    return reports;
}

void Tpne_movt::runPageLayout(const reports::TrocaParameters& parameters, const reports::RunOptions& options)
{
    // The detail is built only when wanted, while the summary is always built. The list handed to
    // showLayout holds plain pointers into these two locals, valid only until this function
    // returns.
    std::optional<Tqr_movt_1> qr_movt_1;
    if (!parameters.summaryOnly)
        qr_movt_1.emplace(connection(), parameters);
    Tqr_movt_2 qr_movt_2(connection(), parameters);
    showLayout(qr_ComposicaoAddReports(qr_movt_1 ? &*qr_movt_1 : nullptr, qr_movt_2), options,
               QStringLiteral("Movimentação de Troca de Pneus"));
}

void Tpne_movt::runText(const reports::TrocaParameters& parameters, const reports::RunOptions& options)
{
    // The lambda holds parameters by reference, so it may only be called before runText returns.
    writeWorkFile(reports::trocaWorkFile, reports::trocaWidth, options,
                  [&](TextReport& report) { writeTrocaText(report, connection(), parameters); });
}
