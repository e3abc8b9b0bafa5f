/*
 * Produces the tyre register listing in two forms, a fixed-width text file and a banded page
 * layout. For text, pneusTextRows prepares a statement that already holds the condition and
 * vehicle filters, and writePneusText streams its rows, keeping the totals in local arrays. The
 * layout's statement keeps only the company and fire-number limits; detail() declines the other
 * rows and adds up the accepted ones, and summary() prints those totals, so it has to come after
 * the last detail row. Both forms turn a condition code into an array index through
 * conditionIndex.
 */
#include "reports/pneus/PneusListing.h"

#include "app/Generic.h"
#include "app/Pneus.h"
#include "app/TextReport.h"
#include "data/Codes.h"
#include "data/MasterData.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"
#include "reports/common/PageHeader.h"

namespace reports {

namespace {

// The position of a code here is the index into the labels, names and totals kept per condition,
// so all of them must stay in this order. Code "3", for example, leads to the SUCATA entries.
const char* const conditionCodes = "01234";

// Gives -1 for text that is not exactly one known code, so "3" gives 3 while an empty text or "12"
// gives -1. Callers must test for -1 before they index an array.
int conditionIndex(QStringView condition)
{
    if (condition.size() != 1)
        return -1;
    const char16_t c = condition.front().unicode();
    for (int at = 0; at < conditionCount; ++at) {
        if (c == char16_t(uchar(conditionCodes[at])))
            return at;
    }
    return -1;
}

QString dayOf(const QDate& date)
{
    return text::formatDate(date);
}

// The tyres of the company joined with their brand, size and model; the
// fire-number range is in the statement, and the order follows c2.
QString orderBy(const PneusParameters& p)
{
    // The condition comes before the tyre number in both orders, which writePneusText needs for
    // its subtotals. With the second condition chosen, tyres are also kept together by vehicle and
    // position, which its dashed lines between vehicles need.
    return p.filters.conditions[1] ? QStringLiteral(" ORDER BY P_EM, P_CO, P_CA, P_PO, P_NF")
                                   : QStringLiteral(" ORDER BY P_EM, P_CO, P_NF");
}

// These are inner joins: a tyre whose brand, size or model code has no match is missing from both
// forms of the listing.
const QString registerJoins =
    QStringLiteral(" FROM PNEPNEU INNER JOIN PNEMARCA ON M_CO = P_MA INNER JOIN PNEMEDID ON ME_COD = P_MED"
                   " INNER JOIN PNEMODEL ON MO_COD = P_MOD");
// The retreader a tyre is bound to; the mask's empty text stored by older
// entries reads as none.
const QString boundRetreader =
    data::supplierCodeSql(QStringLiteral("P_RECAP")) + QStringLiteral(" AS P_RECAP");

// ---- text mode

const char* const textColumnTitles = "NUMERO SERIE           MARCA                    TIPO       MEDIDA      "
                                     "    FIDELID C                      KM"
                                     "    RODAGEM   R   C";

// Each label is padded to 30 characters so that the counts after them line up.
const char* const subtotalLabels[conditionCount] = {
    " TOTAL DE PNEUS EM ESTOQUE    ", " TOTAL DE PNEUS RODANDO       ", " TOTAL DE PNEUS EM REFORMADOR ",
    " TOTAL DE PNEUS EM SUCATA     ", " TOTAL DE PNEUS VENDIDO       "};

// The summary's labels of the conditions after stock, 22 characters each.
const char* const summaryLabels[conditionCount] = {"", "RODANDO               ", "REFORMADOR            ",
                                                   "SUCATA                ", "VENDIDO               "};

// The tyre's line is cut at this length, which is a little more than pneusWidth.
constexpr int textLineBuffer = 132;

// The columns of the text file's rows by their places, found once.
struct TextColumns
{
    // Looks each column up by name once, so that the loop over the rows can read by number.
    explicit TextColumns(db::Rows& rows)
    {
        const auto at = [&rows](const char* name) { return rows.at(QLatin1String(name)); };
        number = at("P_NF");
        series = at("P_SE");
        brand = at("P_MA");
        maker = at("M_FA");
        model = at("MO_DES");
        size = at("ME_DES");
        retreader = at("P_RECAP");
        stocked = at("P_DE");
        sent = at("P_ENV");
        ended = at("P_DF");
        vehicle = at("P_CA");
        position = at("P_PO");
        km = at("P_KM");
        life = at("P_RO");
        retreads = at("P_NR");
        repairs = at("P_NC");
        report = at("P_LA");
        condition = at("P_CO");
        subCondition = at("P_C2");
        sizeCode = at("P_MED");
        modelCode = at("P_MOD");
        type = at("P_TI");
    }
    // What TyreFilterRow::from reads, without looking the columns up by name.
    void read(const db::Rows& rows, TyreFilterRow& row) const
    {
        row.number = rows.text(number);
        row.condition = rows.text(condition);
        row.subCondition = rows.text(subCondition);
        row.endDate = rows.date(ended);
        row.brand = rows.text(brand);
        // The filters get the codes P_MED and P_MOD, while the printed line shows the descriptions
        // ME_DES and MO_DES.
        row.size = rows.text(sizeCode);
        row.model = rows.text(modelCode);
        row.type = rows.text(type);
        row.vehicle = rows.text(vehicle);
    }

