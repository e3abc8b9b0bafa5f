#pragma once

#include "data/Vehicles.h"
#include "movements/troca/Borracharia.h"
#include "movements/troca/TrocaPosting.h"
#include "platform/db/Fixed.h"
#include "platform/ui/Form.h"

#include <QPixmap>
#include <QStringList>
#include <array>
#include <optional>

class CompanyList;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QFrame;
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
namespace ui {
class MaskEdit;
class QueryGrid;
class StringGrid;
} // namespace ui

// The swap entry "Digitação de Trocas": one swap document per recording, of
// one of the four swap types, and the tyre shop's requests run through the
// same steps.
class TT_dig_troc : public ui::Form
{
    Q_OBJECT
public:
    explicit TT_dig_troc(QWidget* owner = nullptr);
    ~TT_dig_troc() override;

    CompanyList* todas_as_empresas;
    QPushButton* bt_borracharia;

    QGroupBox* gr1;
    TDataEdit* t_dat;
    ui::MaskEdit* t_doc;
    QToolButton* SpeedButton1;
    QLineEdit* t_car;
    QLabel* chassi;
    QLabel* p;
    TTextEdit* t_ret;
    QComboBox* pos1;
    QLabel* car_lab;
    TCurrencyEdit* car_hod;
    ui::QueryGrid* DBGrid1;

    QGroupBox* gr2;
    QPushButton* t1;
    QPushButton* t2;
    QPushButton* t3;
    QPushButton* t4;

    QGroupBox* gr3;
    QLabel* c2;
    QLineEdit* t_car2;
    QLabel* p2;
    TTextEdit* t_col;
    QToolButton* BitBtn2;
    QComboBox* posic;
    QLabel* des_col;
    ui::QueryGrid* carro2;

    QGroupBox* gr4;
    TTextEdit* t_mot;
    QToolButton* SpeedButton3;
    QLabel* des_mot;
    QLabel* des_mot2;
    QLabel* des_mot3;
    QLineEdit* cau;
    TTextEdit* exe;
    QToolButton* SpeedButton2;
    QLabel* des_exe;

    QFrame* botoes;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    // The tyre-shop panel.
    QFrame* tela_borracharia;
    QLabel* Label10;
    QComboBox* bor_tipo;
    TDataEdit* bor_dat;
    ui::StringGrid* bor_dbgrid;
    QPushButton* bor_executar;
    QPixmap tick;

    // State of the document being entered.
    QString ultima_integracao;
    std::array<QString, 6> legendas_subcondicao;
    movements::TyreFigures valores_retirado;
    movements::TyreFigures valores_colocado;
    QString destino_motivo;
    QString subcondicao_motivo;
    QString zeragem_motivo;
    bool falha_lote = false;

    // The steps other forms and the tyre-shop run call by name. Exit handlers
    // get the control that was left, or the lookup's button that ran them.
    void t_datExit(QObject* sender, bool forDocument = false);
    void t_docExit(QObject* sender);
    void t_carExit(QObject* sender);
    void t_car2Exit(QObject* sender);
    void DBGrid1DblClick();
    void carro2DblClick();
    void t_colExit(QObject* sender);
    void t_motExit(QObject* sender);
    void exeExit(QObject* sender);
    void t1Click(QAbstractButton* button);
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();
    void bt_borrachariaClick();
    void bor_datExit(QObject* sender);
    void bor_executarClick();

    // The swap type of the button that is down, "1" to "4".
    QString tipo_troca() const;

protected:
    void FormActivate() override;

private:
    void buildWindow();
    void connectHandlers();
    void applyType(const QString& type);
    void focusOn(QWidget* control);
    void refuse(const QString& message, QWidget* field = nullptr);
    void clearField(QWidget* field);
    // Shows the stored rows of the document of the company and date on screen.
    void loadDocument(const QString& document, const std::vector<movements::StoredSwapRow>& rows);
    using Vehicle = data::Vehicle;
    // The vehicle typed into the field; a code not found is refused and cleared.
    std::optional<Vehicle> typedVehicle(QLineEdit* field);
    // The question for a vehicle of another company; Cancel clears the field.
    bool confirmCompany(const Vehicle& vehicle, QLineEdit* field);
    movements::SwapDocument document() const;
    bool record(const movements::ShopRequest* request);
    bool runRequest(const movements::ShopRequest& request);
    void readRequests();

    db::Database& m_db;
    QButtonGroup* m_types;
    bool m_shown = false;
    // The number a blank document was given, taken again when it is recorded.
    QString m_newNumber;
    // The date last warned about as other than the last kilometre update:
    // a user who keeps it after the warning is not told again.
    QString m_warnedDate;
    // The recorded document on screen: its own company, date and number.
    struct Loaded
    {
        QString company;
        QDate date;
        QString number;
    };
    std::optional<Loaded> m_loaded;
    std::vector<movements::ShopRequest> m_requests;
    std::unique_ptr<movements::TrocaPosting> m_posting;
};

inline TT_dig_troc* T_dig_troc = nullptr;
