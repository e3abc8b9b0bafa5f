#pragma once

#include "platform/ui/BrowseForm.h"

class QGroupBox;
class QLineEdit;
class TDataEdit;
class TTextEdit;

// "Consulta Requisições de Pneus ao Estoque": the requisitions of the current
// company within the filter's bounds. Opened by the requisition form ("A") it
// hands the chosen key back to it; from the menu ("Z") it only browses.
class TT_con_req : public ui::BrowseForm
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

    // The exit of all six filter fields.
    void dat1Exit(QObject* sender);

protected:
    void FormActivate() override;
    std::optional<ui::RowStatement> select(int column) override;
    void accept(int row) override;
};

inline TT_con_req* T_con_req = nullptr;
