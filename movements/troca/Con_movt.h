#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataEdit;
class TTextEdit;

namespace db {
class Database;
class Query;
} // namespace db
namespace ui {
class QueryGrid;
}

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

// Prepares and runs the query of the swap rows of a company, ordered as the
// clicked column says.
void selectSwapMovements(db::Query& query, const QString& company, const SwapMovementFilter& filter,
                         int column);

} // namespace movements

// "Consulta Movimento de Trocas": the swap rows of the current company; opened
// by the swap entry ("A") it hands a document back to it.
class TT_con_movt : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_con_movt(QWidget* owner = nullptr);

    QComboBox* todas_as_empresas;
    QGroupBox* filtro;
    TDataEdit* datai;
    TDataEdit* dataf;
    TTextEdit* p_ini;
    TTextEdit* p_fin;
    QLineEdit* c_ini;
    QLineEdit* c_fin;
    TTextEdit* m_ini;
    TTextEdit* m_fin;
    ui::QueryGrid* DBGrid1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

    void DBGrid1TitleClick(int column);
    void BitBtn1Click();

protected:
    void FormActivate() override;

private:
    db::Database& m_db;
};

inline TT_con_movt* T_con_movt = nullptr;