    // These are column places, not values, and have no initial value: one added here must also be
    // set in the constructor.
    int number, series, brand, maker, model, size, retreader, stocked, sent, ended, vehicle, position, km,
        life, retreads, repairs, report, condition, subCondition, sizeCode, modelCode, type;
};

// The tyre's line, built in `line`.
void textBodyLine(QString& line, const db::Rows& q, const TextColumns& at, int condition)
{
    // Shared by all the textView calls below, so each view is appended at once, before the next
    // call can reuse the string.
    QString keep;
    // Adds the text at its stored length, neither padded nor cut. The columns after the number and
    // the brand therefore line up only between tyres where these have the same lengths.
    const auto raw = [&](int column) {
        line += q.textView(column, keep);
        line += u' ';
    };
    const auto fitted = [&](int column, int width) {
        text::appendFitted(line, q.textView(column, keep), width);
        line += u' ';
    };
    // Empties the text but keeps its storage, so one reserved string serves for all the tyres.
    line.resize(0);
    raw(at.number);
    fitted(at.series, 15);
    raw(at.brand);
    fitted(at.maker, 20);
    fitted(at.model, 10);
    fitted(at.size, 16);
    fitted(at.retreader, 6);
    const auto dated = [&](QLatin1StringView letter, int column) {
        line += letter;
        text::appendDate(line, q.date(column), 10);
        line += QLatin1StringView("   ");
    };
    // Each case fills 15 places, so the kilometres start in the same column: a letter, a blank, a
    // 10-place date and 3 blanks, or "C ", 8 and 3 places with a blank after each. For an unknown
    // condition (-1) nothing is added and the rest of the line moves left.
    switch (condition) {
    case 0:
        dated(QLatin1StringView("E "), at.stocked);
        break;
    case 1:
        line += QLatin1StringView("C ");
        fitted(at.vehicle, 8);
        fitted(at.position, 3);
        break;
    case 2:
        dated(QLatin1StringView("R "), at.sent);
        break;
    case 3:
        dated(QLatin1StringView("S "), at.ended);
        break;
    case 4:
        dated(QLatin1StringView("V "), at.ended);
        break;
    default:
        break;
    }
    text::appendNumber(line, q.fixed(at.km).toDouble(), 1, true, 10);
    line += u' ';
    text::appendNumber(line, q.fixed(at.life).toDouble(), 1, true, 10);
    line += QLatin1StringView("  ");
    text::appendNumber(line, double(q.integer(at.retreads)), 0, true, 2);
    line += QLatin1StringView("   ");
    text::appendNumber(line, double(q.integer(at.repairs)), 0, true, 2);
    // With every figure inside its width, the fixed parts take 119 characters. That leaves 13 for
    // the number and the brand code together before the cut reaches the repairs count.
    line.truncate(textLineBuffer);
}

// ---- page layout

constexpr int lineHeight = 40;
// Fifteen columns on a portrait sheet: the tyre's line is in a small type, so
// that the usual series, brands, models and sizes print whole.
const bands::FontStyle detailFont{6, false, false};
const bands::FontStyle summaryFont{7, false, false};
const bands::FontStyle boldFont{8, true, false};

// Measured for the widest value each column holds at the detail's font (and
// the heading at its own), twelve units apart, more than a blank. The series
// and the brand hold the usual ones whole (the longest the register can hold
// are cut, with the mark), a model its longest.
const std::vector<Heading> headings = {
    {QStringLiteral("Nº"), 0, 112},
    {QStringLiteral("SÉRIE"), 124, 100},
    {QStringLiteral("MARCA"), 236, 135},
    {QStringLiteral("MODELO"), 383, 255},
    {QStringLiteral("SIT"), 650, 50},
    {QStringLiteral("NR"), 712, 45, bands::Align::Right},
    {QStringLiteral("NC"), 769, 45, bands::Align::Right},
    {QStringLiteral("MEDIDA"), 826, 165},
    {QStringLiteral("C"), 1003, 25},
    {QStringLiteral("VEÍCULO"), 1040, 136},
    {QStringLiteral("POS"), 1187, 65},
    {QStringLiteral("KM"), 1264, 160, bands::Align::Right},
    {QStringLiteral("RODAGEM"), 1436, 165, bands::Align::Right},
    {QStringLiteral("ULT MOV"), 1613, 150},
    {QStringLiteral("FIDELID"), 1775, 125},
};

const char* const conditionNames[conditionCount] = {"Estoque", "Rodando (carro)", "Reformador", "Sucata",
                                                    "Vendido"};

// The summary tables: a column of words and three of figures.
constexpr int summaryTop = 60;
constexpr int summaryLine = 45;
// Sized for the longer table; the one of conditions needs a line less.
constexpr int summaryRows = subConditionCount + 3; // the lines, a blank one, Total, Média
// The left table ends at 680 + 200 = 880, so 80 units stay free between the two.
constexpr int rightTable = 960;
// Each column starts 10 units after the end of the one before, as in 310 + 150 + 10 = 470. A
// change to a width must be carried into the starts that follow.
const int summaryColumnX[4] = {0, 310, 470, 680};
const int summaryColumnWidth[4] = {300, 150, 200, 200};

QString kilometres(double value)
{
    return text::formatDisplay(value, QStringLiteral("#,##0.0"));
}

} // namespace

// The order of the tests matters: zero total kilometres must be caught first, or zero against zero
// would pass as equal and give "MN". Fractions are dropped before comparing, so 45000.4 and
// 45000.9 count as equal and give "MN". A total of 80000 gives "RE" with 0 in this life and "MR"
// with 20000.
QString situationCode(db::Fixed totalKm, db::Fixed lifeKm)
{
    if (totalKm.isZero())
        return QStringLiteral("NO");
    if (totalKm.scaled() / db::Fixed::Scale == lifeKm.scaled() / db::Fixed::Scale)
        return QStringLiteral("MN");
    return lifeKm.isZero() ? QStringLiteral("RE") : QStringLiteral("MR");
}

std::unique_ptr<db::Query> pneusTextRows(db::Database& db, const PneusParameters& p)
{
    Clause where;
    where.sql = QStringLiteral(" WHERE P_EM = :emp");
    where.values.emplace_back(QStringLiteral("emp"), p.company);
    where.append(p.filters.conditionClause());
    where.append(p.filters.subConditionClause());
    where.append(p.filters.rangeClause(TyreRange::FireNumber));
    where.append(p.filters.rangeClause(TyreRange::Vehicle));
    // The join with PNETIPO is made only here. A tyre whose type is not in that table can appear
    // in the layout but not in the text, so the two forms may show different totals.
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P_NF, P_SE, P_MA, M_FA, MO_DES, ME_DES, ") + boundRetreader +
                QStringLiteral(", P_CO, P_C2, P_CA, P_PO, P_DE, P_ENV, P_DF, P_KM, P_RO, P_NR, P_NC, P_LA, "
                               "P_MED, P_MOD, P_TI") +
                registerJoins + QStringLiteral(" INNER JOIN PNETIPO ON D_CO = P_TI") + where.sql +
                orderBy(p));
    where.bindTo(*q);
    return q;
}

