#pragma once

#include "registers/Lookup.h"

// "Consulta de Chassis": the chassis models of company "001", for the two
// chassis-model association registers.
class TT_con_chas : public registers::Lookup
{
    Q_OBJECT
public:
    explicit TT_con_chas(QWidget* owner = nullptr);

    // Closes, putting the focus back into the caller's code.
    void BitBtn2Click() override;

protected:
    ui::RowStatement selectRows(const QStringList& order) override;
};

inline TT_con_chas* T_con_chas = nullptr;
