#pragma once

#include "platform/ui/Form.h"

class CompanyList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCurrencyEdit;

namespace db {
class Database;
}

// "Digitação de Km por Carro": adds kilometres typed by hand to every tyre
// mounted on one vehicle. Lives for the whole run beside the main window.
class TT_dig_km : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_dig_km(QWidget* owner = nullptr);

    CompanyList* todas_as_empresas;
    QGroupBox* identificacao;
    QLineEdit* k_ca;
    QToolButton* BitBtn2;
    QLabel* car_des1;
    QLabel* car_des2;
    TCurrencyEdit* k_km;
    QPushButton* Incluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    // The vehicle lookup runs it with its own button as sender.
    void k_caExit(QObject* sender);
    void k_kmExit(QObject* sender);
    void IncluirClick();
    void LimparClick();
    void BitBtn1Click();

protected:
    void FormActivate() override;
    bool FormCloseQuery() override;

private:
    void buildWindow();
    void loadVehicle();
    void refuseVehicle();
    void offerIncluir();

    db::Database& m_db;
};

inline TT_dig_km* T_dig_km = nullptr;
