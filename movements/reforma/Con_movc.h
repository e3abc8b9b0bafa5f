#pragma once

#include "movements/common/ReformaUi.h"

class CompanyList;

// "Consulta Movimento de Consertos": the repair rows of the current company;
// it only browses.
class TT_con_movc : public movements::MovementQueryForm
{
    Q_OBJECT
public:
    explicit TT_con_movc(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    TTextEdit* p1;
    TTextEdit* p2;

protected:
    void FormActivate() override;
};

inline TT_con_movc* T_con_movc = nullptr;
