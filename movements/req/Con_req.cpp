#include "movements/req/Con_req.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/req/Cad_req.h"
#include "movements/common/KmParts.h"
#include "movements/common/ReformaUi.h"
#include "movements/req/Requisicao.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Column
{
    const char* title;
    const char* field;
    QStringList sort;
};

const Column columns[] = {
    {"Nº", "R_NUM", {"R_EMP", "R_NUM", "R_DAT"}},      {"DATA", "R_DAT", {"R_EMP", "R_DAT", "R_PNE"}},
    {"PNEU", "R_PNE", {"R_EMP", "R_PNE", "R_DAT"}},    {"BORRACHA", "R_TIP", {"R_EMP", "R_TIP", "R_PNE"}},
    {"VEÍCULO", "R_CAR", {"R_EMP", "R_CAR", "R_PNE"}}, {"SOLICITANTE", "R_SOL", {"R_EMP", "R_SOL", "R_PNE"}},
};

// Activation and every filter field list the rows as for "DATA".
constexpr int dateColumn = 1;

} // namespace

TT_con_req::TT_con_req(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_con_req"));
    setWindowTitle(QStringLiteral("Consulta Requisições de Pneus ao Estoque"));
    auto* layout = new QVBoxLayout(this);

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filtro);
    dat1 = movements::dateEdit(filtro, "dat1", true);
    dat2 = movements::dateEdit(filtro, "dat2", true);
    pne1 = movements::tyreEdit(filtro, "pne1");
    pne2 = movements::tyreEdit(filtro, "pne2");
    car1 = movements::namedEdit<QLineEdit>(filtro, "car1", 8);
    car2 = movements::namedEdit<QLineEdit>(filtro, "car2", 8);
    movements::addRow(grid, QStringLiteral("Data Inicial:"), dat1);
    movements::addRow(grid, QStringLiteral("Data Final:"), dat2);
    movements::addRow(grid, QStringLiteral("Pneu Inicial:"), pne1);
    movements::addRow(grid, QStringLiteral("Pneu Final:"), pne2);
    movements::addRow(grid, QStringLiteral("Veículo Inicial:"), car1);
    movements::addRow(grid, QStringLiteral("Veículo Final:"), car2);
    layout->addWidget(filtro);

    DBGrid1 = new ui::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (const Column& c : columns) {
        const QString field = QLatin1String(c.field);
        DBGrid1->addColumn(QString::fromUtf8(c.title), field,
                           field == QLatin1String("R_DAT") ? QStringLiteral("dd/mm/yyyy") : QString(),
                           Qt::AlignCenter);
    }
    DBGrid1->setMinimumSize(560, 260);
    layout->addWidget(DBGrid1);

    BitBtn1 = movements::pushButton(this, "BitBtn1", "&Ok", false);
    BitBtn2 = movements::pushButton(this, "BitBtn2", "&Retorna", false);
    layout->addLayout(movements::buttonRow({BitBtn1, BitBtn2}));

    for (QWidget* f : std::initializer_list<QWidget*>{dat1, dat2, pne1, pne2, car1, car2})
        onExit(f, &TT_con_req::dat1Exit);
    on(DBGrid1, &ui::QueryGrid::titleClicked, [this](int column) { DBGrid1TitleClick(column); });
    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
}

void TT_con_req::FormActivate()
{
    DBGrid1TitleClick(dateColumn);
    dat1->setFocus();
}

void TT_con_req::dat1Exit(QObject*)
{
    DBGrid1TitleClick(dateColumn);
}

void TT_con_req::DBGrid1TitleClick(int column)
{
    if (column < 0 || column >= int(std::size(columns)))
        return;
    DBGrid1->close();
    const movements::RequisitionFilter filter{dat1->date(), dat2->date(), pne1->text(),
                                              pne2->text(), car1->text(), car2->text()};
    db::Query query(MenuPrinc->db);
    movements::Requisicao::select(query, codigo_empresa, filter, columns[column].sort);
    DBGrid1->load(query);
    BitBtn1->setEnabled(DBGrid1->rowCount() > 0);
    registers::Lookup::markSortColumn(DBGrid1, column);
}

void TT_con_req::BitBtn1Click()
{
    const int row = DBGrid1->currentRow();
    auto* caller = qobject_cast<TT_cad_req*>(parentWidget());
    if (origem_consulta == QLatin1String("A") && caller && row >= 0) {
        caller->showKey(DBGrid1->value(row, QStringLiteral("R_DAT")).toDate(),
                        DBGrid1->value(row, QStringLiteral("R_NUM")).toInt());
        caller->runExit(caller->dat, this);
    }
    BitBtn2Click();
}

void TT_con_req::BitBtn2Click()
{
    DBGrid1->close();
    close();
}
