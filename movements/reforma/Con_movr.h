#pragma once

#include "movements/common/ReformaUi.h"

// "Consulta Movimento de Reformas": the retread rows of the current company.
// Opened by the return form ("A") it hands a stored return back to it.
class TT_con_movr : public movements::MovementQueryForm
{
    Q_OBJECT
public:
    explicit TT_con_movr(QWidget* owner = nullptr);

    TTextEdit* p1;
    TTextEdit* p2;

protected:
    void FormActivate() override;
    void accept(int row) override;
};

inline TT_con_movr* T_con_movr = nullptr;
