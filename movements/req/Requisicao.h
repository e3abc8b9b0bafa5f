#pragma once

#include "data/Posting.h"
#include "movements/common/Refusal.h"
#include "platform/ui/RowStatement.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace movements {

// A stock requisition is found by company, date and the number the user typed.
struct RequisitionKey
{
    QString company; // R_EMP
    QDate date;      // R_DAT
    int number = 0;  // R_NUM, 1 to 999999
};

struct Requisition
{
    RequisitionKey key;
    QString tyre;      // R_PNE, as typed; may be empty
    QString type;      // R_TIP: "N", "R", "1" or "2"
    QString vehicle;   // R_CAR; written blank-padded to 8
    QString requester; // R_SOL, an employee code; may be empty
};

// The MANCARRO row of a vehicle code.
struct RequisitionVehicle
{
    QString company;      // C_EMP
    QString condition;    // C_CON: "A" active, "V" sold, "S" scrap
    QString plate;        // C_PLA
    QString chassisModel; // C_CMA
};

// An employee with the group of his job.
struct Requester
{
    QString company;  // F_EMP
    QString name;     // F_NOM
    int jobGroup = 0; // F_GR of FOLFUNCA; 4 is maintenance
    bool maintenance() const { return jobGroup == 4; }
};

// Browse bounds; an invalid date or a blank text sets no bound.
struct RequisitionFilter
{
    QDate firstDate;
    QDate lastDate;
    QString firstTyre;
    QString lastTyre;
    QString firstVehicle; // compared with the stored, blank-padded codes
    QString lastVehicle;
};

// The requisitions of PNEREQUI and what their form reads to describe them.
// Each write is one transaction and changes exactly the row of its key, or
// refuses with a Refusal and writes nothing.
class Requisicao : public data::Posting
{
public:
    explicit Requisicao(db::Database& db) : Posting(db) {}

    std::optional<Requisition> find(const RequisitionKey& key);
    // Refused when the key is stored already (by another workstation, or under
    // the company the user switched to).
    void insert(const Requisition& requisition);
    // Changes tyre, type, vehicle and requester of the stored key; refused when
    // that row is no longer there.
    void update(const Requisition& requisition);
    void remove(const RequisitionKey& key);

    // By the code as typed, of any company.
    std::optional<RequisitionVehicle> vehicle(const QString& code);
    // The employee of the code in `company`; where that company has none, the
    // row of another company.
    std::optional<Requester> requester(const QString& code, const QString& company);

    // The type a typed tyre number gives: "N" while the integral parts of the
    // total and the current life's kilometres are equal (first life), else "R".
    static QString typeOf(db::Fixed totalKm, db::Fixed lifeKm);

    // The browse statement: the company's rows within the filled bounds,
    // ordered by `sort` (from the browse's fixed list of sorts), then the key.
    static ui::RowStatement select(const QString& company, const RequisitionFilter& filter,
                                   const QStringList& sort);

    static QString storedText(); // "Atenção !  Requisição já cadastrada nesta Data com este Número"
    static QString goneText(); // "Atenção !  Requisição excluída por outra operação. Nada foi gravado"

private:
    void commitOne(db::Transaction& transaction, db::Query& write);
};

} // namespace movements
