#pragma once

#include "movements/mensal/MensalUi.h"

// "Exclusão Total de Pneu": deletes a tyre of any company together with its
// movement history. Created on demand.
class Tpne_exclusao : public movements::MonthlyForm
{
    Q_OBJECT
public:
    explicit Tpne_exclusao(QWidget* owner = nullptr);

    QLabel* cond;

    void pneu1Exit(QObject* sender);
    void ProcessarClick();

protected:
    bool readyToProcess() const override;
    void refused(const QString& refusal) override;
    void clear() override;
};

inline Tpne_exclusao* pne_exclusao = nullptr;
