#include "reports/localizacao/Localizacao.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/Positions.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

namespace reports {

namespace {

const QString mounted = QStringLiteral("1");

// The company and the vehicle-code range, which every statement of the report
// applies to MANCARRO V.
Clause vehicleSelection(const LocalizacaoParameters& p)
{
    Clause c;
    const auto add = [&c](const char* term, const char* name, const QString& value) {
        c.sql += QLatin1String(term);
        c.values.emplace_back(QLatin1String(name), value);
    };
    if (!p.consolidate)
        add(" AND V.C_EMP = :emp", "emp", p.company);
    c.append(codeRangeClause(p.vehicle, QStringLiteral("V.C_COD"), QStringLiteral("carro")));
    return c;
}

// The vehicles a listing of vehicles shows: those of the selection in the
// chosen condition, never of type 2; a vehicle without a type is not of
// type 2.
const QString listedVehicles = QStringLiteral(" WHERE COALESCE(V.C_TFO, 0) <> 2");
Clause listedVehicleSelection(const LocalizacaoParameters& p)
{
    Clause c = vehicleSelection(p);
    if (!p.condition.isEmpty()) {
        c.sql += QStringLiteral(" AND V.C_CON = :cond");
        c.values.emplace_back(QStringLiteral("cond"), p.condition);
    }
    return c;
}

// Vehicles by company, condition and code (the key), each one's tyres by
// position and fire number.
QString vehicleOrder(const LocalizacaoParameters& p)
{
    return QStringLiteral(" ORDER BY ") + (p.consolidate ? QString() : QStringLiteral("V.C_EMP, ")) +
           QStringLiteral("V.C_CON, V.C_COD, P.P_PO, P.P_NF");
}

// The vehicles of a format 1 run joined to their model (the text file keeps
// a vehicle without one) and to the tyres mounted on them.
QString perVehicleFrom(LocalizacaoMode mode, const QString& tyreJoin)
{
    const QString chassisJoin =
        mode == LocalizacaoMode::PageLayout ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    return QStringLiteral(" FROM MANCARRO V %1 MANCHASS C ON C.C_EM = :chassis AND C.C_CO = V.C_CMA "
                          "%2 PNEPNEU P ON P.P_CO = :montado AND P.P_CA = V.C_COD")
        .arg(chassisJoin, tyreJoin);
}

} // namespace

std::unique_ptr<db::Query> locationVehicleQuery(db::Database& db, const LocalizacaoParameters& p,
                                                LocalizacaoMode mode)
{
    const Clause where = listedVehicleSelection(p);
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT V.C_EMP, V.C_COD, V.C_CON, C.C_MA, C.C_NP, P.P_NF, P.P_PO") +
                perVehicleFrom(mode, QStringLiteral("LEFT JOIN")) + listedVehicles + where.sql +
                vehicleOrder(p));
    q->bind(QStringLiteral("chassis"), locationChassisCompany);
    q->bind(QStringLiteral("montado"), mounted);
    where.bindTo(*q);
    return q;
}

namespace {

// The places of the text file: every position of the register, in order,
// each in three characters.
QStringList textPlaces(db::Database& db)
{
    QStringList places = data::positionCodes(db);
    for (QString& place : places)
        place = Ajusta_Texto(place, 3);
    return places;
}

constexpr int perVehicleEntries = 7;   // entries of 14 characters after the code
constexpr int observationColumn = 114; // the check follows this many characters

// Every entry of a line ends in " | ", so every title does.
const QString perVehicleTitles =
    QStringLiteral("CARRO     PNEU  -POS | PNEU  -POS | PNEU  -POS | PNEU  -POS | PNEU  -POS | PNEU  -POS | "
                   "PNEU  -POS | PNEU  -POS | OBSERVACAO");
const QString perTyreTitles =
    QStringLiteral("VEICULO  PNEU   MARCA                    POS COLOCACAO    KM-POSICAO   KM-RODAGEM");

} // namespace

int localizacaoWidth(LocalizacaoFormat format)
{
    return format == LocalizacaoFormat::PerVehicle ? localizacaoWidthPerVehicle : localizacaoWidthPerTyre;
}

QString locationCheck(int modelTyres, int mounted)
{
    QString check = QStringLiteral(" ");
    if (modelTyres < mounted)
        check = QStringLiteral("Excesso");
    if (mounted < modelTyres)
        check = QStringLiteral("Faltando");
    if (mounted == 0)
        check = QStringLiteral("Faltando");
    return check;
}

