/*
 * Lists the current company's requisitions and can hand the chosen one back to the requisition
 * form. Activating the window or leaving a filter field requests the list again through
 * DBGrid1TitleClick, and select turns the filter fields and the sort of a column into the
 * statement. accept then writes the row's key into the calling form and runs its date exit, which
 * loads the requisition.
 */
#include "movements/req/Con_req.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/common/ReformaUi.h"
#include "movements/req/Cad_req.h"
#include "movements/req/Requisicao.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The third member of an entry is the display format and the fourth the sort of its title. Numbers
// repeat from one date to another, so "Nº" goes on to R_DAT. R_EMP leads each sort, though the
// statement keeps to one company.
const ui::BrowseColumn requisitionColumns[] = {
    {"Nº", "R_NUM", {}, {"R_EMP", "R_NUM", "R_DAT"}, {}, Qt::AlignCenter},
    {"DATA", "R_DAT", "dd/mm/yyyy", {"R_EMP", "R_DAT", "R_PNE"}, {}, Qt::AlignCenter},
    {"PNEU", "R_PNE", {}, {"R_EMP", "R_PNE", "R_DAT"}, {}, Qt::AlignCenter},
    {"BORRACHA", "R_TIP", {}, {"R_EMP", "R_TIP", "R_PNE"}, {}, Qt::AlignCenter},
    {"VEÍCULO", "R_CAR", {}, {"R_EMP", "R_CAR", "R_PNE"}, {}, Qt::AlignCenter},
    {"SOLICITANTE", "R_SOL", {}, {"R_EMP", "R_SOL", "R_PNE"}, {}, Qt::AlignCenter},
};

// Activation and every filter field list the rows as for "DATA".
constexpr int dateColumn = 1;

} // namespace

TT_con_req::TT_con_req(QWidget* owner)
    : ui::BrowseForm(owner, MenuPrinc->db, {std::begin(requisitionColumns), std::end(requisitionColumns)})
{
    setObjectName(QStringLiteral("T_con_req"));
    setWindowTitle(QStringLiteral("Consulta Requisições de Pneus ao Estoque"));

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filtro);
    dat1 = movements::dateEdit(filtro, "dat1", true);
    dat2 = movements::dateEdit(filtro, "dat2", true);
    pne1 = movements::tyreEdit(filtro, "pne1");
    pne2 = movements::tyreEdit(filtro, "pne2");
    car1 = ui::namedEdit<QLineEdit>(filtro, "car1", 8);
    car2 = ui::namedEdit<QLineEdit>(filtro, "car2", 8);
    ui::addRow(grid, QStringLiteral("Data Inicial:"), dat1);
    ui::addRow(grid, QStringLiteral("Data Final:"), dat2);
    ui::addRow(grid, QStringLiteral("Pneu Inicial:"), pne1);
    ui::addRow(grid, QStringLiteral("Pneu Final:"), pne2);
    ui::addRow(grid, QStringLiteral("Veículo Inicial:"), car1);
    ui::addRow(grid, QStringLiteral("Veículo Final:"), car2);
    body()->insertWidget(0, filtro);
    tabAfterFilters();

    DBGrid1->setMinimumSize(560, 260);
    // Click focus keeps the two buttons out of the Tab order while the mouse still reaches them.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setFocusPolicy(Qt::ClickFocus);

    // One handler serves all six fields because select reads them all again each time; which field
    // was left makes no difference.
    for (QWidget* f : std::initializer_list<QWidget*>{dat1, dat2, pne1, pne2, car1, car2})
        onExit(f, &TT_con_req::dat1Exit);
}

// Queries at once, so the list is filled even before a bound is typed and shows changes made since
// the last visit.
void TT_con_req::FormActivate()
{
    DBGrid1TitleClick(dateColumn);
    dat1->setFocus();
}

void TT_con_req::dat1Exit(QObject*)
{
    DBGrid1TitleClick(dateColumn);
}

// Always returns a statement: with blank bounds it covers every requisition of the company. column
// indexes requisitionColumns, so the order of that array decides which sort is used.
std::optional<ui::RowStatement> TT_con_req::select(int column)
{
    const movements::RequisitionFilter filter{dat1->date(), dat2->date(), pne1->text(),
                                              pne2->text(), car1->text(), car2->text()};
    return movements::Requisicao::select(codigo_empresa, filter, columns()[size_t(column)].order);
}

void TT_con_req::accept(int row)
{
    // Gives null when the parent is another kind of window; the choice then has no effect, as it
    // has for an origin other than "A".
    auto* caller = qobject_cast<TT_cad_req*>(parentWidget());
    if (origem_consulta == QLatin1String("A") && caller) {
        // The key must be in place before runExit, since datExit reads dat and num to find the
        // row. Date and number are enough, because both windows take the company from
        // codigo_empresa.
        caller->showKey(DBGrid1->value(row, QStringLiteral("R_DAT")).toDate(),
                        DBGrid1->value(row, QStringLiteral("R_NUM")).toInt());
        caller->runExit(caller->dat, this);
    }
}
