#pragma once

#include "platform/ui/Form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataEdit;
class TTextEdit;

namespace ui {
class QueryGrid;
}

// "Consulta Requisições de Pneus ao Estoque": the requisitions of the current
// company within the filter's bounds. Opened by the requisition form ("A") it
// hands the chosen key back to it; from the menu ("Z") it only browses.
class TT_con_req : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_con_req(QWidget* owner = nullptr);

    QGroupBox* filtro;
    TDataEdit* dat1;
    TDataEdit* dat2;
    TTextEdit* pne1;
    TTextEdit* pne2;
    QLineEdit* car1;
    QLineEdit* car2;
    ui::QueryGrid* DBGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Reads the rows again in the clicked column's order and marks its title.
    void DBGrid1TitleClick(int column);
    // The exit of all six filter fields.
    void dat1Exit(QObject* sender);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void FormActivate() override;
};

inline TT_con_req* T_con_req = nullptr;