LocalizacaoReader::LocalizacaoReader(db::Database& db, const LocalizacaoParameters& parameters,
                                     LocalizacaoMode mode)
    // The page layout reads a batch ahead on a second connection, which
    // leaves the first free for its handlers; the text file runs nothing else
    // while it goes through the rows and reads them in place.
    : m_rows(std::make_unique<db::Rows>(locationVehicleQuery(db, parameters, mode),
                                        mode == LocalizacaoMode::PageLayout ? db::Rows::Reading::Ahead
                                                                            : db::Rows::Reading::InPlace))
{
    // Executes the statement: a refused one fails here.
    m_company = m_rows->column(QStringLiteral("C_EMP"));
    m_code = m_rows->column(QStringLiteral("C_COD"));
    m_condition = m_rows->column(QStringLiteral("C_CON"));
    m_chassis = m_rows->column(QStringLiteral("C_MA"));
    m_modelTyres = m_rows->column(QStringLiteral("C_NP"));
    m_number = m_rows->column(QStringLiteral("P_NF"));
    m_position = m_rows->column(QStringLiteral("P_PO"));
}

LocalizacaoReader::~LocalizacaoReader() = default;

QString LocalizacaoReader::text(int column) const
{
    return m_rows->text(column);
}

bool LocalizacaoReader::next()
{
    if (!m_started) {
        m_started = true;
        m_pending = m_rows->next();
    }
    if (!m_pending)
        return false;
    m_current = {};
    m_current.company = text(m_company);
    m_current.code = text(m_code);
    m_current.condition = text(m_condition);
    m_current.chassis = text(m_chassis);
    m_current.modelTyres = m_rows->integer(m_modelTyres);
    // The rows of a vehicle follow each other: its code is the key.
    do {
        const QString tyre = text(m_number);
        if (!tyre.isEmpty())
            m_current.tyres.push_back({tyre, text(m_position)});
        m_pending = m_rows->next();
    } while (m_pending && m_rows->textView(m_code, m_keep) == m_current.code);
    return true;
}

std::unique_ptr<db::Query> locationTyreQuery(db::Database& db, const LocalizacaoParameters& p,
                                             LocalizacaoMode mode)
{
    std::unique_ptr<db::Query> q;
    Clause where;
    if (mode == LocalizacaoMode::PageLayout) {
        where = vehicleSelection(p);
        q = std::make_unique<db::Query>(
            db,
            QStringLiteral("SELECT V.C_COD, C.C_MA, P.P_NF, M.M_FA, MO.MO_DES, ME.ME_DES, P.P_PO, P.P_DC, "
                           "P.P_KT, P.P_KM, P.P_RO FROM PNEPNEU P "
                           "JOIN MANCARRO V ON V.C_COD = P.P_CA "
                           "JOIN MANCHASS C ON C.C_EM = :chassis AND C.C_CO = V.C_CMA "
                           "LEFT JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                           "LEFT JOIN PNEMODEL MO ON MO.MO_COD = P.P_MOD "
                           "LEFT JOIN PNEMEDID ME ON ME.ME_COD = P.P_MED "
                           "WHERE P.P_CO = :montado") +
                where.sql + QStringLiteral(" ORDER BY P.P_CA, P.P_PO, P.P_NF"));
        q->bind(QStringLiteral("chassis"), locationChassisCompany);
    } else {
        where = listedVehicleSelection(p);
        q = std::make_unique<db::Query>(
            db, QStringLiteral(
                    "SELECT V.C_EMP, V.C_COD, V.C_CON, P.P_NF, P.P_MA, M.M_FA, P.P_PO, P.P_DC, P.P_KT, "
                    "P.P_RO FROM MANCARRO V "
                    "LEFT JOIN PNEPNEU P ON P.P_CO = :montado AND P.P_CA = V.C_COD "
                    "LEFT JOIN PNEMARCA M ON M.M_CO = P.P_MA") +
                    listedVehicles + where.sql + vehicleOrder(p));
    }
    q->bind(QStringLiteral("montado"), mounted);
    where.bindTo(*q);
    return q;
}

std::unique_ptr<db::Query> locationColumnsQuery(db::Database& db, const LocalizacaoParameters& p)
{
    const Clause where = listedVehicleSelection(p);
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT DISTINCT P.P_PO") +
                perVehicleFrom(LocalizacaoMode::PageLayout, QStringLiteral("JOIN")) + listedVehicles +
                where.sql + QStringLiteral(" ORDER BY P.P_PO"));
    q->bind(QStringLiteral("chassis"), locationChassisCompany);
    q->bind(QStringLiteral("montado"), mounted);
    where.bindTo(*q);
    return q;
}

QStringList locationColumns(db::Database& db, const LocalizacaoParameters& p)
{
    const std::unique_ptr<db::Query> statement = locationColumnsQuery(db, p);
    db::Query& q = *statement;
    q.exec();
    QStringList columns;
    while (q.next()) {
        // Codes that differ only in their blanks are one position.
        const QString code = q.text(QStringLiteral("P_PO")).trimmed();
        if (!columns.contains(code))
            columns << code;
    }
    return columns;
}

QStringList locatedTyres(const LocalizacaoVehicle& vehicle, const QStringList& positions)
{
    QStringList cells(positions.size());
    for (const LocalizacaoTyre& tyre : vehicle.tyres) {
        for (qsizetype i = 0; i < positions.size(); ++i) {
            if (QStringView(positions[i]).trimmed() == QStringView(tyre.position).trimmed()) {
                cells[i] = tyre.number;
                break;
            }
        }
    }
    return cells;
}

