#pragma once

#include "data/Posting.h"
#include "movements/common/Refusal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace movements {

// One tread-depth reading: a PNESULCO row.
struct TreadReading
{
    QString company;
    QDate date;
    QString vehicle;
    QString tyre;
    QString position;
    db::Fixed inner;  // S_SUL_I
    db::Fixed centre; // S_SUL_C
    db::Fixed outer;  // S_SUL_E
    QString executor;
    db::Fixed km; // the tyre's P_KM when the reading was entered
};

// A tyre running on a vehicle, as a reading takes it.
struct RunningTyre
{
    QString vehicle;  // P_CA, trimmed
    QString position; // P_PO, trimmed
    db::Fixed km;     // P_KM
};

// The employee who measured.
struct Executor
{
    QString company; // F_EMP
    QString name;
    bool maintenance = false; // the job's group is 4
};

// Tread-depth readings: the checks of the entry form and the two writes.
// Readings are entered only on the last integrated date, for a tyre running
// on the vehicle typed; they are inserted and deleted, never changed.
class Sulcos : public data::Posting
{
public:
    explicit Sulcos(db::Database& db) : Posting(db) {}

    // P_KM of the general parameters of company "001"; invalid when empty,
    // and then any date is accepted.
    QDate allowedDate();
    // C_EMP of the vehicle as typed; nullopt when it is not registered.
    std::optional<QString> vehicleCompany(const QString& vehicle);
    // Runs the list of the vehicle's mounted tyres on query: P_NF, P_PO,
    // P_KM, P_RO by position.
    void selectMountedTyres(db::Query& query, const QString& vehicle);
    // The tyre as it runs; Refusal when it is not registered, not running or,
    // with a vehicle given, running on another one.
    RunningTyre runningTyre(const QString& number, const QString& vehicle = QString());
    // The employee of the code, the one of `company` first where the code is
    // used by several companies; nullopt when there is none.
    std::optional<Executor> executor(const QString& code, const QString& company);
    std::optional<TreadReading> find(const QString& company, const QDate& date, const QString& vehicle,
                                     const QString& tyre);

    // Stores a reading. The date and the tyre at its position are checked
    // again under lock; Refusal when they no longer hold, db::Error when the
    // reading exists already. Nothing is written then.
    void insert(const TreadReading& reading);
    // Deletes the reading of the key; Refusal when the date is no longer the
    // allowed one or the reading is gone.
    void remove(const QString& company, const QDate& date, const QString& vehicle, const QString& tyre);

    // "Última atualização de Km foi em dd/mm/yyyy," and the second line.
    static QString dateText(const QDate& allowed);
    static QString tyreNotFoundText();
    static QString notRunningText();
    static QString otherVehicleText();
    static QString noPositionText();
    static QString positionChangedText();
    static QString goneText();

private:
    // Refusal unless the date is the allowed one, read under lock so that
    // the kilometre integration cannot move it before the commit.
    void checkDateLocked(const QDate& date);
};

} // namespace movements