// Reads the rows once, in the order set by orderBy, and fills the arrays as it writes. A subtotal
// prints the running count of its condition, so it is right only if all tyres of one condition
// come together. The same arrays supply the summary at the end.
void writePneusText(TextReport& report, db::Query& statement, const PneusParameters& p)
{
    // Read in place, on the program's own connection, as they are written.
    db::Rows rows(statement);
    rows.columns();
    report.setHeader(QStringLiteral("PNEUS"), {QLatin1String(textColumnTitles)});
    report.beginPage();
    // Raises the line count by hand after each write. Lines of the listing's body have to go
    // through here rather than straight to report.write, or they would be left out of this count.
    const auto counted = [&report](const QString& line) {
        report.write(line);
        report.setLineCount(report.lineCount() + 1);
    };
    const QString dashes(pneusWidth, u'-');
    // True when the second condition is chosen and no other is. Only then does a dashed line
    // separate one vehicle's tyres from the next.
    const bool onlyMounted =
        p.filters.conditions == std::array<bool, conditionCount>{false, true, false, false, false};

    std::array<qint64, conditionCount> count{};
    std::array<double, conditionCount> km{};
    std::array<qint64, subConditionCount> subCount{};
    std::array<double, subConditionCount> subKm{};
    const auto subtotal = [&](const QString& condition) {
        // A code outside the known ones gets no subtotal line, and its tyres are in none of the
        // counts.
        const int at = conditionIndex(condition);
        if (at >= 0)
            counted(QLatin1String(subtotalLabels[at]) + Alinha_Milhar(10, double(count[size_t(at)])));
    };

    const TextColumns at(rows);
    QString line;
    line.reserve(textLineBuffer + 16);
    TyreFilterRow row;
    bool first = true;
    QString previousVehicle;
    std::optional<QString> current;
    while (rows.next()) {
        at.read(rows, row);
        if (first) {
            previousVehicle = row.vehicle.left(8);
            first = false;
        }
        if (!p.filters.textRowAccepted(row, TyreRange::FireNumber | TyreRange::Vehicle))
            continue;
        // Tested once for each accepted tyre and ahead of everything written for it, so the
        // dashes, a subtotal, the tyre and its laudo line are not split between pages. Declined
        // rows do not reach this test.
        report.pageTest();
        if (onlyMounted && row.vehicle != previousVehicle) {
            previousVehicle = row.vehicle;
            counted(dashes);
        }
        // Comes before the new tyre is counted and closes the condition that has just ended. At
        // the first accepted tyre current holds nothing, so no subtotal is printed.
        if (current && *current != row.condition)
            subtotal(*current);
        current = row.condition;

        const int condition = conditionIndex(row.condition);
        textBodyLine(line, rows, at, condition);
        counted(line);
        if (p.laudo)
            counted(QStringLiteral("       Laudo: ") + Ajusta_Texto(rows.text(at.report), 40) +
                    QStringLiteral(" - Data: ") + dayOf(row.endDate));

        const double tyreKm = rows.fixed(at.km).toDouble();
        if (condition >= 0) {
            ++count[size_t(condition)];
            km[size_t(condition)] += tyreKm;
        }
        // The length is tested first because indexOf finds an empty text at 0, as it would "12";
        // without the test both would count as sub-condition 1. The text "3" gives index 2.
        const int sub =
            row.subCondition.size() == 1 ? QStringLiteral("123456").indexOf(row.subCondition) : -1;
        // A sub-condition counts for tyres in stock only; one still stored on a tyre in another
        // condition is ignored here.
        if (condition == 0 && sub >= 0) {
            ++subCount[size_t(sub)];
            subKm[size_t(sub)] += tyreKm;
        }
    }
    // The last condition has no later change to trigger its subtotal. When no tyre was accepted
    // there is nothing to close.
    if (current)
        subtotal(*current);

    // The summary follows without page tests.
    report.write(dashes);
    report.write(QStringLiteral("RESUMO DE PNEUS POR CONDICAO"));
    report.write(QStringLiteral("CONDICAO              QUANTIDADE          RODAGEM ATUAL"));
    const auto summaryLine = [&](const QString& label, qint64 n, double sum) {
        report.write(label + Alinha_Milhar(10, double(n)) + QString(8, u' ') + Alinha_Milhar1(15, sum));
    };
    // The label is built to 22 characters, 8 for the word, 12 for the caption in brackets and 2
    // blanks, to match summaryLabels. Longer captions are fitted to those 12 places.
    for (int k = 0; k < subConditionCount; ++k) {
        if (subCount[size_t(k)] > 0)
            summaryLine(QStringLiteral("ESTOQUE ") +
                            Ajusta_Texto(
                                QLatin1Char('(') + p.subConditionCaptions[size_t(k)] + QLatin1Char(')'), 12) +
                            QStringLiteral("  "),
                        subCount[size_t(k)], subKm[size_t(k)]);
    }
    // Starts at 1 because stock has already been shown by its sub-conditions.
    for (int i = 1; i < conditionCount; ++i) {
        if (count[size_t(i)] > 0)
            summaryLine(QLatin1String(summaryLabels[i]), count[size_t(i)], km[size_t(i)]);
    }
    report.write(QStringLiteral(" "));
    qint64 allCount = 0;
    double allKm = 0;
    // Starts at 0, unlike the loop above. Stock tyres with no known sub-condition have no line of
    // their own but are part of this total, which can therefore exceed the sum of the lines shown.
    for (int i = 0; i < conditionCount; ++i) {
        allCount += count[size_t(i)];
        allKm += km[size_t(i)];
    }
    summaryLine(QStringLiteral("TOTAL                 "), allCount, allKm);
}

