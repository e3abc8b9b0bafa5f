#include "reports/emparelhamento/Pne_emparelhamento.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/ClassificacaoButtons.h"
#include "reports/emparelhamento/Qr_emparelhamento.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

TTextEdit* codeField(QWidget* parent, const char* name, int length, int tag)
{
    auto* field = ui::namedEdit<TTextEdit>(parent, name, length);
    field->setTag(tag);
    ui::fitToLength(field);
    return field;
}

} // namespace

Tpne_emparelhamento::Tpne_emparelhamento(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_emparelhamento",
                            .caption = "Emparelhamento Medida de Sulco",
                            .companyList = false,
                            .condensedChoice = false})
{
    classificacao = new QGroupBox(QStringLiteral(" Classificação "), this);
    classificacao->setObjectName(QStringLiteral("classificacao"));
    auto* radios = new QHBoxLayout(classificacao);
    reports::addClassificacaoButtons(classificacao, radios, o1, o2, o3, o4);
    for (QRadioButton* button : {o1, o2, o3, o4})
        onClick(button, [this] { o1Click(); });

    auto* filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    filtro->setObjectName(QStringLiteral("filtro"));
    p_ini = codeField(filtro, "p_ini", 7, 1);
    p_fin = codeField(filtro, "p_fin", 7, 1);
    m1 = codeField(filtro, "m1", 3, 0);
    m2 = codeField(filtro, "m2", 3, 0);
    lm1 = ui::named<QLabel>(filtro, "lm1");
    lm2 = ui::named<QLabel>(filtro, "lm2");
    auto* grid = new QGridLayout(filtro);
    grid->addWidget(new QLabel(QStringLiteral("Pneu Inicial:"), filtro), 0, 0);
    grid->addWidget(p_ini, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pneu Final:"), filtro), 0, 2);
    grid->addWidget(p_fin, 0, 3);
    grid->addWidget(lm1, 1, 0);
    grid->addWidget(m1, 1, 1);
    grid->addWidget(lm2, 1, 2);
    grid->addWidget(m2, 1, 3);

    leitura =
        ui::namedButton<QCheckBox>(this, "leitura", QStringLiteral("Somente Pneus com Registro de Leitura"));
    leitura->setChecked(true);
    status = ui::named<QProgressBar>(this, "status");
    status->setValue(0);

    body()->addWidget(classificacao);
    body()->addWidget(filtro);
    body()->addWidget(leitura);
    body()->addWidget(status);
    o1Click();
}

void Tpne_emparelhamento::o1Click()
{
    const auto set = [this](const char* first, const char* last, int length) {
        lm1->setText(QString::fromUtf8(first));
        lm2->setText(QString::fromUtf8(last));
        for (TTextEdit* field : {m1, m2}) {
            // A shorter length keeps what was typed; only what is typed next is held to it.
            const QString typed = field->text();
            field->setMaxLength(length);
            if (typed.size() > length) {
                field->QLineEdit::setMaxLength(int(typed.size()));
                field->setText(typed);
            }
        }
    };
    if (o2->isChecked())
        set("Medida Inicial:", "Medida Final:", 2);
    else if (o3->isChecked())
        set("Modelo Inicial:", "Modelo Final:", 2);
    else if (o4->isChecked())
        set("Tipo Inicial:", "Tipo Final:", 2);
    else
        set("Marca Inicial:", "Marca Final:", 3);
}

QWidget* Tpne_emparelhamento::firstField() const
{
    return p_ini;
}

std::optional<reports::EmparelhamentoParameters> Tpne_emparelhamento::parameters()
{
    reports::EmparelhamentoParameters p;
    p.company = codigo_empresa.str();
    p.classificacao = reports::checkedClassificacao(o2, o3, o4);
    p.number = {p_ini->text().trimmed(), p_fin->text().trimmed()};
    p.classRange = {m1->text().trimmed(), m2->text().trimmed()};
    p.readingOnly = leitura->isChecked();
    return p;
}

// ImprimirClick: the rebuild with its progress, then the preview or the print.
void Tpne_emparelhamento::runPageLayout(const reports::EmparelhamentoParameters& parameters,
                                        const reports::RunOptions& options)
{
    const auto reset = qScopeGuard([this] { status->setValue(0); });
    status->setValue(0);
    reports::EmparelhamentoRebuild rebuild(MenuPrinc->db, [this](int done, int total) {
        if (status->maximum() != total)
            status->setMaximum(total);
        status->setValue(done);
        // Painted at once, a hundred times in a run at most.
        if (total < 100 || done % (total / 100) == 0 || done == total)
            status->repaint();
    });
    Tqr_emparelhamento qr_emparelhamento(rebuild.run(parameters), parameters.classificacao);
    showLayout(qr_emparelhamento.Relat, options, QStringLiteral("Emparelhamento Medida de Sulco"));
}

void Tpne_emparelhamento::runText(const reports::EmparelhamentoParameters& parameters,
                                  const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
