/*
 * Lists tread depth readings from PNESULCO and hands a chosen one to the reading entry form.
 * Leaving a filter field requests the list by date, and select supplies a statement only once at
 * least one of the two dates is filled. accept copies date, vehicle and tyre into the calling
 * form, runs its tyre exit and moves on to the first depth field.
 */
#include "movements/sulcos/Con_sulcos.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "movements/common/ReformaUi.h"
#include "movements/sulcos/Dig_sulcos.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The nullptr leaves out one column of the description, in keeping with the two empty texts that
// select passes between the dates and the tyres.
constexpr movements::MovementTable readingTable{
    "PNESULCO", "S_DAT, S_CAR, S_PNE, S_POS, S_KM, S_SUL_I, S_SUL_C, S_SUL_E, S_EXE",
    "S_EMP",    "S_DAT",
    nullptr,    "S_PNE"};

// Each order ends on the key, so both servers list ties alike.
const ui::BrowseColumn readingColumns[] = {
    {"DATA", "S_DAT", "dd/mm/yyyy", {"S_EMP", "S_DAT", "S_CAR", "S_PNE"}},
    {"VEÍCULO", "S_CAR", "", {"S_EMP", "S_CAR", "S_DAT", "S_PNE"}},
    {"PNEU", "S_PNE", "", {"S_EMP", "S_PNE", "S_DAT", "S_CAR"}},
    {"POS", "S_POS", "", {"S_EMP", "S_POS", "S_DAT", "S_CAR", "S_PNE"}},
    {"RODAGEM", "S_KM", "#,##0.0", {"S_EMP", "S_KM", "S_DAT", "S_CAR", "S_PNE"}},
    {"SULCO INTERNO", "S_SUL_I", "#,##0.000", {"S_EMP", "S_SUL_I", "S_DAT", "S_CAR", "S_PNE"}},
    {"SULCO CENTRAL", "S_SUL_C", "#,##0.000", {"S_EMP", "S_SUL_C", "S_DAT", "S_CAR", "S_PNE"}},
    {"SULCO EXTERNO", "S_SUL_E", "#,##0.000", {"S_EMP", "S_SUL_E", "S_DAT", "S_CAR", "S_PNE"}},
    {"EXECUTANTE", "S_EXE", "", {"S_EMP", "S_EXE", "S_DAT", "S_CAR", "S_PNE"}},
};

} // namespace

TT_con_sulcos::TT_con_sulcos(QWidget* owner)
    : ui::BrowseForm(owner, MenuPrinc->db, {std::begin(readingColumns), std::end(readingColumns)})
{
    setObjectName(QStringLiteral("T_con_sulcos"));
    setWindowTitle(QStringLiteral("Consulta Medidas de Sulcos"));

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filtro);
    datai = movements::dateEdit(filtro, "datai", true);
    dataf = movements::dateEdit(filtro, "dataf", true);
    p1 = movements::tyreEdit(filtro, "p1");
    p2 = movements::tyreEdit(filtro, "p2");
    ui::addRow(grid, QStringLiteral("Data Inicial:"), datai);
    ui::addRow(grid, QStringLiteral("Data Final:"), dataf);
    ui::addRow(grid, QStringLiteral("Pneu Inicial:"), p1);
    ui::addRow(grid, QStringLiteral("Pneu Final:"), p2);
    body()->insertWidget(0, filtro);
    tabAfterFilters();

    DBGrid1->setMinimumSize(760, 260);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setFocusPolicy(Qt::ClickFocus);
    // Nothing is listed until a filter field is left, so at first there is no row to accept.
    BitBtn1->setEnabled(false);

    for (QWidget* f : std::initializer_list<QWidget*>{datai, dataf, p1, p2})
        onExit(f, &TT_con_sulcos::dataiExit);
}

// Runs no query, unlike the requisition browse: the user is expected to give a date first.
void TT_con_sulcos::FormActivate()
{
    datai->setFocus();
}

void TT_con_sulcos::dataiExit(QObject*)
{
    // Column 0 is "DATA", so leaving a filter field goes back to date order even if another title
    // was clicked before. Moving that entry in readingColumns would change this sort.
    DBGrid1TitleClick(0);
}

// "&Ok" is set once per query: disabling it for a moment would cancel the
// click whose focus change ran this query.
std::optional<ui::RowStatement> TT_con_sulcos::select(int column)
{
    // Tyre bounds alone do not start a query: with only p1 filled there is no statement. One date
    // is enough, so datai by itself lists the readings from that day on.
    if (datai->isBlank() && dataf->isBlank())
        return std::nullopt;
    // The form has no fields for the two bounds between the dates and the tyres, so they are
    // passed empty. The values go by position and must keep this order.
    return movements::movementRows(
        readingTable, codigo_empresa,
        {datai->date(), dataf->date(), QString(), QString(), p1->text(), p2->text()},
        columns()[size_t(column)].order);
}

void TT_con_sulcos::accept(int row)
{
    auto* caller = qobject_cast<TT_dig_sulcos*>(parentWidget());
    // Without the origin "A" or a reading form as parent, the window only browses and the choice
    // changes nothing.
    if (origem_consulta != QLatin1String("A") || !caller)
        return;
    // Taken as a value and not as the displayed text, so the date does not depend on the column's
    // dd/mm/yyyy format.
    caller->t_dat->setDate(DBGrid1->value(row, QStringLiteral("S_DAT")).toDate());
    caller->t_car->setText(DBGrid1->text(row, QStringLiteral("S_CAR")));
    caller->t_pne->setText(DBGrid1->text(row, QStringLiteral("S_PNE")));
    // Runs after all three fields are set, so that the exit finds the complete key and not a mix
    // of the old and the new reading.
    caller->runExit(caller->t_pne, this);
    // Comes last, so that the focus ends on sul1 wherever the exit may have put it.
    caller->sul1->setFocus();
}