void PneusLayout::Totals::add(db::Fixed totalKm, db::Fixed life)
{
    ++count;
    km += totalKm;
    lifeKm += life;
}

// Lays out the bands and sets the hooks; the statement is built only when a run starts. The hooks
// hold a pointer to this object, so it must outlive any run of its report. The parameters are kept
// as a copy.
PneusLayout::PneusLayout(db::Database& db, const PneusParameters& parameters)
    : m_db(db), m_parameters(parameters)
{
    report.pageHeader = standardPageHeader(report.page, QStringLiteral("Cadastro de Pneus"), headings);

    // The detail: one line, or two with the technical report of scrapped tyres.
    bands::Band& d = report.detail;
    d.height = parameters.laudo ? 2 * lineHeight : lineHeight;
    // The detail takes its places from the headings by index, so the two cannot drift apart: field
    // 5 stands under NR, at 712 and 45 wide. Inserting a heading shifts the indexes used in the
    // calls below.
    const auto at = [&](size_t heading) -> const Heading& { return headings[heading]; };
    const auto field = [&](size_t heading, const char* column, const char* mask = "") -> bands::Element& {
        bands::Element& e = d.field(at(heading).x, 0, at(heading).width, lineHeight, QLatin1String(column),
                                    QLatin1String(mask));
        e.font = detailFont;
        e.align = at(heading).align;
        return e;
    };
    // An element with a name and no column, which detail() fills for each tyre. The names given
    // here must be the ones detail() asks for.
    const auto label = [&](size_t heading, const char* name) -> bands::Element& {
        bands::Element& e =
            d.label(at(heading).x, 0, at(heading).width, lineHeight, QString(), QLatin1String(name));
        e.font = detailFont;
        return e;
    };
    field(0, "P_NF");
    field(1, "P_SE");
    field(2, "M_FA");
    field(3, "MO_DES");
    label(4, "sit");
    field(5, "P_NR");
    field(6, "P_NC");
    field(7, "ME_DES");
    label(8, "condicao");
    label(9, "veiculo");
    label(10, "posicao");
    field(11, "P_KM", "#,##0.0");
    field(12, "P_RO", "#,##0.0");
    field(13, "ULT_MOV", "dd/mm/yyyy");
    field(14, "P_RECAP");
    if (parameters.laudo) {
        // These elements exist only when laudo is set, so detail() has to test the same flag
        // before it fills them.
        d.label(100, lineHeight, 120, lineHeight, QStringLiteral("LAUDO:")).font = boldFont;
        d.label(230, lineHeight, 700, lineHeight, QString(), QStringLiteral("laudo")).font = detailFont;
        d.label(950, lineHeight, 100, lineHeight, QStringLiteral("DATA:")).font = boldFont;
        d.label(1060, lineHeight, 200, lineHeight, QString(), QStringLiteral("data")).font = detailFont;
    }
    d.beforePrint = [this](bands::BandEvent& e) { return detail(e); };

    // The summary: its heading and the heads of the two tables; the lines are
    // written when it prints.
    bands::Band& s = report.summary.emplace(summaryTop + 2 * summaryLine + summaryRows * summaryLine + 20);
    const int width = pageContentWidth(report.page);
    s.label(0, 0, width, summaryLine, QStringLiteral("RESUMO DE PNEUS POR CONDIÇÃO")).font = {9, true, false};
    s.elements.back().align = bands::Align::Center;
    const auto tableHead = [&](int left, const QString& title, const QString& words) {
        s.label(left, summaryTop, 900, summaryLine, title).font = boldFont;
        const QString heads[4] = {words, QStringLiteral("QUANT"), QStringLiteral("KM"),
                                  QStringLiteral("RODAGEM")};
        for (int c = 0; c < 4; ++c) {
            bands::Element& e = s.label(left + summaryColumnX[c], summaryTop + summaryLine,
                                        summaryColumnWidth[c], summaryLine, heads[c]);
            e.font = boldFont;
            e.align = c == 0 ? bands::Align::Left : bands::Align::Right;
        }
    };
    tableHead(0, QStringLiteral("RESUMO DE PNEUS POR CONDIÇÃO"), QStringLiteral("CONDIÇÃO"));
    tableHead(rightTable, QStringLiteral("SUB-CONDIÇÕES DE ESTOQUE"), QStringLiteral("CONDIÇÃO"));
    // Taken once both table heads are in place, so it marks the end of the fixed elements.
    const size_t headElements = s.elements.size();
    s.beforePrint = [this, headElements](bands::BandEvent& e) {
        // summary() appends its lines to the band. Cutting back to the heads first keeps a second
        // printing from laying new lines over the old ones.
        e.band.elements.resize(headElements);
        return summary(e);
    };

    // Looked up once here rather than for each tyre in detail().
    for (int i = 0; i < conditionCount; ++i)
        m_conditionLetters[size_t(i)] = data::conditionLetter(QString(QLatin1Char(conditionCodes[i])));
    report.onStart = [this](bands::Report& r) {
        // The same layout can be run again, so each run starts from zero; otherwise the totals
        // would add to those of the run before.
        m_conditions = {};
        m_subConditions = {};
        m_places.clear();
        const PneusParameters& p = m_parameters;
        Clause where;
        where.sql = QStringLiteral(" WHERE P_EM = :emp");
        where.values.emplace_back(QStringLiteral("emp"), p.company);
        where.append(p.filters.rangeClause(TyreRange::FireNumber));
        // The last movement of each tyre, of any company, in one grouped pass.
        QString sql =
            QStringLiteral("SELECT P_NF, P_SE, P_MA, M_FA, P_MOD, MO_DES, P_MED, ME_DES, P_TI, P_CO, "
                           "P_C2, P_CA, P_PO, P_KM, P_RO, P_NR, P_NC, P_DF, P_LA, ") +
            boundRetreader + QStringLiteral(", U.ULT_MOV");
        // The column C_CON and the join that supplies it depend on the same flag and must be added
        // or left out together.
        if (p.vehicleMustBeActive)
            sql += QStringLiteral(", C_CON");
        // Grouping gives one row per tyre at most, so this join cannot repeat a tyre in the
        // listing. As a left join it also keeps tyres without movements, whose ULT_MOV is null.
        sql +=
            registerJoins + QStringLiteral(" LEFT JOIN (SELECT MT_PNE, MAX(MT_DAT) AS ULT_MOV FROM PNEMOVTR "
                                           "GROUP BY MT_PNE) U ON U.MT_PNE = P_NF");
        // The vehicle of a mounted tyre, of any company.
        if (p.vehicleMustBeActive)
            sql += QStringLiteral(" LEFT JOIN MANCARRO ON P_CO = '1' AND C_COD = P_CA");
        // Added last because the optional join has to stand before the WHERE.
        sql += where.sql + orderBy(p);
        auto q = std::make_unique<db::Query>(m_db, sql);
        where.bindTo(*q);
        r.setRows(std::make_unique<bands::QueryRows>(m_db, std::move(q)));
    };
}

