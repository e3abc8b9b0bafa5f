/*
 * Changes a tyre's number after a confirmation. The two fields are checked in opposite ways as
 * focus leaves them: the current number must be registered and the new one must not be. The button
 * then hands both to MudancaNumero, and a refusal from there is shown at the field it concerns.
 */
#include "movements/mensal/I_mudanca.h"

#include "controls/CharEdit.h"
#include "movements/mensal/MudancaNumero.h"
#include "movements/common/ReformaUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using movements::MudancaNumero;

Tpne_mudanca::Tpne_mudanca(QWidget* owner)
    : MonthlyForm(owner, {"pne_mudanca", "Mudança de Número de Fogo", " Pneus ",
                          "Número de Fogo Atual:", " Atualizações ", "&Mudar"})
{
    QWidget* group = pneu1->parentWidget();
    pneu2 = movements::tyreEdit(group, "pneu2");
    tyreFields()->addWidget(new QLabel(QStringLiteral("Novo Número de Fogo:"), group), 1, 0);
    tyreFields()->addWidget(pneu2, 1, 1);
    // pneu2 is created after the base form's widgets, so without these calls Tab would not go from
    // the old number to the new one and then to the button.
    setTabOrder(pneu1, pneu2);
    setTabOrder(pneu2, Processar);

    onExit(pneu1, &Tpne_mudanca::pneu1Exit);
    onExit(pneu2, &Tpne_mudanca::pneu2Exit);
    onClick(Processar, [this] { ProcessarClick(); });
}

bool Tpne_mudanca::readyToProcess() const
{
    return filled(pneu1) && filled(pneu2);
}

void Tpne_mudanca::pneu1Exit(QObject*)
{
    Processar->setEnabled(false);
    if (filled(pneu1) && !MudancaNumero(m_db).condition(pneu1->text()))
        refuse(pneu1, MudancaNumero::notRegisteredText());
    offerProcessar();
}

// The old number is registered, so typing it again is refused here too.
void Tpne_mudanca::pneu2Exit(QObject*)
{
    Processar->setEnabled(false);
    // A condition found here means the number already belongs to a tyre, the reverse of the test
    // in pneu1Exit.
    if (filled(pneu2) && MudancaNumero(m_db).condition(pneu2->text()))
        refuse(pneu2, MudancaNumero::numberTakenText());
    offerProcessar();
}

void Tpne_mudanca::ProcessarClick()
{
    process(
        QStringLiteral("Confirme a mudanção de Número de Fogo"),
        [this](MudancaNumero& tyres) { tyres.renumber(pneu1->text(), pneu2->text()); },
        QStringLiteral("Transferência realizada com sucesso !"));
}

void Tpne_mudanca::refused(const QString& refusal)
{
    // The field is chosen by comparing the text, so renumber must refuse a taken number with
    // exactly numberTakenText; other refusals go to pneu1.
    refuse(refusal == MudancaNumero::numberTakenText() ? pneu2 : pneu1, refusal);
}

void Tpne_mudanca::clear()
{
    MonthlyForm::clear();
    pneu2->clear();
}
