#pragma once

#include "movements/common/ReformaUi.h"

// "Consulta de Saídas para Recapador": the dispatch rows of the current
// company. Opened by the dispatch form ("A") it hands a document back to it.
class TT_con_said : public movements::MovementQueryForm
{
    Q_OBJECT
public:
    explicit TT_con_said(QWidget* owner = nullptr);

    TTextEdit* p_ini;
    TTextEdit* p_fin;

protected:
    void FormActivate() override;
    void accept(int row) override;
};

inline TT_con_said* T_con_said = nullptr;
