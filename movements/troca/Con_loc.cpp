#include "movements/troca/Con_loc.h"

#include "app/Generic.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "movements/common/Consultas.h"
#include "app/Empresas.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Lookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace movements {

void selectMountedTyres(db::Query& query, const QString& vehicleFrom, const QString& vehicleTo, int column)
{
    static const QStringList orders[] = {
        {"P_CO", "P_NF", "P_CA"},  {"P_CO", "P_SE", "P_CA"},  {"P_CO", "P_MA", "P_CA"},
        {"P_CO", "P_MED", "P_CA"}, {"P_CO", "P_MOD", "P_PO"}, {"P_CO", "P_CA", "P_NF"},
        {"P_CO", "P_PO", "P_CA"},  {"P_CO", "P_KM", "P_CA"},  {"P_CO", "P_RO", "P_CA"}};
    const bool from = !vehicleFrom.trimmed().isEmpty();
    const bool to = !vehicleTo.trimmed().isEmpty();
    QString sql = QStringLiteral("SELECT * FROM PNEPNEU WHERE P_CO = '1'");
    if (from)
        sql += QStringLiteral(" AND P_CA >= :c_ini");
    if (to)
        sql += QStringLiteral(" AND P_CA <= :c_fin");
    query.prepare(sql + orderBy(orders[std::clamp(column, 0, int(LocRodagem))], {QStringLiteral("P_NF")}));
    if (from)
        query.bind(QStringLiteral(":c_ini"), vehicleFrom);
    if (to)
        query.bind(QStringLiteral(":c_fin"), vehicleTo);
    query.exec();
}

} // namespace movements

TT_con_loc::TT_con_loc(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    setObjectName(QStringLiteral("T_con_loc"));
    setWindowTitle(QStringLiteral("Consulta Localização de Pneus por Carro"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    todas_as_empresas = new QComboBox(this);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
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
    layout->addLayout(fields);

    DBGrid1 = new ui::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1->addColumn(QStringLiteral("NUMERO"), QStringLiteral("P_NF"));
    DBGrid1->addColumn(QStringLiteral("SÉRIE"), QStringLiteral("P_SE"));
    DBGrid1->addColumn(QStringLiteral("MARCA"), QStringLiteral("P_MA"));
    DBGrid1->addColumn(QStringLiteral("MEDIDA"), QStringLiteral("P_MED"));
    DBGrid1->addColumn(QStringLiteral("MODELO"), QStringLiteral("P_MOD"));
    DBGrid1->addColumn(QStringLiteral("VEÍCULO"), QStringLiteral("P_CA"));
    DBGrid1->addColumn(QStringLiteral("POS"), QStringLiteral("P_PO"));
    DBGrid1->addColumn(QStringLiteral("KM"), QStringLiteral("P_KM"), QStringLiteral("#,##0.0"), right);
    DBGrid1->addColumn(QStringLiteral("RODAGEM"), QStringLiteral("P_RO"), QStringLiteral("#,##0.0"), right);
    DBGrid1->setMinimumSize(680, 300);
    layout->addWidget(DBGrid1);

    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    onExit(c_ini, &TT_con_loc::c_iniExit);
    onExit(c_fin, &TT_con_loc::c_iniExit);
    on(DBGrid1, &ui::QueryGrid::titleClicked, [this](int column) { DBGrid1TitleClick(column); });
    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { close(); });
    onClick(BitBtn1, [this] { close(); });
    on(todas_as_empresas, &QComboBox::activated, [this](int index) {
        switchCompany(todas_as_empresas, todas_as_empresas->itemText(index));
        DBGrid1TitleClick(movements::LocVeiculo);
    });
}

void TT_con_loc::FormActivate()
{
    fillCompanyList(todas_as_empresas);
    c_ini->clear();
    c_fin->clear();
    DBGrid1TitleClick(movements::LocVeiculo);
    c_ini->setFocus();
}

void TT_con_loc::c_iniExit(QObject*)
{
    if (opcao_codigo_carro_sete) {
        for (QLineEdit* e : {c_ini, c_fin}) {
            if (!e->text().trimmed().isEmpty())
                e->setText(Zeros_a_Esquerda(e->text(), 7));
        }
    }
    DBGrid1TitleClick(movements::LocVeiculo);
}

void TT_con_loc::DBGrid1TitleClick(int column)
{
    DBGrid1->close();
    db::Query query(m_db);
    movements::selectMountedTyres(query, c_ini->text(), c_fin->text(), column);
    DBGrid1->load(query);
    registers::Lookup::markSortColumn(DBGrid1, column);
}
