#include "reports/trocas/Pne_movt.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/RadioGroup.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/trocas/Qr_movt_1.h"
#include "reports/trocas/Qr_movt_2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using reports::TrocaOrder;

namespace {

TTextEdit* codeField(QWidget* parent, const char* name, int length, int tag = 0)
{
    auto* field = ui::namedEdit<TTextEdit>(parent, name, length);
    field->setTag(tag);
    ui::fitToLength(field);
    return field;
}

reports::CodeRange rangeOf(const QLineEdit* from, const QLineEdit* to)
{
    return {from->text().trimmed(), to->text().trimmed()};
}

} // namespace

Tpne_movt::Tpne_movt(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_movt", .caption = "Emissão da Movimentação de Troca"})
{
    cond = new controls::RadioGroup(
        QStringLiteral(" Ordem de Emissão "),
        {QStringLiteral("Data"), QStringLiteral("Pneu"), QStringLiteral("Carro"), QStringLiteral("Motivo")},
        4, this);
    cond->setObjectName(QStringLiteral("cond"));
    cond->setItemIndex(int(TrocaOrder::Date));
    for (int i = 0; i < cond->count(); ++i)
        on(cond->item(i), &QRadioButton::clicked, [this] { condClick(); });
    body()->addWidget(cond);

    auto* filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    filtro->setObjectName(QStringLiteral("filtro"));
    datai = ui::named<TDataEdit>(filtro, "datai");
    dataf = ui::named<TDataEdit>(filtro, "dataf");
    p_ini = codeField(filtro, "p_ini", 7, 1);
    p_fin = codeField(filtro, "p_fin", 7, 1);
    c_ini = ui::namedEdit<ui::MaskEdit>(filtro, "c_ini", 8);
    c_fin = ui::namedEdit<ui::MaskEdit>(filtro, "c_fin", 8);
    ui::fitToLength(c_ini);
    ui::fitToLength(c_fin);
    m_ini = codeField(filtro, "m_ini", 3);
    m_fin = codeField(filtro, "m_fin", 3);
    ma1 = codeField(filtro, "ma1", 3);
    ma2 = codeField(filtro, "ma2", 3);
    me1 = codeField(filtro, "me1", 2);
    me2 = codeField(filtro, "me2", 2);
    mo1 = codeField(filtro, "mo1", 2);
    mo2 = codeField(filtro, "mo2", 2);
    ti1 = codeField(filtro, "ti1", 2);
    ti2 = codeField(filtro, "ti2", 2);
    auto* grid = new QGridLayout(filtro);
    const std::pair<const char*, QWidget*> rows[][2] = {
        {{"Data Inicial:", datai}, {"Data Final:", dataf}},
        {{"Pneu Inicial:", p_ini}, {"Pneu Final:", p_fin}},
        {{"Carro Inicial:", c_ini}, {"Carro Final:", c_fin}},
        {{"Motivo Inicial:", m_ini}, {"Motivo Final:", m_fin}},
        {{"Marca Inicial:", ma1}, {"Marca Final:", ma2}},
        {{"Medida Inicial:", me1}, {"Medida Final:", me2}},
        {{"Modelo Inicial:", mo1}, {"Modelo Final:", mo2}},
        {{"Tipo Inicial:", ti1}, {"Tipo Final:", ti2}},
    };
    QWidget* previous = nullptr;
    for (int row = 0; row < int(std::size(rows)); ++row) {
        for (int side = 0; side < 2; ++side) {
            const auto& [label, field] = rows[row][side];
            grid->addWidget(new QLabel(QString::fromUtf8(label), filtro), row, 2 * side);
            grid->addWidget(field, row, 2 * side + 1);
            if (previous)
                setTabOrder(previous, field);
            previous = field;
        }
    }
    grid->setColumnStretch(4, 1);
    body()->addWidget(filtro);

    auto* options = new QHBoxLayout;
    auto* tipo = new QGroupBox(this);
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo1 = ui::namedButton<QRadioButton>(tipo, "tipo1", QStringLiteral("Colocados"));
    tipo2 = ui::namedButton<QRadioButton>(tipo, "tipo2", QStringLiteral("Retirados"));
    tipo3 = ui::namedButton<QRadioButton>(tipo, "tipo3", QStringLiteral("Ambos"));
    tipo3->setChecked(true);
    auto* tipoLayout = new QHBoxLayout(tipo);
    for (QRadioButton* b : {tipo1, tipo2, tipo3})
        tipoLayout->addWidget(b);
    options->addWidget(tipo);
    somente_resumo = ui::namedButton<QCheckBox>(this, "somente_resumo", QStringLiteral("Somente Resumo"));
    options->addWidget(somente_resumo);
    options->addStretch(1);
    body()->addLayout(options);
    guias =
        ui::namedButton<QCheckBox>(this, "guias", QStringLiteral("Apresentar Movimentação das Guias no dia"));
    body()->addWidget(guias);
    setTabOrder(ti2, tipo1);
    setTabOrder(tipo1, tipo2);
    setTabOrder(tipo2, tipo3);
    setTabOrder(tipo3, somente_resumo);
    setTabOrder(somente_resumo, guias);
    setTabOrder(guias, tipo_imp);

    onExit(c_ini, &Tpne_movt::c_iniExit);
    onExit(c_fin, &Tpne_movt::c_iniExit);
    setOrder(TrocaOrder::Date);
}

void Tpne_movt::setOrder(TrocaOrder order)
{
    const std::pair<TrocaOrder, std::pair<QLineEdit*, QLineEdit*>> ranges[] = {
        {TrocaOrder::Tyre, {p_ini, p_fin}},
        {TrocaOrder::Vehicle, {c_ini, c_fin}},
        {TrocaOrder::Reason, {m_ini, m_fin}},
    };
    for (const auto& [of, fields] : ranges) {
        for (QLineEdit* field : {fields.first, fields.second}) {
            if (of != order)
                field->clear();
            field->setEnabled(of == order);
        }
    }
}

void Tpne_movt::condClick()
{
    const auto order = TrocaOrder(std::max(cond->itemIndex(), 0));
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
    field->setText(field->text().trimmed().left(8));
}

void Tpne_movt::activate()
{
    cond->setItemIndex(int(TrocaOrder::Date));
    condClick();
    impressao->setChecked(false);
}

QWidget* Tpne_movt::firstField() const
{
    return datai;
}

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
    reports::TrocaParameters p;
    if (!datai->readBound(p.from) || !dataf->readBound(p.to))
        return std::nullopt;
    p.company = codigo_empresa.str();
    p.order = TrocaOrder(std::max(cond->itemIndex(), 0));
    p.tyre = rangeOf(p_ini, p_fin);
    p.vehicle = rangeOf(c_ini, c_fin);
    p.reason = rangeOf(m_ini, m_fin);
    p.brand = rangeOf(ma1, ma2);
    p.size = rangeOf(me1, me2);
    p.model = rangeOf(mo1, mo2);
    p.type = rangeOf(ti1, ti2);
    p.summaryOnly = somente_resumo->isChecked();
    p.movements = tipo1->isChecked()   ? reports::TrocaMovements::Fitted
                  : tipo2->isChecked() ? reports::TrocaMovements::Removed
                                       : reports::TrocaMovements::Both;
    p.routes = guias->isChecked();
    return p;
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
    std::optional<Tqr_movt_1> qr_movt_1;
    if (!parameters.summaryOnly)
        qr_movt_1.emplace(MenuPrinc->db, parameters);
    Tqr_movt_2 qr_movt_2(MenuPrinc->db, parameters);
    showLayout(qr_ComposicaoAddReports(qr_movt_1 ? &*qr_movt_1 : nullptr, qr_movt_2), options,
               QStringLiteral("Movimentação de Troca de Pneus"));
}

void Tpne_movt::runText(const reports::TrocaParameters& parameters, const reports::RunOptions& options)
{
    writeWorkFile(reports::trocaWorkFile, reports::trocaWidth, options,
                  [&](TextReport& report) { writeTrocaText(report, MenuPrinc->db, parameters); });
}
