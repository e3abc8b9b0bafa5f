#include "movements/troca/Con_movt.h"

#include "app/Empresas.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "movements/common/Consultas.h"
#include "movements/troca/Dig_troc.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "registers/Lookup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace movements {

void selectSwapMovements(db::Query& query, const QString& company, const SwapMovementFilter& f, int column)
{
    static const QStringList orders[] = {
        {"MT_EMP", "MT_DAT", "MT_DOC", "MT_MOV"}, {"MT_EMP", "MT_DOC"},
        {"MT_EMP", "MT_PNE", "MT_INT"},           {"MT_EMP", "MT_CAR", "MT_DAT"},
        {"MT_EMP", "MT_PNE", "MT_DAT"},           {"MT_EMP", "MT_POS", "MT_PNE"},
        {"MT_EMP", "MT_KM1", "MT_PNE"},           {"MT_EMP", "MT_RO1", "MT_PNE"},
        {"MT_EMP", "MT_TR1", "MT_PNE"},           {"MT_EMP", "MT_MOT", "MT_DAT"}};
    static const QStringList key = {"MT_DAT", "MT_PNE", "MT_CAR", "MT_POS", "MT_INT"};
    runFiltered(query, QStringLiteral("SELECT * FROM PNEMOVTR WHERE MT_EMP = :emp"), company,
                {{f.from.isValid(), "MT_DAT", ">=", "datai", f.from},
                 {f.to.isValid(), "MT_DAT", "<=", "dataf", f.to},
                 {!f.tyreFrom.trimmed().isEmpty(), "MT_PNE", ">=", "p_ini", f.tyreFrom},
                 {!f.tyreTo.trimmed().isEmpty(), "MT_PNE", "<=", "p_fin", f.tyreTo},
                 {!f.vehicleFrom.trimmed().isEmpty(), "MT_CAR", ">=", "c_ini", f.vehicleFrom},
                 {!f.vehicleTo.trimmed().isEmpty(), "MT_CAR", "<=", "c_fin", f.vehicleTo},
                 {!f.reasonFrom.trimmed().isEmpty(), "MT_MOT", ">=", "m_ini", f.reasonFrom},
                 {!f.reasonTo.trimmed().isEmpty(), "MT_MOT", "<=", "m_fin", f.reasonTo}},
                orderBy(orders[std::clamp(column, 0, int(MovMot))], key));
}

} // namespace movements

