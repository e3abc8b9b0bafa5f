#pragma once

#include "registers/Lookup.h"

class CompanyList;

// "Consulta de Funcionários": the active maintenance employees of the company
// chosen in its own list; the choice does not change the current company.
class TT_con_func : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_func(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;

protected:
    void FormActivate() override;
    ui::RowStatement selectRows(const QStringList& order) override;
};

inline TT_con_func* T_con_func = nullptr;
