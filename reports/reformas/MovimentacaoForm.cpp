#include "reports/reformas/MovimentacaoForm.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/Fields.h"
#include "controls/RadioGroup.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/fornec2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// A bound of a retreader field: none while it holds only the mask's dash.
QString retreaderBound(const ui::MaskEdit* field)
{
    return registers::supplierFilled(field->text()) ? field->text().trimmed() : QString();
}

void pair(QGridLayout* grid, int row, const QString& first, QWidget* from, const QString& last, QWidget* to)
{
    ui::addRow(grid, row, first, {from});
    grid->addWidget(new QLabel(last, from->parentWidget()), row, 2);
    grid->addWidget(to, row, 3);
}

} // namespace

MovimentacaoForm::MovimentacaoForm(QWidget* owner, const Names& names)
    : ParameterForm(owner,
                    {.variable = names.variable, .caption = names.caption, .defaultOutput = textOutput}),
      filters(this, TyreRange::Brand | TyreRange::Size | TyreRange::Model | TyreRange::Type)
{
    // These reports write text files only.
    tipo_imp->setEnabled(false);

    cond = new controls::RadioGroup(
        QStringLiteral(" Ordem de Emissão "),
        {QStringLiteral("Data"), QStringLiteral("Reformador"), QStringLiteral("Pneus")}, 3, this);
    cond->setObjectName(QStringLiteral("cond"));
    cond->setItemIndex(int(MovimentacaoOrder::Date));

    auto* periodo = new QGroupBox(this);
    periodo->setObjectName(QStringLiteral("GroupBox1"));
    datai = controls::dateEdit(periodo, "datai", false);
    dataf = controls::dateEdit(periodo, "dataf", false);
    r_ini = controls::maskedEdit(periodo, "r_ini", 6, mascara_fornecedor);
    r_fin = controls::maskedEdit(periodo, "r_fin", 6, mascara_fornecedor);
    p1 = controls::tyreEdit(periodo, "p1");
    p2 = controls::tyreEdit(periodo, "p2");
    for (ui::MaskEdit* field : std::initializer_list<ui::MaskEdit*>{datai, dataf, r_ini, r_fin, p1, p2})
        ui::fitToLength(field);
    r_ini->setEnabled(false);
    r_fin->setEnabled(false);
    auto* fields = new QGridLayout(periodo);
    pair(fields, 0, QStringLiteral("Data Inicial:"), datai, QStringLiteral("Data Final:"), dataf);
    pair(fields, 1, QStringLiteral("Reform Inicial:"), r_ini, QStringLiteral("Reform Final:"), r_fin);
    pair(fields, 2, QStringLiteral("Pneu Inicial:"), p1, QStringLiteral("Pneu Final:"), p2);

    // The sale period of these forms goes by other names; they have five
    // sub-conditions, the sixth box stays hidden and selects nothing.
    vv1 = filters.v1;
    vv2 = filters.v2;
    vv1->setObjectName(QStringLiteral("vv1"));
    vv2->setObjectName(QStringLiteral("vv2"));
    filters.sc[movementSubConditions]->hide();

    GroupBox8 = new QGroupBox(this);
    GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    summaryOnly = ui::namedButton<QCheckBox>(GroupBox8, names.summaryOnly, QStringLiteral("Somente Resumo"));
    vida = ui::namedButton<QCheckBox>(GroupBox8, "vida", QStringLiteral("Considera Vida em Aberto"));
    vida->setChecked(true);
    auto* boxes = new QHBoxLayout(GroupBox8);
    boxes->addWidget(summaryOnly);
    boxes->addWidget(vida);
    GroupBox8->installEventFilter(this);

    m_grid = new QGridLayout;
    m_grid->addWidget(cond, 0, 0);
    m_grid->addWidget(periodo, 1, 0);
    m_grid->addWidget(filters.filtro, 1, 1);
    m_grid->addWidget(filters.condicao, 2, 0);
    m_grid->addWidget(filters.cond2, 2, 1);
    m_grid->addWidget(GroupBox8, 3, 0, 1, 2);
    body()->addLayout(m_grid);

    QList<QWidget*> order{cond->item(0),
                          cond->item(1),
                          cond->item(2),
                          datai,
                          dataf,
                          r_ini,
                          r_fin,
                          p1,
                          p2,
                          filters.ma1,
                          filters.ma2,
                          filters.me1,
                          filters.me2,
                          filters.mo1,
                          filters.mo2,
                          filters.ti1,
                          filters.ti2,
                          filters.c1,
                          filters.c2,
                          filters.c3,
                          filters.c4,
                          filters.s1,
                          filters.s2,
                          filters.c5,
                          vv1,
                          vv2};
    for (QCheckBox* box : filters.sc)
        order << box;
    order << summaryOnly << vida << tipo_imp;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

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
    field->setText(registers::normalizeSupplier(field->text(), mascara_fornecedor));
}

void MovimentacaoForm::activate()
{
    controls::applyMask(r_ini, mascara_fornecedor);
    controls::applyMask(r_fin, mascara_fornecedor);
    cond->setItemIndex(int(MovimentacaoOrder::Date));
    for (ui::MaskEdit* field : std::initializer_list<ui::MaskEdit*>{datai, dataf, r_ini, r_fin, p1, p2})
        field->setText(QString());
    r_ini->setEnabled(false);
    r_fin->setEnabled(false);
    impressao->setChecked(false);
    filters.setUpSubConditions(MenuPrinc->db);
    filters.sc[movementSubConditions]->hide();
}

QWidget* MovimentacaoForm::firstField() const
{
    return cond->item(cond->itemIndex());
}

std::optional<MovimentacaoParameters> MovimentacaoForm::parameters()
{
    MovimentacaoParameters p;
    p.company = codigo_empresa;
    p.order = MovimentacaoOrder(cond->itemIndex());
    if (!datai->readBound(p.from) || !dataf->readBound(p.to))
        return std::nullopt;
    p.number = {p1->text().trimmed(), p2->text().trimmed()};
    p.retreader = {retreaderBound(r_ini), retreaderBound(r_fin)};
    std::optional<TyreFilterValues> values = filters.values();
    if (!values)
        return std::nullopt;
    p.filters = *values;
    p.filters.subConditionShown[movementSubConditions] = false;
    p.openLife = vida->isChecked();
    p.summaryOnly = summaryOnly->isChecked();
    addParameters(p);
    return p;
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
                  [&](TextReport& report) { write(report, MenuPrinc->db, parameters); });
}

} // namespace reports
