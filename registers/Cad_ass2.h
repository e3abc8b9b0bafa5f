#pragma once

#include "registers/Cad_ass.h"

class QToolButton;

// "Cadastro de Associação de Medidas": the tyre sizes of a chassis model,
// without a limit.
class TT_cad_ass2 : public registers::ChassisAssociation
{
    Q_OBJECT
public:
    explicit TT_cad_ass2(QWidget* owner = nullptr);

    QToolButton* SpeedButton1; // ">"
    QToolButton* SpeedButton2; // ">>"
    QToolButton* SpeedButton3; // "<"
    QToolButton* SpeedButton4; // "<<"

    void DBGrid1DblClick();
    void DBGrid2DblClick();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void Carrega_Grades();

protected:
    void showChassis(const data::ChassisModel&) override {}
    void loadLists() override { Carrega_Grades(); }
};

inline TT_cad_ass2* T_cad_ass2 = nullptr;
