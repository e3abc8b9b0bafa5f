/*
 * Builds the parameter form of the nested km statistics and runs its page layout. The constructor
 * registers the controls and their readers with fields, so parameters() only has to call
 * fields.read(). Box k shows the caption of m_order[k]: captions, check marks and m_order must
 * move together, and voltarClick is where they do. The parameters then go to Tqr_estkm2, whose
 * Relat is shown for page layout and text requests alike.
 */
#include "reports/aninhada/Pne_estkm2.h"

#include "app/Pneus.h"
#include "platform/ui/Dialogs.h"
#include "reports/aninhada/Qr_estkm2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

using reports::Classificacao;
using reports::TyreRange;

namespace {

QToolButton* arrowButton(QWidget* parent, const char* name, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    // The box being moved keeps the focus while the button is pressed.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

Tpne_estkm2::Tpne_estkm2(QWidget* owner)
    : ParameterForm(owner, {.variable = "pne_estkm2", .caption = "Emissão de Estatística de Km de Pneus"}),
      filters(this, TyreRange::FireNumber)
{
    classificacao = new QGroupBox(QStringLiteral(" Classificação "), this);
    classificacao->setObjectName(QStringLiteral("classificacao"));
    auto* staircase = new QGridLayout(classificacao);
    for (int k = 0; k < reports::classificationCount; ++k) {
        auto* box = new QCheckBox(QString::fromUtf8(reports::classificationOf(m_order[size_t(k)]).caption),
                                  classificacao);
        box->setObjectName(QStringLiteral("o%1").arg(k + 1));
        o[size_t(k)] = box;
        auto* step = new QHBoxLayout;
        // Each level stands 24 pixels further in than the one above: 0, 24, 48 and 72 for the four
        // boxes.
        step->addSpacing(k * 24);
        step->addWidget(box);
        step->addStretch();
        staircase->addLayout(step, k, 0);
    }
    // Every box takes every caption in turn: wide enough for the longest.
    int widest = 0;
    for (QCheckBox* box : o) {
        const QString own = box->text();
        for (const Classificacao c : m_order) {
            box->setText(QString::fromUtf8(reports::classificationOf(c).caption));
            widest = std::max(widest, box->sizeHint().width());
        }
        // Measuring overwrote the caption, so the box gets back the one that belongs to its place
        // in m_order.
        box->setText(own);
    }
    for (QCheckBox* box : o)
        box->setMinimumWidth(widest);
    o1 = o[0];
    o2 = o[1];
    o3 = o[2];
    o4 = o[3];
    voltar = arrowButton(classificacao, "voltar", Qt::UpArrow);
    avancar = arrowButton(classificacao, "avancar", Qt::DownArrow);
    staircase->addWidget(voltar, 1, 1);
    staircase->addWidget(avancar, 2, 1);
    onClick(voltar, [this] { voltarClick(voltar); });
    onClick(avancar, [this] { voltarClick(avancar); });

    // The staircase, the fire-number range, vida, the conditions; the focus
    // starts on the range.
    using P = reports::EstKm2Parameters;
    fields.readsCompany(&P::company);
    fields.add(classificacao);
    for (QCheckBox* box : o)
        fields.addTabStop(box);
    // Order and marks are copied by box position, unchecked boxes included. With only the first
    // and third boxes checked, p.checked is true, false, true, false and p.levels() holds
    // positions 0 and 2. With none checked there is no level to group by, hence the message and
    // the false.
    fields.readsOrStops([this](P& p) {
        p.order = m_order;
        for (int k = 0; k < reports::classificationCount; ++k)
            p.checked[size_t(k)] = o[size_t(k)]->isChecked();
        if (!p.levels().empty())
            return true;
        ui::message(QStringLiteral("Indique pelo menos uma classificação"));
        return false;
    });
    filters.filtro->setTitle(QStringLiteral(" Seleção "));
    fields.addBox(filters, filters.filtro);
    vida = fields.checkBox("vida", "Considera Vida em Aberto", &P::openLives, true);
    fields.addBox(filters, filters.condicao);
    fields.addBox(filters, filters.cond2);
    fields.readsFilters(filters, &P::filters);

    // Page layout only.
    tipo_imp->setCurrentIndex(pageLayoutOutput);
    tipo_imp->setEnabled(false);
}

void Tpne_estkm2::voltarClick(QObject* Sender)
{
    const int step = Sender == voltar ? -1 : 1;
    for (int k = 0; k < reports::classificationCount; ++k) {
        // The focus alone tells which box to move; if no box has it, the loop ends with nothing
        // changed.
        if (!o[size_t(k)]->hasFocus())
            continue;
        const int to = k + step;
        // The ends do not wrap: up from the first box gives to = -1, down from the last gives 4,
        // and nothing moves.
        if (to < 0 || to >= reports::classificationCount)
            return;
        // From the starting order Marca, Medida, Modelo, Tipo, voltar on the third box (k = 2, to
        // = 1) gives Marca, Modelo, Medida, Tipo.
        std::swap(m_order[size_t(k)], m_order[size_t(to)]);
        const bool checked = o[size_t(k)]->isChecked();
        o[size_t(k)]->setChecked(o[size_t(to)]->isChecked());
        o[size_t(to)]->setChecked(checked);
        for (int at : {k, to})
            o[size_t(at)]->setText(QString::fromUtf8(reports::classificationOf(m_order[size_t(at)]).caption));
        o[size_t(to)]->setFocus();
        // Leaving here matters: after a move down the focus is on box k + 1, which the next pass
        // would find focused and move again, on to the last place.
        return;
    }
}

// The classification boxes keep their order and marks from one run to the
// next; the fire-number range is emptied.
void Tpne_estkm2::activate()
{
    filters.p_ini->clear();
    filters.p_fin->clear();
    impressao->setChecked(false);
    filters.setUpSubConditions(connection(), codigo_empresa.str());
}

QWidget* Tpne_estkm2::firstField() const
{
    return filters.p_ini;
}

std::optional<reports::EstKm2Parameters> Tpne_estkm2::parameters()
{
    return fields.read();
}

void Tpne_estkm2::runPageLayout(const reports::EstKm2Parameters& parameters,
                                const reports::RunOptions& options)
{
    // The handlers inside Relat hold a pointer to qr_estkm2, so the object must stay alive for as
    // long as the layout runs.
    Tqr_estkm2 qr_estkm2(connection(), parameters);
    showLayout(qr_estkm2.Relat, options, QStringLiteral("Média de Km de Pneus"));
}

void Tpne_estkm2::runText(const reports::EstKm2Parameters& parameters, const reports::RunOptions& options)
{
    runPageLayout(parameters, options);
}
