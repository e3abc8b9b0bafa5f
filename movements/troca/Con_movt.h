#pragma once

#include "platform/ui/BrowseForm.h"

#include <QDate>
#include <QString>

class CompanyList;
class QGroupBox;
class QLineEdit;
class TDataEdit;
class TTextEdit;

namespace movements {

// The ranges of the swap movement query; a blank bound is no condition.
struct SwapMovementFilter
{
    QDate from = {};
    QDate to = {};
    QString tyreFrom = {};
    QString tyreTo = {};
    QString vehicleFrom = {};
    QString vehicleTo = {};
    QString reasonFrom = {};
    QString reasonTo = {};
};

// The titles of the query's columns; the index is the column clicked.
enum SwapMovementColumn
{
    MovData,
    MovDoc,
    MovMov,
    MovVeiculo,
    MovPneu,
    MovPos,
    MovKm,
    MovRodagem,
    MovKmTroca,
    MovMot
};

// The statement of the swap rows of a company, ordered as the clicked column
// says.
ui::RowStatement selectSwapMovements(const QString& company, const SwapMovementFilter& filter, int column);

} // namespace movements

// "Consulta Movimento de Trocas": the swap rows of the current company; opened
// by the swap entry ("A") it hands a document back to it.
class TT_con_movt : public ui::BrowseForm
{
    Q_OBJECT
public:
    explicit TT_con_movt(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QGroupBox* filtro;
    TDataEdit* datai;
    TDataEdit* dataf;
    TTextEdit* p_ini;
    TTextEdit* p_fin;
    QLineEdit* c_ini;
    QLineEdit* c_fin;
    TTextEdit* m_ini;
    TTextEdit* m_fin;

protected:
    void FormActivate() override;
    std::optional<ui::RowStatement> select(int column) override;
    // "&Ok" needs a document in the first row.
    bool okEnabled() const override;
    void accept(int row) override;
};

inline TT_con_movt* T_con_movt = nullptr;
