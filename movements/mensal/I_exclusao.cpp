/*
 * Deletes a tyre and its history after a confirmation. Leaving the number field looks the tyre up
 * and shows its condition beside it, so the user sees what is about to go; the button then passes
 * the number to MudancaNumero through the shared process step.
 */
#include "movements/mensal/I_exclusao.h"

#include "controls/CharEdit.h"
#include "data/Codes.h"
#include "movements/common/ReformaUi.h"
#include "movements/mensal/MudancaNumero.h"
#include "platform/ui/WindowBuilder.h"
#include "registers/Pneu.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using movements::MudancaNumero;

namespace {

} // namespace

Tpne_exclusao::Tpne_exclusao(QWidget* owner)
    : MonthlyForm(owner, {"pne_exclusao", "Exclusão Total de Pneu", " Pneu ",
                          "Número de Fogo:", " Exclusões ", "&Excluir"})
{
    cond = ui::valuePanel(pneu1->parentWidget(), "cond");
    cond->setMinimumWidth(120);
    tyreFields()->addWidget(cond, 0, 2);

    onExit(pneu1, &Tpne_exclusao::pneu1Exit);
    onClick(Processar, [this] { ProcessarClick(); });
}

bool Tpne_exclusao::readyToProcess() const
{
    return filled(pneu1);
}

void Tpne_exclusao::pneu1Exit(QObject*)
{
    // Disabled before the lookup, so the button cannot stay enabled on the strength of the
    // previous number.
    Processar->setEnabled(false);
    cond->clear();
    if (!filled(pneu1))
        return;
    // No condition means the number is not registered; otherwise its description is shown.
    if (const auto condition = MudancaNumero(m_db).condition(pneu1->text()))
        cond->setText(data::conditionDescription(*condition));
    else
        refuse(pneu1, MudancaNumero::notRegisteredText());
    offerProcessar();
}

void Tpne_exclusao::ProcessarClick()
{
    process(
        QStringLiteral("Confirme a Exclusão do Pneu ") + pneu1->text(),
        [this](MudancaNumero& tyres) { tyres.deleteWithHistory(pneu1->text()); },
        QStringLiteral("Exclusão realizada com sucesso !"));
}

void Tpne_exclusao::refused(const QString& refusal)
{
    // The description belongs to the number just refused, so it goes before the base class handles
    // the refusal.
    cond->clear();
    MonthlyForm::refused(refusal);
}

void Tpne_exclusao::clear()
{
    MonthlyForm::clear();
    cond->clear();
}
