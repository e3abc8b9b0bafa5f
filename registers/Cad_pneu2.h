#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QStringList>
#include <array>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The movements of one tyre as its history shows them, read-only: the lives
// with the retreads that started them, the repairs, and the stints on
// vehicles from fitting to removal.
struct TyreHistory
{
    std::array<QStringList, 5> retreads; // the lines of rec1 ... rec5
    std::array<QStringList, 5> repairs;  // con1 ... con5
    QStringList swaps;                   // tro1

    // Everything of the tyre in the current company. condicao is the
    // condition code the register shows ("0" to "4"), km its life kilometres.
    static TyreHistory load(db::Database& db, const QString& fogo, const QString& condicao, db::Fixed km);
};

// The tyre history, opened modally by the tyre register for the tyre it shows:
// its fire number, the condition code of its condition radios and its life
// kilometres, as the register's fields hold them. "&Ok" closes it.
class TT_cad_pneu2 : public ui::Form
{
    Q_OBJECT
public:
    TT_cad_pneu2(QWidget* owner, const QString& fogo, const QString& condicao, db::Fixed km);

    QTabWidget* paginas;
    std::array<QPlainTextEdit*, 5> rec{}; // rec1 ... rec5
    std::array<QPlainTextEdit*, 5> con{}; // con1 ... con5
    QPlainTextEdit* tro1;
    QPushButton* BitBtn1;

protected:
    void FormActivate() override;

private:
    QString m_fogo;
    QString m_condicao;
    db::Fixed m_km;
};

// The register's "Consulta Movimentações": the history of the tyre the tyre
// register (owner) shows; nothing when owner is not the register.
void openTyreHistory(QWidget* owner);
