/*
 * Fills a database with an invented transport fleet: companies, users, vehicles, daily fuelling,
 * and tyres that are bought, swapped, retreaded and scrapped. createFleet sets up the cache,
 * transaction and indexes, and FleetBuilder::run does the work, vehicle by vehicle, on a calendar
 * of day numbers counted from m_start. Movements are written as they happen, while the tyres stay
 * in memory until their final state is known. Random draws come from a fixed seed, so the same
 * FleetSize gives the same fleet; adding or moving a draw changes what follows it.
 */
#include "data/Generator.h"

#include "platform/Clock.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <stdexcept>

namespace data {

using db::Fixed;

namespace {

// A Fixed does not turn into a QVariant by itself, so it is wrapped before it joins a row's value
// list.
QVariant fixed(Fixed value)
{
    return QVariant::fromValue(value);
}

} // namespace

QString storedPassword(const QString& typed)
{
    // Blanks are dropped and zeros put in front up to ten characters: "12 34" is stored as
    // "0000001234". A longer text keeps its length.
    QString text = typed;
    text.remove(QLatin1Char(' '));
    return text.rightJustified(10, QLatin1Char('0'));
}

void insertCompany(db::Database& db, const CompanyRow& company)
{
    insertRow(db, QStringLiteral("CTBEMPR2"), {company.code, company.name});
    insertRow(db, QStringLiteral("CTBPARA2"), {company.code, company.supplierMask, QStringLiteral("N")});
    // The values go in by place: code and date, then all the flags, then all the captions, then
    // the three settings. That is why the captions are walked twice.
    QVariantList parameters{company.code, company.lastIntegration};
    // A sub-condition is in use exactly when it has a caption, so flag and caption cannot disagree
    // in generated rows.
    for (const QString& caption : company.subConditions)
        parameters << (caption.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    for (const QString& caption : company.subConditions)
        parameters << caption;
    parameters << company.askOdometer << company.retreaderFidelity << company.automaticNumber;
    insertRow(db, QStringLiteral("PNEPARAM"), parameters);
    insertRow(db, QStringLiteral("MANPARAM"),
              {company.code, company.trailers, QVariant(), QVariant(), QVariant()});
}

QVariantList UserRow::values() const
{
    // The password is converted here, so UserRow holds it as typed.
    return {code, name, storedPassword(password), released, rights};
}

QVariantList VehicleRow::values() const
{
    // The values carry no column names, so their order must follow the table's columns; the same
    // holds for the other values() lists.
    return {company,   code,         plate, chassisNumber, year,      modelYear,
            condition, chassisModel, body,  type,          fixed(km), trailer};
}

QVariantList TyreRow::values() const
{
    return {company,
            number,
            brand,
            rubberType,
            supplier,
            purchaseDate,
            invoice,
            fixed(price),
            purchaseType,
            condition,
            vehicle,
            position,
            service,
            fixed(totalKm),
            fixed(lifeKm),
            fixed(swapKm),
            series,
            retreads,
            repairs,
            swaps,
            lastSwap,
            endDate,
            fixed(saleValue),
            endText,
            dispatchDocument,
            dispatchDate,
            dispatchRetreader,
            subCondition,
            stockEntry,
            boundRetreader,
            size,
            model,
            dot};
}

QVariantList SwapRow::values() const
{
    // The text form is marked with "r" for the second document and padded to ten characters, while
    // the plain number goes into its own column: 57 gives "57r" plus seven blanks, and 57.
    const QString documentText =
        QString::number(document) + (secondDocument ? QStringLiteral("r") : QString());
    return {company,
            date,
            documentText.leftJustified(10),
            movement,
            vehicle.leftJustified(8),
            tyre,
            position,
            fixed(totalKm),
            fixed(lifeKm),
            fixed(swapKm),
            fixed(vehicleKm),
            type,
            reason,
            cause,
            executor,
            document,
            fixed(hodometer),
            counter};
}

int trailerCount(int vehicles)
{
    // Rounds up to one trailer for each started group of twenty: 1 and 20 vehicles give 1, 21 give
    // 2. It must agree with the m % 20 test in FleetBuilder::run.
    return (std::max(vehicles, 0) + 19) / 20;
}

namespace {

// Same sequence on every platform and library (the std distributions are not).
class Random
{
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    // Both ends are included: between(2, 4) adds a remainder of 0 to 2. `high` must not be below
    // `low`, as the divisor would then be zero or meaningless.
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }
    // Draws 1 to 100, so percent(20) holds for the draws 1 to 20.
    bool percent(int chance) { return between(1, 100) <= chance; }
    template <typename T, size_t N> const T& pick(const T (&items)[N])
    {
        return items[between(0, int(N) - 1)];
    }

private:
    quint64 next()
    {
        // The state moves on by a constant step, and the mixing works on a copy, so the scrambled
        // result does not feed back into the sequence. Overflow of the unsigned arithmetic wraps
        // and is part of the calculation.
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    quint64 m_state;
};

// Kilometres are generated in tenths, the precision the screens show.
Fixed tenths(qint64 value)
{
    // 125 tenths become 12.5. The factor is worked out in integers, so Scale has to be a multiple
    // of ten.
    return Fixed::fromScaled(value * (Fixed::Scale / 10));
}

struct Position
{
    const char* code;
    const char* description;
    bool runs; // P_ATU
};

// A vehicle with n tyres uses the first n entries, so the order decides which wheels a small fleet
// has: six tyres fill the front pair and the first rear axle. The spares come last and gather no
// kilometres.
constexpr Position positions[maxTyresPerVehicle] = {
    {"DE", "DIANTEIRO ESQUERDO", true},   {"DD", "DIANTEIRO DIREITO", true},
    {"TEE", "TRAS. ESQ. EXTERNO", true},  {"TEI", "TRAS. ESQ. INTERNO", true},
    {"TDE", "TRAS. DIR. EXTERNO", true},  {"TDI", "TRAS. DIR. INTERNO", true},
    {"3EE", "3 EIXO ESQ. EXTERNO", true}, {"3EI", "3 EIXO ESQ. INTERNO", true},
    {"3DE", "3 EIXO DIR. EXTERNO", true}, {"3DI", "3 EIXO DIR. INTERNO", true},
    {"4EE", "4 EIXO ESQ. EXTERNO", true}, {"4EI", "4 EIXO ESQ. INTERNO", true},
    {"4DE", "4 EIXO DIR. EXTERNO", true}, {"4DI", "4 EIXO DIR. INTERNO", true},
    {"ES1", "ESTEPE 1", false},           {"ES2", "ESTEPE 2", false},
};

// Describes why a tyre is swapped and what that does to it. conditionAfter turns the destination
// into the removed tyre's condition, and fit clears the life or swap kilometres where the matching
// flag is "1". The cause is not part of the reason's table row; it goes into the movements.
struct Reason
{
    const char* code;
    const char* description;
    const char* destination; // T_DT
    const char* zeroLife;    // T_ZQ
    const char* zeroSwap;    // T_ZR
    const char* subCondition;
    const char* cause;
};

constexpr Reason reasons[] = {
    {"001", "DESGASTE - ENVIO P/ RECAPAGEM", "0", "0", "1", "2", "DESGASTE NORMAL"},
    {"002", "RODIZIO PREVENTIVO", "0", "0", "1", "2", "RODIZIO"},
    {"003", "FURO / AVARIA NA BANDA", "2", "0", "1", "4", "FURO"},
    {"004", "SUCATEAMENTO", "3", "0", "1", "2", "CARCACA SEM CONDICAO"},
    {"005", "VENDA DE PNEU USADO", "4", "0", "1", "2", "VENDA"},
    {"006", "MONTAGEM DE PNEU NOVO", "0", "1", "1", "1", "PNEU NOVO"},
    {"007", "ENVIO DIRETO AO RECAPADOR", "1", "0", "1", "3", "DESGASTE"},
};
// These names point at places in the table above, so inserting or reordering a reason there means
// adjusting the indexes here.
const Reason& wearReason = reasons[0];
const Reason& rotationReason = reasons[1];
const Reason& scrapReason = reasons[3];
const Reason& newTyreReason = reasons[5];

// The condition a removed tyre takes from its reason's destination.
QString conditionAfter(const Reason& reason)
{
    const QString destination = QLatin1String(reason.destination);
    // Destinations and conditions share digits but not meanings: destination "1" is the retreader,
    // while condition "1" is mounted on a vehicle. So "1" becomes "2"; the other digits carry over
    // unchanged.
    return destination == QLatin1String("1") ? QStringLiteral("2") : destination;
}

// Rows of the tables the generator only fills, in the schema's column order.
using TextRows = std::vector<std::vector<const char*>>;

const TextRows brands = {
    {"001", "", "", "   ", "RODAFORTE", "R"}, {"002", "", "", "   ", "TRILHAMAX", "R"},
    {"003", "", "", "   ", "VIAMAR", "R"},    {"004", "", "", "   ", "SERRANA", "R"},
    {"005", "", "", "   ", "BORRAX", "R"},
};

const TextRows sizes = {
    {"01", "275/80 R22.5"}, {"02", "295/80 R22.5"}, {"03", "215/75 R17.5"},
    {"04", "11.00 R22"},    {"05", "1000x20"},
};

// Both rubber codes refer to rows of rubberTypes: a new tyre takes rubberType, and a retread
// changes it to retreadType.
struct Model
{
    const char* code;
    const char* description;
    const char* plies;
    const char* structure;
    const char* rubberType; // tread of a new tyre of the model
    const char* retreadType;
};
constexpr Model models[] = {
    {"01", "RODOVIARIO LISO", "16", "R", "01", "03"},
    {"02", "TRACAO BORRACHUDO", "16", "R", "02", "04"},
    {"03", "MISTO REGIONAL", "14", "R", "05", "03"},
    {"04", "CONVENCIONAL", "14", "D", "01", "03"},
};

const TextRows rubberTypes = {
    {"01", "LISO RODOVIARIO", "ORIGINAL"},
    {"02", "BORRACHUDO TRACAO", "ORIGINAL"},
    {"03", "LISO RODOVIARIO", "PRE-MOLDADA"},
    {"04", "BORRACHUDO TRACAO", "PRE-MOLDADA"},
    {"05", "MISTO", "ORIGINAL"},
};

// The code is used by the vehicles, by the associated positions and by the allowed sizes. A model
// with a single size repeats it, so that a random pick between two entries still works.
struct ChassisModel
{
    const char* code;
    const char* make;
    const char* model;
    const char* sizes[2];
    bool trailer;
    bool associated; // positions associated up to its tyre count
};
constexpr ChassisModel chassisModels[] = {
    {"001", "VELTRAK", "VK 17.250", {"01", "02"}, false, true},
    {"002", "NORDICAR", "NC 24.330", {"02", "01"}, false, true},
    {"003", "CAMBRA", "CB 13.190", {"01", "04"}, false, true},
    {"004", "CAMBRA", "CB 8.160", {"03", "03"}, false, false},
    {"010", "RODOVALE", "SEMIRREBOQUE 3 EIXOS", {"02", "05"}, true, true},
};
// Vehicles take their model from the first three entries. The fourth exists in the master data
// without any vehicle, and the fifth belongs to the trailers.
constexpr int motorModels = 3;
const ChassisModel& trailerModel = chassisModels[4];

// Bodies of the motor vehicles, then the trailers' one.
const TextRows bodies = {
    {"001", "CARROCERIAS ITAPOA", "BAU FURGAO"},
    {"002", "IMPLEMENTOS DO SUL", "GRANELEIRO"},
    {"003", "CARROCERIAS ITAPOA", "SIDER"},
    {"010", "IMPLEMENTOS DO SUL", "CARGA SECA 3 EIXOS"},
};
// The motor vehicles draw from the first three bodies, so the trailers' body has to stay behind
// them.
constexpr int motorBodies = 3;
const char* const trailerBody = "010";

// The codes come in two shapes, letter-dash-digits and six digits, matching the supplier masks of
// the two companies.
const TextRows suppliers = {
    {"F-0001", "COMERCIAL DE PNEUS PLANALTO LTDA", "PLANALTO PNEUS", "L", "(11)3456-7801", "MARCIO", "", "",
     ""},
    {"F-0002", "DISTRIBUIDORA RODOSUL LTDA", "RODOSUL", "L", "(11)3456-2290", "CLAUDIA", "", "", ""},
    {"F-0009", "PNEUS PRACA VELHA LTDA", "PRACA VELHA", "C", "(11)3322-1100", "", "CADASTRO CANCELADO", "",
     ""},
    {"R-0001", "RECAPAGEM BOA VIAGEM LTDA", "BOA VIAGEM", "L", "(11)3987-5500", "EDSON", "RECAPADORA", "",
     ""},
    {"R-0002", "RECAUCHUTADORA SANTA LUZIA LTDA", "SANTA LUZIA", "L", "(11)3987-1212", "ROSANA", "RECAPADORA",
     "", ""},
    {"000101", "AUTO PECAS VALE VERDE LTDA", "VALE VERDE", "L", "(19)3234-4400", "GERALDO", "", "", ""},
    {"000102", "PNEUSUL COMERCIO DE PNEUS LTDA", "PNEUSUL", "S", "(19)3234-8080", "TATIANE", "SUSPENSO", "",
     ""},
    {"000201", "RENOVADORA DE PNEUS CAMPO BELO LTDA", "CAMPO BELO", "L", "(19)3555-0101", "JAIR",
     "RECAPADORA", "", ""},
    {"000202", "RECAPADORA AUTO ESTRELA LTDA", "AUTO ESTRELA", "L", "(19)3555-7788", "SILVIA", "RECAPADORA",
     "", ""},
};

// Maintenance staff (jobs 0101, 0102) and drivers (0201); status 02 is on leave.
const TextRows employees = {
    {"001", "000101", "JOSE CARLOS DA SILVA", "ZE CARLOS", "01", "0102"},
    {"001", "000102", "ANTONIO MARCOS PEREIRA", "MARCAO", "01", "0101"},
    {"001", "000103", "LUIZ FERNANDO DE SOUZA", "FERNANDINHO", "01", "0102"},
    {"001", "000104", "PAULO ROBERTO ALVES", "PAULAO", "01", "0201"},
    {"001", "000105", "SEBASTIAO RIBEIRO NETO", "TIAO", "02", "0101"},
    {"002", "000201", "MARCOS VINICIUS COSTA", "VINICIUS", "01", "0102"},
    {"002", "000202", "FRANCISCO DAS CHAGAS LIMA", "CHICO", "01", "0101"},
    {"002", "000203", "RAIMUNDO NONATO GOMES", "NONATO", "01", "0201"},
};
const TextRows employeeStatuses = {{"01", "0"}, {"02", "1"}};
// The last value is the job group; 4 is the group Employee::maintenance tests for, which leaves
// the driver out.
const TextRows jobs = {{"0101", "MECANICO", "4"}, {"0102", "BORRACHEIRO", "4"}, {"0201", "MOTORISTA", "2"}};

void insertTexts(db::Database& db, const char* table, const TextRows& rows)
{
    // Texts go in as they stand and by place, so each row needs as many entries as the table
    // expects.
    for (const auto& row : rows) {
        QVariantList values;
        for (const char* text : row)
            values << QLatin1String(text);
        insertRow(db, QLatin1String(table), values);
    }
}

// What the generator needs to know of each company.
struct Company
{
    const char* code;
    const char* name;
    const char* mask;
    const char* trailers;
    const char* suppliers[2];
    const char* retreaders[2];
    const char* blankSupplier; // an empty code as the company's mask reads it
    const char* executors[3];  // active maintenance employees
    const char* driver;
};
// A company with fewer choices than the arrays have places repeats an entry, which keeps every
// random pick valid. The second company thus draws executor 000201 twice as often as 000202.
constexpr Company companies[] = {
    {"001",
     "TRANSPORTES SERRA AZUL LTDA",
     "A-9999",
     "S",
     {"F-0001", "F-0002"},
     {"R-0001", "R-0002"},
     " -    ",
     {"000101", "000102", "000103"},
     "000104"},
    {"002",
     "EXPRESSO VALE DO RIO CLARO LTDA",
     "999999",
     "N",
     {"000101", "000101"},
     {"000201", "000202"},
     "",
     {"000201", "000202", "000201"},
     "000203"},
};

// Company of the n-th motor vehicle (and of its trailer): two in three are of "001".
int companyOf(int index)
{
    // Gives an index into `companies`, not a company code: 0 and 1 give 0, 2 gives 1, 3 and 4 give
    // 0 again. The stock tyres are shared out by the same rule.
    return index % 3 == 2 ? 1 : 0;
}

// A small logo: a tyre on a blue band, as a JPEG.
QByteArray logoJpeg()
{
    QImage image(160, 64, QImage::Format_RGB32);
    const double cx = 32, cy = 32;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Squared distances spare the root: from 16 to 28 pixels off the centre lies the dark
            // tyre, inside it the light rim. Two white lines cross the band to its right.
            const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            QRgb pixel = qRgb(20, 60 + y, 140 + y);
            if (d2 <= 28 * 28 && d2 >= 16 * 16)
                pixel = qRgb(35, 35, 35);
            else if (d2 < 16 * 16)
                pixel = qRgb(190, 190, 190);
            else if (x > 70 && x < 150 && (y == 22 || y == 42))
                pixel = qRgb(255, 255, 255);
            image.setPixel(x, y, pixel);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Writing JPEG depends on an image plugin being present. The exception makes the whole load
    // fail instead of storing an empty logo.
    if (!image.save(&buffer, "JPG"))
        throw std::runtime_error("the JPEG image writer is not available");
    return bytes;
}

// Builds the fleet in a single call of run. Tyres are addressed by their index in m_tyres,
// vehicles by their code, and companies by their index in `companies`. The counters hand out
// document, movement, dispatch and return numbers across all companies; requisitions are numbered
// per company.
class FleetBuilder
{
public:
    FleetBuilder(db::Database& db, const FleetSize& size);
    void run();

private:
    struct Vehicle
    {
        QString code;
        int company = 0;
        const ChassisModel* model = nullptr;
        qint64 odometerStart = 0;                // tenths
        // Borrowed from a vector that lives for one pass of the loop in run, so a copy kept longer
        // must clear it.
        const std::vector<qint64>* km = nullptr; // tenths run up to each day; the tractor's for a trailer
        bool motor = true;
        std::vector<int> mounted; // tyre index per position at the end
    };
    // What the rows of one swap document share.
    struct Document
    {
        int number;
        int day;
        QString type;
        const Reason* reason;
        QString executor;
    };
    // Day 0 is m_start, before the first fuelling; negative days lie earlier and serve for
    // purchases.
    QDate date(int day) const { return m_start.addDays(day); }
    QString executor(int company) { return QLatin1String(m_random.pick(companies[company].executors)); }
    Fixed hodometer(const Vehicle& vehicle, int day) const;
    qint64 run(const Vehicle& vehicle, const Position& position, int from, int to) const;

    void writeMasterData();
    std::vector<qint64> fuel(const Vehicle& vehicle);
    void writeIntegrationLog();
    void writeVehicle(const Vehicle& vehicle, const QString& trailer);
    void runPosition(Vehicle& vehicle, int index);
    int buyTyre(int company, const ChassisModel& model, int day);
    void credit(TyreRow& tyre, qint64 km);
    void writeMovement(const TyreRow& tyre, const Vehicle& vehicle, const Position& position,
                       const Document& document, const QString& movement, Fixed vehicleKm);
    void fit(TyreRow& tyre, const Vehicle& vehicle, const Position& position, const Document& document);
    void remove(TyreRow& tyre, const Vehicle& vehicle, const Position& position, const Document& document);
    void sendToRetreader(TyreRow& tyre, int company, int day);
    void readTreads(const TyreRow& tyre, const Vehicle& vehicle, const Position& position, int day,
                    qint64 km);
    void writeRequests(const std::vector<Vehicle>& firstVehicles, const std::vector<std::vector<int>>& stock);

    db::Database& m_db;
    FleetSize m_size;
    Random m_random{0x50e05dadaULL};
    QDate m_start;
    int m_days = 0;       // fuelling days: 1 .. m_days
    int m_integrated = 0; // last integrated day, 0 when none
    // The vector grows while vehicles are processed, so a reference to a tyre does not survive a
    // call of buyTyre; an index does.
    std::vector<TyreRow> m_tyres;
    int m_nextDocument = 0, m_nextMovement = 0, m_nextDispatch = 0, m_nextReturn = 0;
    int m_nextRequisition[2] = {0, 0};

    // These writers are initialised with m_db and so must stay declared after it.
    RowWriter m_vehicles{m_db, QStringLiteral("MANCARRO")};
    RowWriter m_batteries{m_db, QStringLiteral("MANBATER")};
    RowWriter m_fuel{m_db, QStringLiteral("MANABAST")};
    RowWriter m_swaps{m_db, QStringLiteral("PNEMOVTR")};
    RowWriter m_dispatches{m_db, QStringLiteral("PNESAIDA")};
    RowWriter m_retreads{m_db, QStringLiteral("PNEMOVRE")};
    RowWriter m_repairs{m_db, QStringLiteral("PNEMOVCO")};
    RowWriter m_requisitions{m_db, QStringLiteral("PNEREQUI")};
    RowWriter m_readings{m_db, QStringLiteral("PNESULCO")};
    RowWriter m_routes{m_db, QStringLiteral("RECTROCA")};
};

FleetBuilder::FleetBuilder(db::Database& db, const FleetSize& size) : m_db(db), m_size(size)
{
    // The upper bound on tyres protects the positions table, which is indexed by tyre number.
    if (size.vehicles < 0 || size.tyresPerVehicle < 0 || size.tyresPerVehicle > maxTyresPerVehicle ||
        size.stockTyres < 0 || size.years < 0 || size.years > 100 || !size.lastDay.isValid())
        throw std::invalid_argument("impossible fleet size");
    m_start = size.lastDay.addYears(-size.years);
    m_days = int(m_start.daysTo(size.lastDay));
    // The last day is left without integration, so that there is one still to run: 365 fuelling
    // days give 364 integrated. Zero years give no fuelling and no swaps.
    m_integrated = std::max(m_days - 1, 0);
}

Fixed FleetBuilder::hodometer(const Vehicle& vehicle, int day) const
{
    // The entry forms take it from the day's fuelling: none before the first day.
    return vehicle.motor && day > 0 ? tenths(vehicle.odometerStart + (*vehicle.km)[day]) : Fixed();
}

// Kilometres a tyre at the position runs from the day after `from` up to `to`,
// as far as they are integrated.
qint64 FleetBuilder::run(const Vehicle& vehicle, const Position& position, int from, int to) const
{
    if (!position.runs)
        return 0;
    // Both ends are cut to the last integrated day. If that is 364, a stretch from 300 to 365
    // counts km[364] - km[300], and a stretch wholly after it counts zero. Spares have left above.
    from = std::min(from, m_integrated);
    to = std::min(to, m_integrated);
    return to > from ? (*vehicle.km)[to] - (*vehicle.km)[from] : 0;
}

void FleetBuilder::run()
{
    const QDate lastIntegration = m_integrated > 0 ? date(m_integrated) : QDate();
    writeMasterData();
    for (const Company& c : companies) {
        CompanyRow row;
        row.code = QLatin1String(c.code);
        row.name = QLatin1String(c.name);
        row.supplierMask = QLatin1String(c.mask);
        row.trailers = QLatin1String(c.trailers);
        row.lastIntegration = lastIntegration;
        insertCompany(m_db, row);
    }

    // One place per company; it stays blank when no motor vehicle fell to that company.
    std::vector<Vehicle> firstVehicles(std::size(companies));
    int nextCode = 1001;
    for (int m = 0; m < m_size.vehicles; ++m) {
        Vehicle motor;
        motor.code = QString::number(nextCode++);
        motor.company = companyOf(m);
        motor.model = &chassisModels[m % motorModels];
        motor.odometerStart = qint64(m_random.between(20000, 400000)) * 10;
        Vehicle trailer;
        // The first vehicle of each twenty pulls a trailer of the same company, which takes the
        // code right after its own.
        if (m % 20 == 0) {
            trailer.code = QString::number(nextCode++);
            trailer.company = motor.company;
            trailer.model = &trailerModel;
            trailer.motor = false;
        }
        // The fuelling comes first because odometers, swaps and tyre kilometres are all read from
        // these totals. The trailer shares them, as it runs wherever its tractor does.
        const std::vector<qint64> km = fuel(motor);
        motor.km = &km;
        trailer.km = &km;
        // The link is stored in the tractor's row; the trailer's own row names no trailer.
        writeVehicle(motor, trailer.code);
        for (int p = 0; p < m_size.tyresPerVehicle; ++p)
            runPosition(motor, p);
        if (!trailer.code.isEmpty()) {
            writeVehicle(trailer, QString());
            for (int p = 0; p < m_size.tyresPerVehicle; ++p)
                runPosition(trailer, p);
        }
        // Copied after runPosition has filled `mounted`, which writeRequests needs. The pointer to
        // the totals is cleared because they end with this pass of the loop.
        Vehicle& first = firstVehicles[motor.company];
        if (first.code.isEmpty()) {
            first = motor;
            first.km = nullptr;
        }
    }
    // The log is copied from the stored fuelling and vehicles, so it has to wait until the loop
    // has produced them all.
    writeIntegrationLog();

    // A sold and a scrapped vehicle, for the refusals of the entry forms.
    for (const char* condition : {"V", "S"}) {
        VehicleRow row;
        row.code = QString::number(nextCode++);
        row.plate = QStringLiteral("BAI-%1").arg(row.code);
        row.chassisNumber = QStringLiteral("9VT0000000000%1").arg(row.code);
        row.year = QStringLiteral("2009");
        row.modelYear = QStringLiteral("2009");
        row.condition = QLatin1String(condition);
        row.km = Fixed::fromInt(812000);
        m_vehicles.add(row.values());
    }

    std::vector<std::vector<int>> stock(std::size(companies));
    for (int i = 0; i < m_size.stockTyres; ++i) {
        const int company = companyOf(i);
        // Stock tyres were bought 1 to 60 days before the last day and are not fitted to any
        // vehicle.
        const int tyre = buyTyre(company, chassisModels[i % motorModels], m_days - m_random.between(1, 60));
        stock[company].push_back(tyre);
    }
    if (m_integrated > 0)
        writeRequests(firstVehicles, stock);

    // Swaps, retreads and kilometres change the tyres up to this point, so their rows are written
    // last, in their final state.
    RowWriter tyres(m_db, QStringLiteral("PNEPNEU"));
    for (const TyreRow& t : m_tyres)
        tyres.add(t.values());
    // Rows still held by a writer reach the database here, before createFleet commits. A writer
    // added to the class needs its place in this list.
    for (RowWriter* w : {&tyres, &m_vehicles, &m_batteries, &m_fuel, &m_swaps, &m_dispatches, &m_retreads,
                         &m_repairs, &m_requisitions, &m_readings, &m_routes})
        w->flush();
}

void FleetBuilder::writeMasterData()
{
    // The administrator keeps UserRow's defaults for release and rights, while the blocked user
    // overrides both.
    UserRow admin;
    admin.code = QLatin1String(demoUser);
    admin.name = QStringLiteral("ADMINISTRADOR DO SISTEMA");
    admin.password = QLatin1String(demoPassword);
    insertRow(m_db, QStringLiteral("USUARIOS"), admin.values());
    UserRow blocked;
    blocked.code = QStringLiteral("VISITANTE");
    blocked.name = QStringLiteral("USUARIO BLOQUEADO");
    blocked.password = QStringLiteral("9999");
    blocked.rights = QString(160, QLatin1Char('0'));
    blocked.released = QStringLiteral("N");
    insertRow(m_db, QStringLiteral("USUARIOS"), blocked.values());
    insertRow(m_db, QStringLiteral("LOGOMAR"), {QLatin1String(companies[0].code), logoJpeg()});

    insertTexts(m_db, "PNEMARCA", brands);
    insertTexts(m_db, "PNEMEDID", sizes);
    insertTexts(m_db, "PNETIPO", rubberTypes);
    for (const Model& m : models)
        insertRow(m_db, QStringLiteral("PNEMODEL"),
                  {QLatin1String(m.code), QLatin1String(m.description), QLatin1String(m.plies),
                   QLatin1String(m.structure)});
    for (const Position& p : positions)
        insertRow(m_db, QStringLiteral("PNEPOSIC"),
                  {QLatin1String(p.code), QLatin1String(p.description),
                   p.runs ? QStringLiteral("S") : QStringLiteral("N")});
    for (const Reason& r : reasons)
        insertRow(m_db, QStringLiteral("PNETROCA"),
                  {QLatin1String(r.code), QLatin1String(r.description), QLatin1String(r.destination),
                   QLatin1String(r.zeroLife), QLatin1String(r.zeroSwap), QLatin1String(r.subCondition)});

    for (const ChassisModel& c : chassisModels) {
        // An associated model takes the fleet's tyre count and gets a row for each of its
        // positions. The other keeps a count of four without positions, which gives the forms a
        // model that is not set up.
        const int tyres = c.associated ? m_size.tyresPerVehicle : 4;
        insertRow(m_db, QStringLiteral("MANCHASS"),
                  {QLatin1String(companies[0].code), QLatin1String(c.code), QLatin1String(c.make),
                   QLatin1String(c.model), tyres});
        if (c.associated) {
            for (int p = 0; p < tyres; ++p)
                insertRow(m_db, QStringLiteral("PNEASSOC"),
                          {QLatin1String(c.code), QLatin1String(positions[p].code)});
        }
        insertRow(m_db, QStringLiteral("PNEASSMA"), {QLatin1String(c.code), QLatin1String(c.sizes[0])});
        // A model that repeats its size gets one row; a second would duplicate the first.
        if (qstrcmp(c.sizes[0], c.sizes[1]) != 0)
            insertRow(m_db, QStringLiteral("PNEASSMA"), {QLatin1String(c.code), QLatin1String(c.sizes[1])});
    }
    insertTexts(m_db, "MANCARCE", bodies);
    insertTexts(m_db, "ESTFORNE", suppliers);
    insertTexts(m_db, "FREFUNCI", employees);
    insertTexts(m_db, "FOLCONDI", employeeStatuses);
    insertTexts(m_db, "FOLFUNCA", jobs);
}

// Writes the vehicle's daily fuelling; returns the kilometres run up to each
// day, in tenths.
std::vector<qint64> FleetBuilder::fuel(const Vehicle& vehicle)
{
    // Place 0 stays zero, so that the kilometres between any two days are a plain subtraction.
    std::vector<qint64> km(size_t(m_days) + 1, 0);
    const QString company = QLatin1String(companies[vehicle.company].code);
    for (int d = 1; d <= m_days; ++d) {
        // Tenths again: 120 to 650 km a day. Daily runs of 1500 and 2500 give totals of 0, 1500
        // and 4000, and the odometer adds the vehicle's starting value.
        const qint64 day = m_random.between(1200, 6500);
        km[d] = km[d - 1] + day;
        m_fuel.add({company, vehicle.code, date(d), fixed(tenths(day)),
                    fixed(tenths(vehicle.odometerStart + km[d]))});
    }
    return km;
}

// What the daily integration logged for every day up to the last integrated:
// each fuelling row, or a marker for a day without any.
void FleetBuilder::writeIntegrationLog()
{
    if (m_integrated == 0)
        return;
    // Without vehicles no fuelling exists to copy, so each day gets a marker with a blank vehicle,
    // no kilometres and the day number as its sequence. With vehicles no marker is needed, since
    // each motor vehicle fuels on every day.
    if (m_size.vehicles == 0) {
        RowWriter log(m_db, QStringLiteral("PNEINTEG"));
        for (int d = 1; d <= m_integrated; ++d)
            log.add({QLatin1String(companies[0].code), date(d), QString(8, QLatin1Char(' ')), fixed(Fixed()),
                     d, QString()});
        log.flush();
        return;
    }
    // Every trailer ran behind its tractor, as under P_COMBOIO "S".
    m_fuel.flush();
    m_vehicles.flush();
    // ROW_NUMBER numbers the log by day and then by vehicle. COALESCE stores a vehicle without
    // trailer as an empty text, because TowingLog takes NULL for a day on which the log cannot
    // tell. The date limit leaves the last fuelling day out.
    db::Query copy(m_db,
                   QStringLiteral("INSERT INTO PNEINTEG (P_EMP, P_DAT, P_CAR, P_KM, I_SEQ, P_CARRETA) "
                                  "SELECT A_EMP, A_DAT, A_CAR, A_HKM, "
                                  "ROW_NUMBER() OVER (ORDER BY A_DAT, A_CAR), COALESCE(C_CARRETA, '') "
                                  "FROM MANABAST LEFT JOIN MANCARRO ON C_COD = A_CAR WHERE A_DAT <= :last"));
    copy.bind(QStringLiteral("last"), date(m_integrated)).exec();
}

void FleetBuilder::writeVehicle(const Vehicle& vehicle, const QString& trailer)
{
    VehicleRow row;
    row.company = QLatin1String(companies[vehicle.company].code);
    row.code = vehicle.code;
    row.plate = QStringLiteral("%1%2%3-%4")
                    .arg(QChar(u'A' + m_random.between(0, 25)))
                    .arg(QChar(u'A' + m_random.between(0, 25)))
                    .arg(QChar(u'A' + m_random.between(0, 25)))
                    .arg(m_random.between(1000, 9999));
    // Fourteen digits with leading zeros after the prefix give a number of 17 characters.
    row.chassisNumber = QStringLiteral("9VT%1").arg(m_random.between(0, 99999999), 14, 10, QLatin1Char('0'));
    const int year = m_random.between(2012, 2023);
    row.year = QString::number(year);
    row.modelYear = QString::number(year + m_random.between(0, 1));
    row.chassisModel = QLatin1String(vehicle.model->code);
    row.body = QLatin1String(vehicle.motor ? bodies[m_random.between(0, motorBodies - 1)][0] : trailerBody);
    // Taken at the last fuelling day, one day beyond the last integrated one, so it can exceed
    // what the tyres were credited with.
    row.km = hodometer(vehicle, m_days);
    row.trailer = trailer;
    m_vehicles.add(row.values());
    if (vehicle.motor)
        m_batteries.add({1, vehicle.code, fixed(Fixed()), fixed(Fixed())});
}

// The life of one wheel position: a new tyre at the start, then swaps every
// few months; the removed tyre goes to the retreader and comes back to be the
// next one fitted, until it has worn out its lives and is scrapped.
void FleetBuilder::runPosition(Vehicle& vehicle, int index)
{
    const Position& position = positions[index];
    const Company& company = companies[vehicle.company];
    int day = 0;
    // The negative day places the purchase 5 to 40 days before the calendar begins, so the tyre
    // exists when it is fitted on day 0.
    int current = buyTyre(vehicle.company, *vehicle.model, -m_random.between(5, 40));
    fit(m_tyres[current], vehicle, position,
        {++m_nextDocument, day, QStringLiteral("4"), &newTyreReason, executor(vehicle.company)});
    // Index of the tyre waiting to be fitted next, or -1 when one must be bought. Normally two
    // tyres take turns: the first comes off and a second is bought, then the first returns when
    // the second comes off.
    int spare = -1;
    for (;;) {
        const int next = day + m_random.between(120, 300);
        // A swap after the last integrated day would need kilometres not yet credited, so the
        // position's history stops here.
        if (next > m_integrated)
            break;
        // The kilometres since the last swap must be on the tyre before remove, which copies its
        // counters into the movement.
        credit(m_tyres[current], run(vehicle, position, day, next));
        // The third retread is the last: the tyre is scrapped at its next removal. Before that
        // each removal has a five per cent chance of ending in scrap.
        const bool scrap = m_tyres[current].retreads >= 3 || m_random.percent(5);
        // Removal and fitting share this document, so both movements carry the same number, day,
        // reason and executor.
        const Document document{++m_nextDocument, next, QStringLiteral("1"),
                                scrap ? &scrapReason : &wearReason, executor(vehicle.company)};
        remove(m_tyres[current], vehicle, position, document);
        // buyTyre may move the tyres in memory, so the reference below is taken only after it.
        const int fitted =
            spare >= 0 ? spare : buyTyre(vehicle.company, *vehicle.model, next - m_random.between(3, 20));
        fit(m_tyres[fitted], vehicle, position, document);
        const TyreRow& tyre = m_tyres[fitted];
        m_requisitions.add({QLatin1String(company.code), date(next), tyre.number,
                            tyre.retreads == 0 ? QStringLiteral("N") : QStringLiteral("R"),
                            vehicle.code.leftJustified(8), document.executor,
                            ++m_nextRequisition[vehicle.company]});
        if (vehicle.motor)
            m_routes.add({vehicle.code, date(next), QStringLiteral("L%1").arg(m_random.between(100, 140)),
                          QLatin1String(company.driver), QStringLiteral("06:00"), QStringLiteral("14:30")});
        // The spare has just been fitted. A scrapped tyre leaves none behind, and the next swap
        // buys.
        spare = -1;
        if (!scrap) {
            // Back from the retreader long before the next swap.
            sendToRetreader(m_tyres[current], vehicle.company, next);
            spare = current;
        }
        current = fitted;
        day = next;
    }
    TyreRow& last = m_tyres[current];
    // Leaves out a tyre fitted on the last integrated day, for which the range of days below would
    // be empty.
    if (m_integrated > day) {
        const int readingDay = m_random.between(std::max(day + 1, m_integrated - 60), m_integrated);
        // Must come before the final credit: readTreads adds the kilometres since fitting to the
        // counters itself, and they would otherwise count twice.
        readTreads(last, vehicle, position, readingDay, run(vehicle, position, day, readingDay));
    }
    credit(last, run(vehicle, position, day, m_integrated));
    // Positions are run in ascending order, so the place in `mounted` equals the index in
    // `positions`; writeRequests relies on it.
    vehicle.mounted.push_back(current);
}

int FleetBuilder::buyTyre(int company, const ChassisModel& chassis, int day)
{
    const Company& c = companies[company];
    const Model& model = m_random.pick(models);
    TyreRow t;
    t.company = QLatin1String(c.code);
    // Numbered by the count of tyres so far, which keeps numbers unique across companies: the
    // first is 0000001.
    t.number = QString::number(m_tyres.size() + 1).rightJustified(7, QLatin1Char('0'));
    t.brand = QLatin1String(brands[m_random.between(0, int(brands.size()) - 1)][0]);
    t.rubberType = QLatin1String(model.rubberType);
    t.supplier = QLatin1String(c.suppliers[m_random.between(0, 1)]);
    t.purchaseDate = date(day);
    t.invoice = QString::number(m_random.between(10000, 99999));
    // Drawn in hundredths: 165000 stands for 1,650.00.
    t.price = Fixed::fromScaled(qint64(m_random.between(165000, 289000)) * (Fixed::Scale / 100));
    t.series = QStringLiteral("S%1").arg(m_random.between(100000, 999999));
    t.stockEntry = t.purchaseDate;
    // Means not bound to a retreader yet; sendToRetreader recognises it after trimming as empty or
    // "-".
    t.boundRetreader = QLatin1String(c.blankSupplier);
    t.size = QLatin1String(chassis.sizes[m_random.between(0, 1)]);
    t.model = QLatin1String(model.code);
    // Made 30 to 300 days before the purchase. The code ends in week and two-digit year: week 7 of
    // 2024 gives "0724".
    const QDate made = t.purchaseDate.addDays(-m_random.between(30, 300));
    t.dot = QStringLiteral("%1%2%3 %4%5")
                .arg(QChar(u'A' + m_random.between(0, 25)))
                .arg(QChar(u'A' + m_random.between(0, 25)))
                .arg(m_random.between(1, 9))
                .arg(made.weekNumber(), 2, 10, QLatin1Char('0'))
                .arg(made.year() % 100, 2, 10, QLatin1Char('0'));
    m_tyres.push_back(t);
    // An index and not a reference, because the next purchase may move the stored tyres.
    return int(m_tyres.size()) - 1;
}

void FleetBuilder::credit(TyreRow& tyre, qint64 km)
{
    // The three counters grow together and differ in when they restart: swapKm at a fitting,
    // lifeKm at a retread or a new tyre's fitting, and totalKm not at all.
    tyre.totalKm += tenths(km);
    tyre.lifeKm += tenths(km);
    tyre.swapKm += tenths(km);
}

void FleetBuilder::writeMovement(const TyreRow& tyre, const Vehicle& vehicle, const Position& position,
                                 const Document& document, const QString& movement, Fixed vehicleKm)
{
    SwapRow s;
    s.company = QLatin1String(companies[vehicle.company].code);
    s.date = date(document.day);
    s.document = document.number;
    s.movement = movement;
    s.vehicle = vehicle.code;
    s.tyre = tyre.number;
    s.position = QLatin1String(position.code);
    // The counters are copied as they stand at the call, so callers decide by their order whether
    // a row shows them before or after a reset.
    s.totalKm = tyre.totalKm;
    s.lifeKm = tyre.lifeKm;
    s.swapKm = tyre.swapKm;
    s.vehicleKm = vehicleKm;
    s.type = document.type;
    s.reason = QLatin1String(document.reason->code);
    s.cause = QLatin1String(document.reason->cause);
    s.executor = document.executor;
    s.hodometer = hodometer(vehicle, document.day);
    s.counter = ++m_nextMovement;
    m_swaps.add(s.values());
}

// Fitted from stock: the row carries no vehicle kilometres.
void FleetBuilder::fit(TyreRow& tyre, const Vehicle& vehicle, const Position& position,
                       const Document& document)
{
    // Written before the resets, so the row shows the kilometres the tyre brought with it. Only
    // the counters flagged by the reason are then cleared: a spare fitted for wear loses its swap
    // kilometres but keeps its life.
    writeMovement(tyre, vehicle, position, document, QStringLiteral("C"), Fixed());
    if (qstrcmp(document.reason->zeroSwap, "1") == 0)
        tyre.swapKm = Fixed();
    if (qstrcmp(document.reason->zeroLife, "1") == 0)
        tyre.lifeKm = Fixed();
    tyre.condition = QStringLiteral("1");
    tyre.vehicle = vehicle.code;
    tyre.position = QLatin1String(position.code);
    tyre.lastSwap = date(document.day);
}

void FleetBuilder::remove(TyreRow& tyre, const Vehicle& vehicle, const Position& position,
                          const Document& document)
{
    // Unlike a fitting, a removal records the vehicle's odometer of that day, which is zero for a
    // trailer.
    writeMovement(tyre, vehicle, position, document, QStringLiteral("R"), hodometer(vehicle, document.day));
    const Reason& reason = *document.reason;
    // For normal wear this is "0", in stock, until sendToRetreader changes it. Vehicle and
    // position are left naming the last place.
    tyre.condition = conditionAfter(reason);
    tyre.subCondition = QLatin1String(reason.subCondition);
    ++tyre.swaps;
    tyre.lastSwap = date(document.day);
}

// Dispatch two days after the removal, back as a retread (or, now and then, a
// repair) a week or two later, as far as the calendar reaches.
void FleetBuilder::sendToRetreader(TyreRow& tyre, int company, int removalDay)
{
    const int dispatchDay = removalDay + 2;
    // A dispatch after the last day has not happened yet, so the tyre stays as the removal left
    // it.
    if (dispatchDay > m_days)
        return;
    const Company& c = companies[company];
    // The first dispatch chooses one of the company's two retreaders and binds the tyre to it
    // below, so later dispatches go to the same one.
    const QString bound = tyre.boundRetreader.trimmed();
    const QString retreader = bound.isEmpty() || bound == QLatin1String("-")
                                  ? QLatin1String(c.retreaders[m_random.between(0, 1)])
                                  : tyre.boundRetreader;
    const bool repair = m_random.percent(20);
    const QString service = repair ? QStringLiteral("C") : QStringLiteral("R");
    const QString document = QString::number(++m_nextDispatch);
    m_dispatches.add({QLatin1String(c.code), date(dispatchDay), document, retreader, tyre.number,
                      fixed(tyre.totalKm), fixed(tyre.lifeKm), fixed(Fixed()), service});
    // Marked as away now and set back to stock at the end, so a tyre whose return falls after the
    // calendar stays away with its dispatch data filled in.
    tyre.condition = QStringLiteral("2");
    tyre.service = service;
    tyre.dispatchDocument = document.leftJustified(10);
    tyre.dispatchDate = date(dispatchDay);
    tyre.dispatchRetreader = retreader;
    tyre.boundRetreader = retreader;

    const int returnDay = dispatchDay + m_random.between(7, 15);
    // With 365 days, a dispatch on day 352 returns between 359 and 367; for 366 or 367 no return
    // is written.
    if (returnDay > m_days)
        return;
    const QString returnDocument = QString::number(++m_nextReturn).leftJustified(10);
    // A repair keeps the life kilometres and the rubber type. A retread starts a new life, so its
    // row must record the old life kilometres before they are cleared.
    if (repair) {
        const Fixed cost = Fixed::fromScaled(qint64(m_random.between(4500, 12000)) * (Fixed::Scale / 100));
        m_repairs.add({QLatin1String(c.code), date(returnDay), returnDocument, tyre.number, retreader,
                       fixed(cost), fixed(tyre.totalKm), fixed(tyre.lifeKm), fixed(tyre.swapKm),
                       QStringLiteral("N"), QString(), QStringLiteral("E"), QStringLiteral("N"),
                       QStringLiteral("REPARO DE FURO")});
        ++tyre.repairs;
    } else {
        // The search finds an entry because buyTyre takes each tyre's model code from this same
        // table; the result is therefore used without a test.
        const auto model = std::find_if(std::begin(models), std::end(models),
                                        [&](const Model& m) { return tyre.model == QLatin1String(m.code); });
        const QString type = QLatin1String(model->retreadType);
        const Fixed cost = Fixed::fromScaled(qint64(m_random.between(38000, 62000)) * (Fixed::Scale / 100));
        m_retreads.add({QLatin1String(c.code), date(returnDay), tyre.number, retreader, type, fixed(cost),
                        fixed(tyre.totalKm), fixed(tyre.lifeKm), fixed(tyre.swapKm), returnDocument,
                        m_random.between(1, 2), QStringLiteral("N"), QString(), QStringLiteral("E"),
                        QStringLiteral("N")});
        ++tyre.retreads;
        tyre.lifeKm = Fixed();
        tyre.rubberType = type;
    }
    tyre.condition = QStringLiteral("0");
}

// One reading of a mounted tyre; `km` is what it ran since it was fitted.
void FleetBuilder::readTreads(const TyreRow& tyre, const Vehicle& vehicle, const Position& position, int day,
                              qint64 km)
{
    // Whole kilometres of the current life; the tyre's own counter does not yet include the
    // stretch since it was fitted.
    const qint64 life = (tyre.lifeKm + tenths(km)).scaled() / Fixed::Scale;
    // About a millimetre of the 16 of a fresh tread for every 6,000 km.
    const int base = std::max(1500, int(16000 - life / 6));
    // Each call draws its own deviation of up to 0.4 mm, so the three depths of a reading differ
    // slightly.
    auto depth = [&] { return fixed(Fixed::fromScaled(qint64(base + m_random.between(-400, 400)) * 10)); };
    m_readings.add({QLatin1String(companies[vehicle.company].code), date(day), vehicle.code, tyre.number,
                    QLatin1String(position.code), depth(), depth(), depth(), executor(vehicle.company),
                    fixed(tyre.totalKm + tenths(km))});
}

// Pending requests of the tyre shop for the day after the last integration
// is due: a simple swap and, with four tyres or more, a rotation.
void FleetBuilder::writeRequests(const std::vector<Vehicle>& firstVehicles,
                                 const std::vector<std::vector<int>>& stock)
{
    for (size_t c = 0; c < firstVehicles.size(); ++c) {
        const Vehicle& v = firstVehicles[c];
        // Passes over a company without a vehicle, with a vehicle that has no tyres, or without a
        // stock tyre to fit.
        if (v.mounted.empty() || stock[c].empty())
            continue;
        const QString company = QLatin1String(companies[c].code);
        // Swaps the tyre at the first position for the company's first stock tyre. The stock side
        // has no vehicle, hence the empty text.
        insertRow(m_db, QStringLiteral("PNEMOVBORRACHARIA"),
                  {company, QStringLiteral("0"), date(m_integrated), QStringLiteral("08:30:00"),
                   QStringLiteral("1"), v.code, m_tyres[v.mounted[0]].number,
                   QLatin1String(positions[0].code), QString(), m_tyres[stock[c][0]].number,
                   QLatin1String(positions[0].code), QLatin1String(wearReason.code), executor(int(c))});
        // Exchanges the third and fourth tyres within the same vehicle, hence the minimum of four.
        // The first request uses neither, so both can be carried out.
        if (v.mounted.size() >= 4)
            insertRow(m_db, QStringLiteral("PNEMOVBORRACHARIA"),
                      {company, QStringLiteral("0"), date(m_integrated), QStringLiteral("10:05:00"),
                       QStringLiteral("2"), v.code, m_tyres[v.mounted[2]].number,
                       QLatin1String(positions[2].code), v.code, m_tyres[v.mounted[3]].number,
                       QLatin1String(positions[3].code), QLatin1String(rotationReason.code),
                       executor(int(c))});
    }
}

// A bulk load touches far more index pages than SQLite's default cache of a
// few megabytes holds; the connection gets its own size back afterwards.
class BulkLoadCache
{
public:
    explicit BulkLoadCache(db::Database& db) : m_db(db)
    {
        if (db.provider() != db::Provider::SQLite)
            return;
        db::Query current(db, QStringLiteral("PRAGMA cache_size"));
        current.exec();
        if (!current.next())
            return;
        m_previous = current.value(QStringLiteral("cache_size")).toInt();
        current.close();
        // A negative size counts in KiB and not in pages: 262144 KiB are 256 MiB.
        db.exec(QStringLiteral("PRAGMA cache_size = -262144"));
        // Set last, so that the destructor restores the size only when it was read and changed.
        m_changed = true;
    }
    ~BulkLoadCache()
    {
        if (!m_changed)
            return;
        // An exception leaving a destructor would end the program, above all while a failed load
        // is already unwinding.
        try {
            m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous));
        } catch (const db::Error&) {
            // Only the cache stays larger; the data is already where it belongs.
        }
    }
    // A copy would restore the cache size when it is destroyed, possibly while the load still
    // runs.
    BulkLoadCache(const BulkLoadCache&) = delete;
    BulkLoadCache& operator=(const BulkLoadCache&) = delete;

private:
    db::Database& m_db;
    int m_previous = 0;
    bool m_changed = false;
};

// Kept up row by row, the secondary indexes cost a bulk load more than the
// rows themselves (the fuelling comes vehicle by vehicle, its date index wants
// it day by day): the load drops them and builds each once before it commits.
// Where DDL does not roll back they stay as they are.
class DeferredIndexes
{
public:
    // Must be created inside the load's transaction. There is no destructor to restore the
    // indexes: when the load fails, the rollback brings them back.
    explicit DeferredIndexes(db::Database& db) : m_db(db), m_deferred(db.dialect().transactionalDdl())
    {
        if (!m_deferred)
            return;
        for (const Table& t : tables()) {
            for (const Index& ix : t.indexes)
                m_db.exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(ix.name));
        }
    }
    // Call it after the last row is written and before the commit, or the tables would be left
    // without their secondary indexes.
    void rebuild()
    {
        if (!m_deferred)
            return;
        for (const Table& t : tables()) {
            // The first statement creates the table; the others its indexes.
            const QStringList statements = createStatements(t, m_db.dialect());
            for (qsizetype i = 1; i < statements.size(); ++i)
                m_db.exec(statements[i]);
        }
    }

private:
    db::Database& m_db;
    bool m_deferred;
};

} // namespace

void createFleet(db::Database& db, const FleetSize& size)
{
    // The builder comes first so that an impossible size throws before the cache, the transaction
    // or the indexes are touched.
    FleetBuilder builder(db, size);
    // Declared before the transaction and so destroyed after it: the old cache size returns once
    // the commit or rollback is over.
    const BulkLoadCache cache(db);
    db::Transaction transaction(db);
    DeferredIndexes indexes(db);
    builder.run();
    indexes.rebuild();
    transaction.commit();
    // The first reads find the statistics of what was just written.
    QStringList written;
    for (const Table& t : tables())
        written << QLatin1String(t.name);
    // Runs after the commit, outside the transaction, and covers all tables of the schema,
    // including those the generator left unfilled.
    db.keepStatistics(written);
}

FleetSize demoFleet()
{
    // The calendar ends yesterday and its last day is not integrated, so the integration is one
    // day behind when the demo is opened. Ten vehicles include one with a trailer.
    return {10, 6, 24, 1, platform::today().addDays(-1)};
}

void createDemo(db::Database& db)
{
    createFleet(db, demoFleet());
}

} // namespace data
