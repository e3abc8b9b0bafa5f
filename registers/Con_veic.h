#pragma once

#include "registers/Lookup.h"

class CompanyList;
class TTextEdit;

// "Consulta de Veículos": the active vehicles of the current company with
// their bodies and chassis models, narrowed by ranges of chassis model and
// body. Choosing another company makes it the current company.
class TT_con_veic : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_veic(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    TTextEdit* cha1;
    TTextEdit* cha2;
    TTextEdit* car1;
    TTextEdit* car2;

    // Leaving any of the four range fields: the list by "ORDEM" again.
    void cha1Exit(QObject* sender);

protected:
    void FormActivate() override;
    ui::RowStatement selectRows(const QStringList& order) override;
};

inline TT_con_veic* T_con_veic = nullptr;