TT_con_movt::TT_con_movt(QWidget* owner) : ui::Form(owner), m_db(MenuPrinc->db)
{
    setObjectName(QStringLiteral("T_con_movt"));
    setWindowTitle(QStringLiteral("Consulta Movimento de Trocas"));
    auto* layout = new QVBoxLayout(this);
    todas_as_empresas = new QComboBox(this);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    layout->addWidget(todas_as_empresas);

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* g = new QGridLayout(filtro);
    auto code = [this](const char* name, int maxLength, int tag) {
        auto* e = new TTextEdit(filtro);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        e->setTag(tag);
        return e;
    };
    datai = new TDataEdit(filtro);
    dataf = new TDataEdit(filtro);
    datai->setObjectName(QStringLiteral("datai"));
    dataf->setObjectName(QStringLiteral("dataf"));
    datai->setTag(1);
    dataf->setTag(1);
    p_ini = code("p_ini", 7, 1);
    p_fin = code("p_fin", 7, 1);
    c_ini = new QLineEdit(filtro);
    c_fin = new QLineEdit(filtro);
    c_ini->setObjectName(QStringLiteral("c_ini"));
    c_fin->setObjectName(QStringLiteral("c_fin"));
    c_ini->setMaxLength(8);
    c_fin->setMaxLength(8);
    m_ini = code("m_ini", 3, 0);
    m_fin = code("m_fin", 3, 0);
    const std::pair<const char*, QWidget*> fields[] = {{"Data Inicial:", datai},   {"Data Final:", dataf},
                                                       {"Pneu Inicial:", p_ini},   {"Pneu Final:", p_fin},
                                                       {"Carro Inicial:", c_ini},  {"Carro Final:", c_fin},
                                                       {"Motivo Inicial:", m_ini}, {"Motivo Final:", m_fin}};
    for (int i = 0; i < 8; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(fields[i].first), filtro), i / 2, (i % 2) * 2);
        g->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
        onExit(fields[i].second, [this](QObject*) { DBGrid1TitleClick(movements::MovData); });
    }
    layout->addWidget(filtro);

    DBGrid1 = new ui::QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    DBGrid1->addColumn(QStringLiteral("DATA"), QStringLiteral("MT_DAT"), QStringLiteral("dd/mm/yyyy"));
    DBGrid1->addColumn(QStringLiteral("DOC"), QStringLiteral("MT_DOC"));
    DBGrid1->addColumn(QStringLiteral("MOV"), QStringLiteral("MT_MOV"));
    DBGrid1->addColumn(QStringLiteral("VEÍCULO"), QStringLiteral("MT_CAR"));
    DBGrid1->addColumn(QStringLiteral("PNEU"), QStringLiteral("MT_PNE"));
    DBGrid1->addColumn(QStringLiteral("POS"), QStringLiteral("MT_POS"));
    DBGrid1->addColumn(QStringLiteral("KM"), QStringLiteral("MT_KM1"), QStringLiteral("#,##0.0"), right);
    DBGrid1->addColumn(QStringLiteral("RODAGEM"), QStringLiteral("MT_RO1"), QStringLiteral("#,##0.0"), right);
    DBGrid1->addColumn(QStringLiteral("KM TROCA"), QStringLiteral("MT_TR1"), QStringLiteral("#,##0.0"),
                       right);
    DBGrid1->addColumn(QStringLiteral("MOT"), QStringLiteral("MT_MOT"));
    DBGrid1->setMinimumSize(720, 280);
    layout->addWidget(DBGrid1);

    auto* buttons = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("&Retorna"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);

    on(DBGrid1, &ui::QueryGrid::titleClicked, [this](int column) { DBGrid1TitleClick(column); });
    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn2, [this] { close(); });
    on(todas_as_empresas, &QComboBox::activated, [this](int index) {
        switchCompany(todas_as_empresas, todas_as_empresas->itemText(index));
        DBGrid1TitleClick(movements::MovData);
    });
}

void TT_con_movt::FormActivate()
{
    fillCompanyList(todas_as_empresas);
    datai->setDate(platform::today());
    dataf->setDate(platform::today());
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{p_ini, p_fin, c_ini, c_fin, m_ini, m_fin})
        e->clear();
    DBGrid1TitleClick(movements::MovData);
    datai->setFocus();
}

void TT_con_movt::DBGrid1TitleClick(int column)
{
    DBGrid1->close();
    const movements::SwapMovementFilter filter{datai->date(), dataf->date(), p_ini->text(), p_fin->text(),
                                               c_ini->text(), c_fin->text(), m_ini->text(), m_fin->text()};
    db::Query query(m_db);
    movements::selectSwapMovements(query, codigo_empresa, filter, column);
    DBGrid1->load(query);
    BitBtn1->setEnabled(DBGrid1->rowCount() > 0 &&
                        !DBGrid1->text(0, QStringLiteral("MT_DOC")).trimmed().isEmpty());
    registers::Lookup::markSortColumn(DBGrid1, column);
}

void TT_con_movt::BitBtn1Click()
{
    auto* caller = qobject_cast<TT_dig_troc*>(parentWidget());
    const int row = DBGrid1->currentRow();
    if (origem_consulta == QLatin1String("A") && caller && row >= 0) {
        caller->t_dat->setDate(DBGrid1->value(row, QStringLiteral("MT_DAT")).toDate());
        // A rotation's second document is loaded as the document it belongs to.
        QString document = DBGrid1->text(row, QStringLiteral("MT_DOC")).trimmed();
        if (document.endsWith(QLatin1Char('r')))
            document.chop(1);
        caller->t_doc->setText(document);
        caller->runExit(caller->t_doc, BitBtn1);
    }
    DBGrid1->close();
    close();
}
