#pragma once

#include "platform/db/Database.h"
#include "reports/common/TyreFilters.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TextReport;

namespace reports {

// Format 1: one row per vehicle with its tyres by position and the check of
// their count; format 2: one row per mounted tyre.
enum class LocalizacaoFormat
{
    PerVehicle, // lay1
    PerTyre     // lay2
};

struct LocalizacaoParameters
{
    QString company;                         // codigo_empresa at the click
    bool consolidate = false;                // consolidar: the vehicles of every company
    CodeRange vehicle;                       // c_ini, c_fin on C_COD
    QString condition = QStringLiteral("A"); // C_CON "A", "V" or "S"; empty for "Todos"
    LocalizacaoFormat format = LocalizacaoFormat::PerVehicle;
    bool totalKm = false; // km1: the format 2 layout shows P_KM instead of P_RO
};

constexpr int localizacaoWorkFile = 774;
constexpr int localizacaoWidthPerVehicle = 131;
constexpr int localizacaoWidthPerTyre = 81;
int localizacaoWidth(LocalizacaoFormat format);

// The chassis models are read from this company's register, so that a model
// kept under several companies gives each vehicle one row.
inline const QString locationChassisCompany = QStringLiteral("001");

// The check of a vehicle's mounted tyres against its model's count: "Excesso"
// when there are more, "Faltando" when there are fewer or none, a blank
// otherwise.
QString locationCheck(int modelTyres, int mounted);

struct LocalizacaoTyre
{
    QString number;   // P_NF
    QString position; // P_PO
};

// A vehicle with the tyres mounted on it, by position then fire number.
struct LocalizacaoVehicle
{
    QString company;    // C_EMP
    QString code;       // C_COD
    QString condition;  // C_CON
    QString chassis;    // C_MA of its model (page layout)
    int modelTyres = 0; // C_NP of its model; 0 without one
    std::vector<LocalizacaoTyre> tyres;
};

// Which rows of MANCARRO a format 1 run lists. The page layout joins the
// model and leaves out a vehicle without one; the text file lists it with a
// count of 0.
enum class LocalizacaoMode
{
    PageLayout,
    Text
};

// The statement LocalizacaoReader reads, not yet executed: the vehicles of a
// format 1 run joined to their model and to the tyres mounted on them, a
// vehicle's rows together.
std::unique_ptr<db::Query> locationVehicleQuery(db::Database& db, const LocalizacaoParameters& parameters,
                                                LocalizacaoMode mode);

// The vehicles of a format 1 run, one at a time, each with its tyres: one
// statement of the vehicles joined to their model and to the tyres mounted on
// them, read forward, so a whole fleet is never held.
class LocalizacaoReader
{
public:
    LocalizacaoReader(db::Database& db, const LocalizacaoParameters& parameters, LocalizacaoMode mode);
    ~LocalizacaoReader();
    LocalizacaoReader(const LocalizacaoReader&) = delete;
    LocalizacaoReader& operator=(const LocalizacaoReader&) = delete;

    // Moves to the next vehicle; false after the last. Throws db::Error.
    bool next();
    const LocalizacaoVehicle& current() const { return m_current; }

private:
    QString text(int column) const;

    std::unique_ptr<db::Rows> m_rows;
    // The places of the columns read.
    int m_company, m_code, m_condition, m_chassis, m_modelTyres, m_number, m_position;
    bool m_started = false;
    bool m_pending = false; // m_rows stands on the first row of the next vehicle
    LocalizacaoVehicle m_current;
    QString m_keep; // a value read for a comparison, when not seen in its cell
};

// The vehicles' tyres of format 2: the page layout lists every mounted tyre of
// the vehicles in range whose model is known, whatever their condition; the
// text file lists the vehicles as format 1 does, a row without a tyre for a
// vehicle that has none. Not yet executed.
std::unique_ptr<db::Query> locationTyreQuery(db::Database& db, const LocalizacaoParameters& parameters,
                                             LocalizacaoMode mode);

// The position columns of the format 1 page layout: every position a tyre
// mounted on a vehicle of the run occupies, in code order, so that no tyre is
// left out. The layout shows them twelve to a band.
constexpr int locationColumnCount = 12;
QStringList locationColumns(db::Database& db, const LocalizacaoParameters& parameters);
// The statement locationColumns reads, not yet executed.
std::unique_ptr<db::Query> locationColumnsQuery(db::Database& db, const LocalizacaoParameters& parameters);

// The fire number shown under each of `positions` (compared without their
// blanks); empty where no tyre is mounted there. A later tyre at a position
// replaces an earlier one.
QStringList locatedTyres(const LocalizacaoVehicle& vehicle, const QStringList& positions);

// The text lines of a vehicle in format 1: the code, then an entry
// "number-POS | " for each place of `places` that holds a tyre, continuation
// lines starting with ten blanks. A line breaks before the places 8, 16 and
// 24, and after seven entries, the most that end before the observation
// column; the last line is padded to that column and the check follows.
QStringList locationTextLines(const LocalizacaoVehicle& vehicle, const QStringList& places);

// Work file 774 in the parameters' format. The statement runs when the run
// is made, before the work file is created, so a refused statement leaves no
// new file.
class LocalizacaoText
{
public:
    LocalizacaoText(db::Database& db, const LocalizacaoParameters& parameters);
    ~LocalizacaoText();
    LocalizacaoText(const LocalizacaoText&) = delete;
    LocalizacaoText& operator=(const LocalizacaoText&) = delete;

    // The pages: the first holds one body line fewer than the next ones.
    void write(TextReport& report);

private:
    void writePerVehicle(TextReport& report);
    void writePerTyre(TextReport& report);

    LocalizacaoParameters m_parameters;
    QStringList m_places; // format 1: every position of the register, three characters each
    std::unique_ptr<LocalizacaoReader> m_vehicles;
    std::unique_ptr<db::Rows> m_tyres;
};

} // namespace reports
