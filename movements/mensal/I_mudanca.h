#pragma once

#include "movements/mensal/MensalUi.h"

// "Mudança de Número de Fogo": gives a tyre of any company a new fire number,
// carrying its register row and movement history over. Created on demand.
class Tpne_mudanca : public movements::MonthlyForm
{
    Q_OBJECT
public:
    explicit Tpne_mudanca(QWidget* owner = nullptr);

    TTextEdit* pneu2;

    void pneu1Exit(QObject* sender);
    void pneu2Exit(QObject* sender);
    void ProcessarClick();

protected:
    bool readyToProcess() const override;
    void refused(const QString& refusal) override;
    void clear() override;
};

inline Tpne_mudanca* pne_mudanca = nullptr;
