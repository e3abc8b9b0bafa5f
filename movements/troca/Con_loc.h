#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Database;
class Query;
} // namespace db
namespace ui {
class QueryGrid;
}

namespace movements {

// The titles of the columns of the tyres-per-vehicle query.
enum MountedTyreColumn
{
    LocNumero,
    LocSerie,
    LocMarca,
    LocMedida,
    LocModelo,
    LocVeiculo,
    LocPos,
    LocKm,
    LocRodagem
};

// Prepares and runs the query of the mounted tyres of every company over a
// range of vehicles (a blank bound is no condition), ordered as the clicked
// column says.
void selectMountedTyres(db::Query& query, const QString& vehicleFrom, const QString& vehicleTo, int column);

} // namespace movements

// "Consulta Localização de Pneus por Carro": browses the mounted tyres.
class TT_con_loc : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_con_loc(QWidget* owner = nullptr);

    QComboBox* todas_as_empresas;
    QLineEdit* c_ini;
    QLineEdit* c_fin;
    ui::QueryGrid* DBGrid1;
    QPushButton* BitBtn1;

    void DBGrid1TitleClick(int column);
    void c_iniExit(QObject* sender);

protected:
    void FormActivate() override;

private:
    db::Database& m_db;
};

inline TT_con_loc* T_con_loc = nullptr;