namespace {

// The places in the layout's rows of the columns its detail reads.
enum Place
{
    // The order must match the names in detailPlaces. A new place goes into both lists at the same
    // position, before Places, which serves as their count.
    PlaceNumber,
    PlaceCondition,
    PlaceSubCondition,
    PlaceEndDate,
    PlaceBrand,
    PlaceSize,
    PlaceModel,
    PlaceType,
    PlaceVehicle,
    PlaceState,
    PlaceKm,
    PlaceLife,
    PlacePosition,
    PlaceReport,
    Places
};

std::vector<int> detailPlaces(const bands::Row& r)
{
    static const char* const names[Places] = {"P_NF", "P_CO", "P_C2",  "P_DF", "P_MA", "P_MED", "P_MOD",
                                              "P_TI", "P_CA", "C_CON", "P_KM", "P_RO", "P_PO",  "P_LA"};
    std::vector<int> places(Places);
    for (int i = 0; i < Places; ++i)
        places[size_t(i)] = r.column(QLatin1String(names[i]));
    return places;
}

} // namespace

// Fills the named elements for one tyre and adds it to the totals. Both tests that return false
// come before the adding, so a declined tyre is not counted in the summary.
bool PneusLayout::detail(bands::BandEvent& e)
{
    const bands::Row& r = e.row;
    // Found at the first row of each run, the run's statement being known then.
    if (m_places.empty())
        m_places = detailPlaces(r);
    const auto at = [this](Place place) { return m_places[size_t(place)]; };
    TyreFilterRow row;
    row.number = r.text(at(PlaceNumber));
    row.condition = r.text(at(PlaceCondition));
    row.subCondition = r.text(at(PlaceSubCondition));
    row.endDate = r.date(at(PlaceEndDate));
    row.brand = r.text(at(PlaceBrand));
    row.size = r.text(at(PlaceSize));
    row.model = r.text(at(PlaceModel));
    row.type = r.text(at(PlaceType));
    row.vehicle = r.text(at(PlaceVehicle));
    if (!m_parameters.filters.pageLayoutRowAccepted(row))
        return false;
    // A tyre may only be listed on a vehicle still in service.
    if (m_parameters.vehicleMustBeActive && row.condition == QLatin1String("1")) {
        // Read only under the flag that puts C_CON in the statement. An empty state is accepted,
        // which matters because the left join finds no C_CON for a vehicle that is not in
        // MANCARRO.
        const QString state = r.text(at(PlaceState));
        if (!state.isEmpty() && state != QLatin1String("A"))
            return false;
    }

    const db::Fixed km = r.fixed(at(PlaceKm));
    const db::Fixed life = r.fixed(at(PlaceLife));
    bands::Band& b = e.band;
    b[QStringLiteral("sit")].text = situationCode(km, life);
    const int condition = conditionIndex(row.condition);
    // A code outside the known ones still gets its letter, looked up on the spot, but it is not
    // added to the condition totals below.
    const QString letter =
        condition >= 0 ? m_conditionLetters[size_t(condition)] : data::conditionLetter(row.condition);
    b[QStringLiteral("condicao")].text = letter;
    // Decided by the letter, not by the code. The visibility is set to true or false for each
    // accepted tyre, so that one hidden vehicle does not stay hidden for the next tyre.
    const bool mounted = letter == QLatin1String("C");
    b[QStringLiteral("veiculo")].text = row.vehicle;
    b[QStringLiteral("veiculo")].visible = mounted;
    b[QStringLiteral("posicao")].text = r.text(at(PlacePosition));
    b[QStringLiteral("posicao")].visible = mounted;
    if (m_parameters.laudo) {
        b[QStringLiteral("laudo")].text = r.text(at(PlaceReport)) + QLatin1Char(' ');
        b[QStringLiteral("data")].text = dayOf(row.endDate) + QLatin1Char(' ');
    }

    if (condition >= 0)
        m_conditions[size_t(condition)].add(km, life);
    const TyreFilterValues& f = m_parameters.filters;
    const QChar sub = row.subCondition.size() == 1 ? row.subCondition.front() : QChar();
    for (int k = 0; k < subConditionCount; ++k) {
        // Counts only sub-conditions whose box is both shown and checked, with k = 0 standing for
        // "1" and k = 5 for "6". The tyre's condition is not tested here, whereas the text form
        // counts stock alone. A code of any other length became a null character and matches
        // nothing.
        if (f.subConditionShown[size_t(k)] && f.subConditionChecked[size_t(k)] && sub == QChar(u'1' + k))
            m_subConditions[size_t(k)].add(km, life);
    }
    return true;
}

