#pragma once

#include "platform/ui/BrowseForm.h"

#include <QString>

class CompanyList;
class QLineEdit;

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

// The statement of the mounted tyres of every company over a range of
// vehicles (a blank bound is no condition), ordered as the clicked column
// says.
ui::RowStatement selectMountedTyres(const QString& vehicleFrom, const QString& vehicleTo, int column);

} // namespace movements

// "Consulta Localização de Pneus por Carro": browses the mounted tyres.
class TT_con_loc : public ui::BrowseForm
{
    Q_OBJECT
public:
    explicit TT_con_loc(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QLineEdit* c_ini;
    QLineEdit* c_fin;

    void c_iniExit(QObject* sender);

protected:
    void FormActivate() override;
    std::optional<ui::RowStatement> select(int column) override;
    // "&Ok" only closes, with rows or without.
    bool okEnabled() const override { return true; }
};

inline TT_con_loc* T_con_loc = nullptr;
