/*
 * Browses the mounted tyres by vehicle range. The fields are read only when select builds the
 * statement, so leaving a bound, switching the company or activating the form ends in
 * DBGrid1TitleClick, which lists again by vehicle. The statement itself is built by a free
 * function that needs no form.
 */
#include "movements/troca/Con_loc.h"

#include "app/Empresas.h"
#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "movements/common/Consultas.h"
#include "platform/db/Clause.h"
#include "platform/ui/QueryGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The rows have to stay in the order of the Loc constants, which are used as indexes: LocVeiculo
// picks a column for sorting and LocRodagem stands for the last one. The lists at the end are the
// sort keys of each column.
const ui::BrowseColumn mountedColumns[] = {
    {"NUMERO", "P_NF", {}, {"P_CO", "P_NF", "P_CA"}},
    {"SÉRIE", "P_SE", {}, {"P_CO", "P_SE", "P_CA"}},
    {"MARCA", "P_MA", {}, {"P_CO", "P_MA", "P_CA"}},
    {"MEDIDA", "P_MED", {}, {"P_CO", "P_MED", "P_CA"}},
    {"MODELO", "P_MOD", {}, {"P_CO", "P_MOD", "P_PO"}},
    {"VEÍCULO", "P_CA", {}, {"P_CO", "P_CA", "P_NF"}},
    {"POS", "P_PO", {}, {"P_CO", "P_PO", "P_CA"}},
    {"KM", "P_KM", "#,##0.0", {"P_CO", "P_KM", "P_CA"}},
    {"RODAGEM", "P_RO", "#,##0.0", {"P_CO", "P_RO", "P_CA"}},
};

} // namespace

namespace movements {

ui::RowStatement selectMountedTyres(const QString& vehicleFrom, const QString& vehicleTo, int column)
{
    // Clamped, so a column of -1 sorts by the first entry and one past the end by the last, never
    // outside the array.
    ui::RowStatement rows(
        QStringLiteral("SELECT * FROM PNEPNEU WHERE P_CO = '1'"),
        orderBy(mountedColumns[std::clamp(column, 0, int(LocRodagem))].order, {QStringLiteral("P_NF")}));
    rows.where(db::codeRangeClause(db::typedBound(vehicleFrom), db::typedBound(vehicleTo),
                                   QStringLiteral("P_CA"), QStringLiteral("carini"),
                                   QStringLiteral("carfin")));
    return rows;
}

} // namespace movements

TT_con_loc::TT_con_loc(QWidget* owner)
    : ui::BrowseForm(owner, MenuPrinc->db, {std::begin(mountedColumns), std::end(mountedColumns)},
                     Buttons::OkOnly)
{
    setObjectName(QStringLiteral("T_con_loc"));
    setWindowTitle(QStringLiteral("Consulta Localização de Pneus por Carro"));
    auto* fields = new QGridLayout;
    todas_as_empresas = new CompanyList(this);
    todas_as_empresas->setOnSwitched([this] { DBGrid1TitleClick(movements::LocVeiculo); });
    c_ini = new QLineEdit(this);
    c_fin = new QLineEdit(this);
    c_ini->setObjectName(QStringLiteral("c_ini"));
    c_fin->setObjectName(QStringLiteral("c_fin"));
    c_ini->setMaxLength(8);
    c_fin->setMaxLength(8);
    fields->addWidget(new QLabel(QStringLiteral("Empresa:"), this), 0, 0);
    fields->addWidget(todas_as_empresas, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Carro Inicial:"), this), 1, 0);
    fields->addWidget(c_ini, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Carro Final:"), this), 1, 2);
    fields->addWidget(c_fin, 1, 3);
    body()->insertLayout(0, fields);
    tabAfterFilters();
    DBGrid1->setMinimumSize(680, 300);

    onExit(c_ini, &TT_con_loc::c_iniExit);
    onExit(c_fin, &TT_con_loc::c_iniExit);
}

void TT_con_loc::FormActivate()
{
    todas_as_empresas->fill();
    c_ini->clear();
    c_fin->clear();
    // The bounds are cleared first, so each activation lists without the range left from before.
    DBGrid1TitleClick(movements::LocVeiculo);
    c_ini->setFocus();
}

void TT_con_loc::c_iniExit(QObject*)
{
    if (opcao_codigo_carro_sete) {
        for (QLineEdit* e : {c_ini, c_fin}) {
            // A blank bound stays blank instead of becoming seven zeros; "123" becomes "0000123".
            // Both fields are padded whichever was left, and the list is read only afterwards.
            if (!e->text().trimmed().isEmpty())
                e->setText(Zeros_a_Esquerda(e->text(), 7));
        }
    }
    DBGrid1TitleClick(movements::LocVeiculo);
}

std::optional<ui::RowStatement> TT_con_loc::select(int column)
{
    return movements::selectMountedTyres(c_ini->text(), c_fin->text(), column);
}