QStringList locationTextLines(const LocalizacaoVehicle& vehicle, const QStringList& places)
{
    const QStringList cells = locatedTyres(vehicle, places);
    QStringList lines;
    QString line;
    line.reserve(observationColumn + 16);
    text::appendFitted(line, vehicle.code, 8);
    line += QLatin1StringView("  ");
    int entries = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (cells[i].isEmpty())
            continue;
        // The places 8, 16 and 24 start a line; a full line goes on below as
        // well, so that no tyre runs into the check.
        const qsizetype place = i + 1;
        if (place == 8 || place == 16 || place == 24 || entries == perVehicleEntries) {
            lines << line;
            line = QString(10, u' ');
            entries = 0;
        }
        text::appendFitted(line, cells[i], 7);
        line += u'-';
        line += places[i];
        line += QLatin1StringView(" | ");
        ++entries;
    }
    QString last;
    last.reserve(observationColumn + 8);
    text::appendFitted(last, line, observationColumn);
    last += locationCheck(vehicle.modelTyres, int(vehicle.tyres.size()));
    lines << last;
    return lines;
}

LocalizacaoText::LocalizacaoText(db::Database& db, const LocalizacaoParameters& parameters)
    : m_parameters(parameters)
{
    if (parameters.format == LocalizacaoFormat::PerVehicle) {
        m_places = textPlaces(db);
        m_vehicles = std::make_unique<LocalizacaoReader>(db, parameters, LocalizacaoMode::Text);
    } else {
        m_tyres = std::make_unique<db::Rows>(locationTyreQuery(db, parameters, LocalizacaoMode::Text),
                                             db::Rows::Reading::InPlace);
        m_tyres->columns();
    }
}

LocalizacaoText::~LocalizacaoText() = default;

void LocalizacaoText::write(TextReport& report)
{
    const bool perVehicle = m_parameters.format == LocalizacaoFormat::PerVehicle;
    report.setHeader(QStringLiteral("LOCALIZACAO POR CARRO"),
                     {perVehicle ? perVehicleTitles : perTyreTitles});
    report.beginPage();
    // The first page holds one body line fewer than the next ones.
    report.setLineCount(6);
    if (perVehicle)
        writePerVehicle(report);
    else
        writePerTyre(report);
}

void LocalizacaoText::writePerVehicle(TextReport& report)
{
    while (m_vehicles->next()) {
        report.pageTest();
        // The lines of a vehicle stay together: the page test comes before
        // the first one only.
        for (const QString& line : locationTextLines(m_vehicles->current(), m_places)) {
            report.write(line);
            report.setLineCount(report.lineCount() + 1);
        }
    }
}

void LocalizacaoText::writePerTyre(TextReport& report)
{
    db::Rows& row = *m_tyres;
    const int code = row.column(QStringLiteral("C_COD"));
    const int number = row.column(QStringLiteral("P_NF"));
    const int brand = row.column(QStringLiteral("P_MA"));
    const int maker = row.column(QStringLiteral("M_FA"));
    const int position = row.column(QStringLiteral("P_PO"));
    const int fitted = row.column(QStringLiteral("P_DC"));
    const int swapKm = row.column(QStringLiteral("P_KT"));
    const int lifeKm = row.column(QStringLiteral("P_RO"));
    const QString rule(localizacaoWidthPerTyre, u'-');
    QString vehicle;
    bool first = true;
    bool withTyres = false;
    const auto closeVehicle = [&] {
        if (withTyres) {
            report.write(rule);
            report.setLineCount(report.lineCount() + 1);
        }
    };
    QString line;
    line.reserve(localizacaoWidthPerTyre + 16);
    QString keep;
    const auto field = [&](int column, int width) {
        text::appendFitted(line, row.textView(column, keep), width);
        line += u' ';
    };
    while (m_tyres->next()) {
        const QStringView current = row.textView(code, keep);
        if (first || current != vehicle) {
            closeVehicle();
            report.pageTest();
            vehicle = current.toString();
            first = false;
            withTyres = false;
        }
        if (row.textView(number, keep).isEmpty())
            continue;
        // The whole fire number is written, so the line is one character
        // wider than the titles.
        line.resize(0);
        text::appendFitted(line, vehicle, 8);
        line += u' ';
        field(number, 7);
        field(brand, 3);
        field(maker, 20);
        field(position, 3);
        text::appendDate(line, row.date(fitted), 10);
        line += u' ';
        text::appendNumber(line, row.fixed(swapKm).toDouble(), 1, true, 12);
        line += u' ';
        text::appendNumber(line, row.fixed(lifeKm).toDouble(), 1, true, 12);
        report.line(line);
        withTyres = true;
    }
    closeVehicle();
}

} // namespace reports
