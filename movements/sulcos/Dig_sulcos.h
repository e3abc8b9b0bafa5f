#pragma once

#include "platform/ui/Form.h"

#include <QDate>
#include <functional>

class CompanyList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace db {
class Database;
}
namespace movements {
class Sulcos;
}
namespace ui {
class QueryGrid;
}

// "Digitação de Medidas de Sulcos": the depth of the three grooves of a tyre
// running on a vehicle, entered on the last integrated date only. A stored
// reading is deleted and entered again, never changed. Created on demand.
class TT_dig_sulcos : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_dig_sulcos(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QGroupBox* identificacao;
    TDataEdit* t_dat;
    QLineEdit* t_car;
    QToolButton* SpeedButton3;
    TTextEdit* t_pne;
    QToolButton* BitBtn2;
    QComboBox* t_pos;
    TCurrencyEdit* km;
    QToolButton* SpeedButton1;
    QGroupBox* leitura;
    TCurrencyEdit* sul1;
    TCurrencyEdit* sul2;
    TCurrencyEdit* sul3;
    TTextEdit* exe;
    QToolButton* SpeedButton2;
    QLabel* des_exe;
    ui::QueryGrid* DBGrid1;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    // The lookups and the reading browse run these with another sender than
    // the field.
    void t_datExit(QObject* sender);
    void t_carExit(QObject* sender);
    void t_pneExit(QObject* sender);
    void exeExit(QObject* sender);
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();
    void DBGrid1DblClick();
    void BitBtn5Click();
    void BitBtn2Click();
    void SpeedButton3Click();
    void SpeedButton2Click();

protected:
    void FormActivate() override;

private:
    void buildWindow();
    void disableActions();
    void selectPosition(const QString& position);
    // The vehicle typed, its company confirmed, with its mounted tyres.
    void loadVehicle();
    void loadTyre();
    // The tyre typed before the vehicle changed stays only while it runs on
    // the new vehicle, with its position and kilometres.
    void recheckTyre();
    // Runs an insert or delete; a refusal is shown and leaves the form as
    // typed, with its buttons to be decided again.
    void write(const std::function<void(movements::Sulcos&)>& change);

    db::Database& m_db;
    QDate m_allowedDate;     // the last integrated date; invalid: any date
    QString m_loadedVehicle; // whose tyres the grid and the positions hold
    bool m_shown = false;
};

inline TT_dig_sulcos* T_dig_sulcos = nullptr;
