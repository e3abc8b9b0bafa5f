#include "movements/sulcos/Con_sulcos.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/CurrencyEdit.h"
#include "controls/Data.h"
#include "movements/sulcos/Dig_sulcos.h"
#include "movements/common/ReformaUi.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr movements::MovementTable readingTable{
    "PNESULCO", "S_DAT, S_CAR, S_PNE, S_POS, S_KM, S_SUL_I, S_SUL_C, S_SUL_E, S_EXE",
    "S_EMP",    "S_DAT",
    nullptr,    "S_PNE"};

// Each order ends on the key, so both servers list ties alike.
const movements::QueryColumn columns[] = {
    {"DATA", "S_DAT", "dd/mm/yyyy", "S_EMP, S_DAT, S_CAR, S_PNE"},
    {"VEÍCULO", "S_CAR", "", "S_EMP, S_CAR, S_DAT, S_PNE"},
    {"PNEU", "S_PNE", "", "S_EMP, S_PNE, S_DAT, S_CAR"},
    {"POS", "S_POS", "", "S_EMP, S_POS, S_DAT, S_CAR, S_PNE"},
    {"RODAGEM", "S_KM", "#,##0.0", "S_EMP, S_KM, S_DAT, S_CAR, S_PNE"},
    {"SULCO INTERNO", "S_SUL_I", "#,##0.000", "S_EMP, S_SUL_I, S_DAT, S_CAR, S_PNE"},
    {"SULCO CENTRAL", "S_SUL_C", "#,##0.000", "S_EMP, S_SUL_C, S_DAT, S_CAR, S_PNE"},
    {"SULCO EXTERNO", "S_SUL_E", "#,##0.000", "S_EMP, S_SUL_E, S_DAT, S_CAR, S_PNE"},
    {"EXECUTANTE", "S_EXE", "", "S_EMP, S_EXE, S_DAT, S_CAR, S_PNE"},
};

} // namespace

TT_con_sulcos::TT_con_sulcos(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_con_sulcos"));
    setWindowTitle(QStringLiteral("Consulta Medidas de Sulcos"));
    auto* layout = new QVBoxLayout(this);

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filtro);
    datai = movements::dateEdit(filtro, "datai", true);
    dataf = movements::dateEdit(filtro, "dataf", true);
    p1 = movements::tyreEdit(filtro, "p1");
    p2 = movements::tyreEdit(filtro, "p2");
    movements::addRow(grid, QStringLiteral("Data Inicial:"), datai);
    movements::addRow(grid, QStringLiteral("Data Final:"), dataf);
    movements::addRow(grid, QStringLiteral("Pneu Inicial:"), p1);
    movements::addRow(grid, QStringLiteral("Pneu Final:"), p2);
    layout->addWidget(filtro);

    DBGrid1 = new ui::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (const movements::QueryColumn& c : columns) {
        const QString format = QLatin1String(c.format);
        DBGrid1->addColumn(QString::fromUtf8(c.title), QLatin1String(c.field), format,
                           format.contains(QLatin1Char('#')) ? Qt::AlignRight | Qt::AlignVCenter
                                                             : Qt::AlignLeft | Qt::AlignVCenter);
    }
    DBGrid1->setMinimumSize(760, 260);
    layout->addWidget(DBGrid1);

    BitBtn1 = movements::button(this, "BitBtn1", QStringLiteral("&Ok"));
    BitBtn2 = movements::button(this, "BitBtn2", QStringLiteral("&Retorna"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setFocusPolicy(Qt::ClickFocus);
    BitBtn1->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    for (QWidget* f : std::initializer_list<QWidget*>{datai, dataf, p1, p2})
        onExit(f, &TT_con_sulcos::dataiExit);
    on(DBGrid1, &ui::QueryGrid::titleClicked, [this](int column) { DBGrid1TitleClick(column); });
    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
}

void TT_con_sulcos::FormActivate()
{
    datai->setFocus();
}

void TT_con_sulcos::dataiExit(QObject*)
{
    DBGrid1TitleClick(0);
}

void TT_con_sulcos::DBGrid1TitleClick(int column)
{
    if (column < 0 || column >= int(std::size(columns)))
        return;
    DBGrid1->close();
    // Set once: disabling "&Ok" for a moment would cancel the click whose
    // focus change ran this query.
    if (datai->isBlank() && dataf->isBlank()) {
        BitBtn1->setEnabled(false);
        DBGrid1->titles()->resetSectionColors();
        return;
    }
    db::Query query(MenuPrinc->db);
    movements::runMovementQuery(query, readingTable, codigo_empresa,
                                {datai->date(), dataf->date(), QString(), QString(), p1->text(), p2->text()},
                                QLatin1String(columns[column].order));
    DBGrid1->load(query);
    BitBtn1->setEnabled(DBGrid1->rowCount() > 0);
    registers::Lookup::markSortColumn(DBGrid1, column);
}

void TT_con_sulcos::BitBtn1Click()
{
    const int row = DBGrid1->currentRow();
    auto* caller = qobject_cast<TT_dig_sulcos*>(parentWidget());
    if (origem_consulta == QLatin1String("A") && caller && row >= 0) {
        caller->t_dat->setDate(DBGrid1->value(row, QStringLiteral("S_DAT")).toDate());
        caller->t_car->setText(DBGrid1->text(row, QStringLiteral("S_CAR")));
        caller->t_pne->setText(DBGrid1->text(row, QStringLiteral("S_PNE")));
        caller->runExit(caller->t_pne, this);
        caller->sul1->setFocus();
    }
    DBGrid1->close();
    close();
}

void TT_con_sulcos::BitBtn2Click()
{
    DBGrid1->close();
    close();
}
