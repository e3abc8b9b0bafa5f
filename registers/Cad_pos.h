#pragma once

#include "registers/Register.h"

class QCheckBox;

// "Cadastro de Posições": the wheel positions of PNEPOSIC and whether the
// tyres mounted there run their vehicle's kilometres.
class TT_cad_pos : public registers::Register
{
    Q_OBJECT
public:
    explicit TT_cad_pos(QWidget* owner = nullptr);

    ui::MaskEdit* pos;
    QLineEdit* des;
    QCheckBox* atu;

    // The load of the code field, which here is pos.
    void posExit(QObject* sender = nullptr) { EcodiExit(sender); }

protected:
    void normaliseCode() override;
    void showRow(const db::Query& row) override;
    Values updateValues() const override;
    void clearFields() override;
};

inline TT_cad_pos* T_cad_pos = nullptr;