bool PneusLayout::summary(bands::BandEvent& e)
{
    bands::Band& s = e.band;
    // Written as a generic lambda because the two arrays of totals differ in length; wordOf
    // supplies the first column for an index.
    const auto table = [&](int left, const auto& totals, const auto& wordOf) {
        int line = 0;
        const auto write = [&](const QString& word, const QString& n, const QString& km,
                               const QString& life) {
            const QString texts[4] = {word, n, km, life};
            const int y = summaryTop + 2 * summaryLine + line * summaryLine;
            for (int c = 0; c < 4; ++c) {
                // An empty text adds no element, which leaves the count blank on the line of
                // averages.
                if (texts[c].isEmpty())
                    continue;
                bands::Element& el =
                    s.label(left + summaryColumnX[c], y, summaryColumnWidth[c], summaryLine, texts[c]);
                el.font = summaryFont;
                el.align = c == 0 ? bands::Align::Left : bands::Align::Right;
            }
            ++line;
        };
        Totals all;
        for (size_t i = 0; i < totals.size(); ++i) {
            const Totals& t = totals[i];
            all.count += t.count;
            all.km += t.km;
            all.lifeKm += t.lifeKm;
            if (t.count > 0)
                write(wordOf(i), QString::number(t.count), kilometres(t.km.toDouble()),
                      kilometres(t.lifeKm.toDouble()));
        }
        ++line; // the blank line
        write(QStringLiteral("Total"), QString::number(all.count), kilometres(all.km.toDouble()),
              kilometres(all.lifeKm.toDouble()));
        const auto average = [&](db::Fixed sum) {
            // The count is tested before the division. Without tyres or kilometres the average is
            // empty and not printed; 3 tyres with 90000 km give 30000.
            return all.count > 0 && sum > db::Fixed() ? kilometres(sum.toDouble() / double(all.count))
                                                      : QString();
        };
        write(QString::fromUtf8("Média"), QString(), average(all.km), average(all.lifeKm));
    };
    table(0, m_conditions, [](size_t i) { return QLatin1String(conditionNames[i]); });
    table(rightTable, m_subConditions, [this](size_t k) { return m_parameters.subConditionCaptions[k]; });
    return true;
}

} // namespace reports
