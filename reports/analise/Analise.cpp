/*
 * Builds the life analysis sheet of each selected tyre and writes the sheets as a text report.
 * AnaliseReader reads the tyres with the supplier and rubber type names, then their retreads,
 * repairs and swaps, and makeSheets turns a block of tyres into finished sheets through
 * analiseSheet. AnalisePairing holds the rule that pairs fittings with removals, both for the
 * printed history and for the fuelling read of an open fitting, so the two agree on which fitting
 * is open. writeAnaliseText pulls one sheet at a time with next() until it gets null.
 */
#include "reports/analise/Analise.h"

#include "platform/db/Rows.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/MasterData.h"
#include "data/OpenFittingKm.h"
#include "platform/text/DisplayFormat.h"

#include <algorithm>
#include <utility>

namespace reports {

using db::Fixed;

namespace {

const QString openFitting = QStringLiteral("<em aberto>");
// The text sheet keeps the first twenty characters of a swap reason, in a
// column of forty; the page prints it whole.
constexpr int textReasonLength = 20;

QString dayText(const QDate& date)
{
    return text::formatDate(date);
}

// A text as a fixed-width field of the fitting and removal lines holds it:
// cut to its width, its blanks at the end dropped.
QString cut(const QString& text, int width)
{
    return db::withoutPadding(text.left(width));
}

// Tells whether a fitting has nothing to show: no date, and only blanks in the vehicle, position
// and reason code within their field widths. Preenche_Mov_trocas asks this of the first fitting
// alone, and only when there are no removals.
bool fittingLineBlank(const data::TyreSwap& s)
{
    return !s.date.isValid() && cut(s.vehicle, 8).trimmed().isEmpty() &&
           cut(s.position, 3).trimmed().isEmpty() && cut(s.reasonCode, 3).trimmed().isEmpty();
}

} // namespace

// Both lists hold pointers into swaps, so the caller's vector has to outlive the pairing and stay
// unchanged meanwhile. A movement of "C" is a fitting and every other value counts as a removal.
// An undated swap sorts ahead of the dated ones, because an invalid QDate compares lower, and so
// takes an early place in the pairing.
AnalisePairing::AnalisePairing(const std::vector<data::TyreSwap>& swaps)
{
    // By date, then MT_INT; the loader's order breaks the remaining ties.
    std::vector<const data::TyreSwap*> ordered;
    ordered.reserve(swaps.size());
    for (const data::TyreSwap& s : swaps)
        ordered.push_back(&s);
    std::stable_sort(ordered.begin(), ordered.end(), [](const data::TyreSwap* a, const data::TyreSwap* b) {
        return a->date != b->date ? a->date < b->date : a->counter < b->counter;
    });
    for (const data::TyreSwap* s : ordered)
        (s->movement == QLatin1String("C") ? fittings : removals).push_back(s);
}

// Removals use up the fittings from the front, so the search starts at removals.size(): with three
// fittings and two removals only the third is looked at. With as many removals as fittings, or
// more, the result is null. The tyre's condition plays no part here; makeSheets tests it first.
const data::TyreSwap* AnalisePairing::openFitting() const
{
    for (size_t j = removals.size(); j < fittings.size(); ++j) {
        if (fittings[j]->date.isValid())
            return fittings[j];
    }
    return nullptr;
}

std::vector<AnaliseTroca> Preenche_Mov_trocas(const std::vector<data::TyreSwap>& swaps,
                                              const QString& condition, Fixed openKm)
{
    const AnalisePairing order(swaps);
    const std::vector<const data::TyreSwap*>& fittings = order.fittings;
    const std::vector<const data::TyreSwap*>& removals = order.removals;
    // A removal line always holds its kilometres, so only a fitting's can be blank.
    if (removals.empty() && (fittings.empty() || fittingLineBlank(*fittings.front())))
        return {};

    const bool mounted = condition == QLatin1String("1");
    std::vector<AnaliseTroca> trocas;
    // openKm was summed for one fitting, the one openFitting() picks in makeSheets; this flag
    // keeps a later open row from showing the same kilometres.
    bool openSeen = false;
    // For a mounted tyre with fittings F1, F2, F3 and removals R1, R2 this gives the rows F1/R1,
    // F2/R2 and F3 as open. With more removals than fittings, the last rows have only a removal
    // date.
    for (size_t j = 0; j < std::max(fittings.size(), removals.size()); ++j) {
        const data::TyreSwap* in = j < fittings.size() ? fittings[j] : nullptr;
        const data::TyreSwap* out = j < removals.size() ? removals[j] : nullptr;
        AnaliseTroca t;
        if (in)
            t.fitted = dayText(in->date);
        if (out) {
            t.removed = dayText(out->date);
            // A closed row describes the removal: vehicle, position, kilometres and reason come
            // from out, and the paired fitting gives only its date.
            t.vehicle = cut(out->vehicle, 8);
            t.position = cut(out->position, 3);
            t.km = Alinha_Decimal1(9, out->km.toDouble());
            t.reason = db::withoutPadding(out->reason);
            t.reasonCode = cut(out->reasonCode, 3);
        } else if (!t.fitted.isEmpty() && mounted) {
            // t.fitted is filled only from in, so in cannot be null here.
            t.vehicle = cut(in->vehicle, 8);
            t.position = cut(in->position, 3);
            t.reason = openFitting;
            // Only the first open fitting has its kilometres from the fuelling.
            if (!openSeen)
                t.km = Alinha_Decimal1(9, openKm.toDouble());
            openSeen = true;
        }
        // A fitting left over on a tyre that is not mounted passes this test and is kept with its
        // date alone.
        if (t.fitted.isEmpty() && t.removed.isEmpty())
            continue;
        trocas.push_back(t);
    }
    return trocas;
}

QString trocaKm(const AnaliseTroca& troca, bool* isNumber)
{
    bool number = false;
    const QString km = troca.km.trimmed();
    const Fixed value = Fixed::parse(km, &number);
    // A blank column, as in a tyre's second open row, is no number whatever parse reports, and
    // comes back unformatted.
    number = number && !km.isEmpty();
    if (isNumber)
        *isNumber = number;
    return number ? Alinha_Milhar1(0, value.toDouble()) : troca.km;
}

bool AnaliseSheet::hasCostPerKm() const
{
    return total > Fixed() && tyre.totalKm > Fixed();
}

// Divides without a test, so it needs hasCostPerKm() to be true first, which rules out zero
// kilometres. A total of 3000 over 60000 km gives 0.05.
double AnaliseSheet::costPerKm() const
{
    return total.toDouble() / tyre.totalKm.toDouble();
}

// Puts one tyre's figures together from rows already read. The retreads have to come in the order
// they happened, since their position alone decides which life each one ends and which it starts.
// Repairs add to the cost but end no life.
AnaliseSheet analiseSheet(const AnaliseTyre& tyre, const std::vector<data::ReturnRow>& retreads,
                          const std::vector<data::ReturnRow>& repairs,
                          const std::vector<data::TyreSwap>& swaps, const AnaliseNames& names, Fixed openKm)
{
    AnaliseSheet sheet;
    sheet.tyre = tyre;
    sheet.trocas = Preenche_Mov_trocas(swaps, tyre.condition, openKm);

    // Retread k ends life k with its kilometres and starts life k + 1; the
    // last life runs on with what the earlier ones did not run.
    if (!retreads.empty()) {
        Fixed ended;
        for (const data::ReturnRow& r : retreads) {
            ended += r.km;
            sheet.retreadTotal += r.value;
        }
        // Runs once more than there are retreads. With 100000 km in all and retreads at 40000 and
        // 35000 km, life 0 has 40000, life 1 has 35000 and the open life 2 has the remaining
        // 25000.
        for (size_t k = 0; k <= retreads.size(); ++k) {
            AnaliseLife life;
            life.index = int(k);
            life.open = k == retreads.size();
            life.km = life.open ? tyre.totalKm - ended : retreads[k].km;
            // Life 0 is the new tyre and has no retread. A code missing from names gives an empty
            // name, because QHash::value returns a default.
            if (k > 0) {
                life.retread = retreads[k - 1];
                life.retreaderName = names.suppliers.value(life.retread.retreader);
                life.typeName = names.types.value(life.retread.type);
            }
            sheet.lives.push_back(std::move(life));
        }
    }
    for (const data::ReturnRow& r : repairs) {
        sheet.repairs.push_back({r, names.suppliers.value(r.retreader)});
        sheet.repairTotal += r.value;
    }
    sheet.total = tyre.price + sheet.retreadTotal + sheet.repairTotal;
    return sheet;
}

// The order of the selected columns is a contract with analiseTyres, which reads them by number
// from 0 (P_NF) to 25 (P_CA); a column added in the middle shifts those after it. ESTFORNE is
// joined twice, S for the supplier and B for the retreader, and by left joins, so a tyre stays in
// the list when either is not registered.
std::unique_ptr<db::Query> analiseTyresQuery(db::Database& db, const AnaliseParameters& p)
{
    const TyreFilterValues& f = p.filters;
    Clause where = f.conditionClause();
    where.append(f.subConditionClause());
    where.append(f.rangeClause(TyreRange::FireNumber));
    where.append(f.rangeClause(TyreRange::Vehicle));
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT P_NF, P_SE, P_FO, S.F_NO AS FORNEC, P_DA, P_NO, P_VA, P_MA, M_FA, "
                           "P_MED, ME_DES, P_MOD, MO_DES, MO_CLO, MO_EST, P_TI, D_DE, D_BO, P_CO, "
                           "P_RECAP, B.F_NO AS FIEL, P_LA, P_KM, P_C2, P_DF, P_CA "
                           "FROM PNEPNEU JOIN PNEMARCA ON M_CO = P_MA JOIN PNEMEDID ON ME_COD = P_MED "
                           "JOIN PNEMODEL ON MO_COD = P_MOD JOIN PNETIPO ON D_CO = P_TI "
                           "LEFT JOIN ESTFORNE S ON S.F_CO = P_FO "
                           "LEFT JOIN ESTFORNE B ON B.F_CO = P_RECAP "
                           "WHERE P_EM = :emp%1 ORDER BY %2")
                .arg(where.sql, p.byVehicle() ? QStringLiteral("P_EM, P_CO, P_CA, P_PO, P_NF")
                                              : QStringLiteral("P_EM, P_CO, P_NF")));
    q->bind(QStringLiteral("emp"), p.company);
    where.bindTo(*q);
    return q;
}

std::vector<AnaliseTyre> analiseTyres(db::Database& db, const AnaliseParameters& p)
{
    const TyreFilterValues& f = p.filters;
    // Read by position, each column once: every tyre of the company passes
    // here. The codes of the size, model and type are the tyre's, which the
    // joins match.
    db::Rows r(analiseTyresQuery(db, p));
    const auto text = [&r](int column) { return r.text(column); };
    std::vector<AnaliseTyre> tyres;
    while (r.next()) {
        const QString number = text(0);
        const QString condition = text(18);
        const QString brand = text(7);
        const QString size = text(9);
        const QString model = text(11);
        const QString type = text(15);
        // The filter gets the codes with only their padding dropped, while the sheet keeps them
        // trimmed on both sides, so the columns that serve both are read into locals first.
        TyreFilterRow row;
        row.number = db::withoutPadding(number);
        row.condition = db::withoutPadding(condition);
        row.subCondition = r.text(23);
        row.endDate = r.date(24);
        row.brand = db::withoutPadding(brand);
        row.size = db::withoutPadding(size);
        row.model = db::withoutPadding(model);
        row.type = db::withoutPadding(type);
        row.vehicle = r.text(25);
        // The two ranges named here are the ones analiseTyresQuery put into its WHERE. A rejected
        // row is skipped before the columns that only the sheet needs are read.
        if (!f.textRowAccepted(row, TyreRange::FireNumber | TyreRange::Vehicle))
            continue;
        AnaliseTyre t;
        // This trimmed number is also the key makeSheets looks up in the movements.
        t.number = number.trimmed();
        t.series = text(1).trimmed();
        t.supplier = text(2).trimmed();
        t.supplierName = text(3).trimmed();
        t.purchased = r.date(4);
        t.invoice = text(5).trimmed();
        t.price = r.fixed(6);
        t.brand = brand.trimmed();
        t.maker = text(8).trimmed();
        t.sizeCode = size.trimmed();
        t.size = text(10).trimmed();
        t.modelCode = model.trimmed();
        t.model = text(12).trimmed();
        t.plies = text(13).trimmed();
        t.structure = text(14).trimmed();
        t.typeCode = type.trimmed();
        t.type = text(16).trimmed();
        t.rubber = text(17).trimmed();
        t.condition = condition.trimmed();
        // Left untrimmed, since writeAnaliseText takes a blank first character to mean that there
        // is no retreader.
        t.boundRetreader = r.text(19);
        t.boundName = text(20).trimmed();
        t.report = text(21).trimmed();
        t.totalKm = r.fixed(22);
        tyres.push_back(std::move(t));
    }
    return tyres;
}

// Hands m_blocks its four steps: the tyres, the movements of the first block, the movements of the
// whole range, and the making of a block's sheets. Three of them capture this, so the reader has
// to stay at its address while they can run. companyScope() is called during construction, which
// works because m_parameters is declared, and so initialised, before m_blocks.
AnaliseReader::AnaliseReader(db::Database& db, const AnaliseParameters& parameters)
    : m_parameters(parameters),
      m_blocks(db, {[this](db::Database& db) { return readTyres(db); },
                    [this](db::Database& db, const std::vector<AnaliseTyre>& tyres) {
                        // Names the block's tyres one by one and sets neither end of the range,
                        // while companyScope() sets the ends and leaves the list empty.
                        data::LifeScope scope{m_parameters.company, std::nullopt, std::nullopt, {}};
                        for (const AnaliseTyre& tyre : tyres)
                            scope.numbers.push_back(tyre.number);
                        return readMovements(db, scope);
                    },
                    [scope = companyScope()](db::Database& db) { return readMovements(db, scope); },
                    [this](db::Database& db, const std::vector<AnaliseTyre>& tyres, Movements& movements) {
                        return makeSheets(db, tyres, movements);
                    }})
{
}

AnaliseReader::~AnaliseReader() = default;

// Static and working on the database it is handed, so it touches none of the reader's members. The
// rows come back keyed by fire number, ready for makeSheets to take.
AnaliseReader::Movements AnaliseReader::readMovements(db::Database& db, const data::LifeScope& scope)
{
    data::LifeLoader loader(db);
    Movements movements;
    // What the sheets show: the documents and the rest of the record stay out.
    using Detail = data::LifeLoader::Detail;
    movements.retreads = loader.retreads(scope, Detail::Shown);
    movements.repairs = loader.repairs(scope, Detail::Shown);
    movements.swaps = loader.swaps(scope, Detail::Shown);
    return movements;
}

// Returns the tyres and fills m_names as a side effect. The supplier codes are trimmed on the way
// in, so a lookup has to use a trimmed code as well.
std::vector<AnaliseTyre> AnaliseReader::readTyres(db::Database& db)
{
    std::vector<AnaliseTyre> tyres = analiseTyres(db, m_parameters);
    db::Query suppliers(db, QStringLiteral("SELECT F_CO, F_NO FROM ESTFORNE"));
    suppliers.exec();
    while (suppliers.next())
        m_names.suppliers.insert(suppliers.trimmed(QStringLiteral("F_CO")),
                                 suppliers.trimmed(QStringLiteral("F_NO")));
    const QHash<QString, data::RubberType> types = data::readRubberTypes(db);
    for (auto type = types.cbegin(); type != types.cend(); ++type)
        m_names.types.insert(type.key(), type->description);
    return tyres;
}

data::LifeScope AnaliseReader::companyScope() const
{
    const CodeRange& numbers = m_parameters.filters.number;
    data::LifeScope scope{m_parameters.company, std::nullopt, std::nullopt, {}};
    // An empty end stays nullopt and so is told apart from a code to compare with.
    if (!numbers.from.isEmpty())
        scope.from = numbers.from;
    if (!numbers.to.isEmpty())
        scope.to = numbers.to;
    return scope;
}

// makeSheets makes a sheet for each tyre it is given, so a null pointer means the end of the
// sheets.
std::shared_ptr<const AnaliseSheet> AnaliseReader::next()
{
    std::optional<Sheet> sheet = m_blocks.next();
    return sheet ? std::move(*sheet) : nullptr;
}

// Works in two passes. The first finds the open fittings without taking anything out, so that one
// fuellingSince call serves the whole block; the second empties movements tyre by tyre. The swaps
// have to be still in the map during the first pass, so the order cannot be turned round.
std::vector<AnaliseReader::Sheet> AnaliseReader::makeSheets(db::Database& db, const std::vector<AnaliseTyre>& tyres,
                                                            Movements& movements) const
{
    // The fitting each mounted tyre has open, paired as its sheet pairs them.
    std::vector<data::OpenFitting> open;
    for (const AnaliseTyre& tyre : tyres) {
        if (tyre.condition != QLatin1String("1"))
            continue;
        const auto s = movements.swaps.constFind(tyre.number);
        if (s == movements.swaps.constEnd())
            continue;
        // The pairing is a temporary, but the pointer it returns leads into the vector held by
        // movements.swaps, so it stays valid while the vehicle and date are copied.
        if (const data::TyreSwap* fitting = AnalisePairing(*s).openFitting())
            open.push_back({tyre.number, fitting->vehicle, fitting->date});
    }
    const QHash<QString, db::Fixed> openKm = data::fuellingSince(db, open);
    // Each tyre's rows are taken out of the company's as its sheet is made (a
    // fire number is one tyre's), so that they go with the thread that made
    // the sheets.
    std::vector<Sheet> sheets;
    sheets.reserve(tyres.size());
    for (const AnaliseTyre& tyre : tyres) {
        const std::vector<data::ReturnRow> retreads = movements.retreads.take(tyre.number);
        const std::vector<data::ReturnRow> repairs = movements.repairs.take(tyre.number);
        const std::vector<data::TyreSwap> swaps = movements.swaps.take(tyre.number);
        // A tyre that was not put in open has no kilometres to find and gets a default Fixed.
        sheets.push_back(std::make_shared<const AnaliseSheet>(
            analiseSheet(tyre, retreads, repairs, swaps, m_names, openKm.value(tyre.number))));
    }
    return sheets;
}

QString analiseConditionCaption(const QString& condition)
{
    static const char* const captions[] = {"ESTOQUE", "RODANDO", "REFORMANDO", "SUCATA", "VENDIDO"};
    bool ok = false;
    const int at = condition.toInt(&ok);
    // toInt alone would also take "01" or "+1"; the length test leaves single digits. "1", a
    // mounted tyre, gives "RODANDO", and an empty condition gives an empty caption.
    return ok && at >= 0 && at < 5 && condition.size() == 1 ? QLatin1String(captions[at]) : QString();
}

namespace {

// The condition on the text sheet, in 20 characters; nothing for another value.
QString textCondition(const QString& condition)
{
    static const char* const words[] = {"ESTOQUE", "CARRO", "REFORMADOR", "SUCATA", "VENDIDO"};
    bool ok = false;
    const int at = condition.toInt(&ok);
    if (!ok || at < 0 || at > 4 || condition.size() != 1)
        return {};
    // The label takes 10 characters and the longest word, "REFORMADOR", just fills the other 10.
    return QStringLiteral("Condicao: ") + Ajusta_Texto(QLatin1String(words[at]), 10);
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

// Lines go out in three ways: report.line() can begin a new page, counted() adds to the count but
// stays on the page, and report.write() leaves the count alone. Block headings use counted(), so a
// page can break at a block's rows but not inside its heading.
void writeAnaliseText(TextReport& report, AnaliseReader& sheets)
{
    const int width = report.width();
    const QString dashes(width, QLatin1Char('-'));
    const QString equals(width, QLatin1Char('='));
    // Lines counted on the page but never starting a new one.
    const auto counted = [&report](const QString& line) {
        report.write(line);
        report.setLineCount(report.lineCount() + 1);
    };
    // The heading of a block of the sheet: its title and its columns between rules.
    const auto heading = [&](const QString& title, const QString& columns) {
        counted(dashes);
        counted(title);
        counted(columns);
        counted(dashes);
    };
    report.setHeader(QStringLiteral("ANALISE DAS VIDAS DE PNEU"), {});
    // Called before the loop, so the first page is begun even when there is no sheet.
    report.beginPage();
    while (const std::shared_ptr<const AnaliseSheet> sheet = sheets.next()) {
        const AnaliseSheet& s = *sheet;
        const AnaliseTyre& t = s.tyre;
        // After an earlier tyre the line count stands at 60, so this line() is the call that moves
        // to a new page. After the last tyre no such call follows.
        report.line(QStringLiteral("Numero de Fogo: ") + Ajusta_Texto(t.number, 7) + blanks(26) +
                    QStringLiteral("Fornecedor: ") + Ajusta_Texto(t.supplier, 6) + blanks(5) +
                    QStringLiteral("Dta Compra: ") + Ajusta_Texto(dayText(t.purchased), 10) + blanks(5) +
                    QStringLiteral("Valor: ") + Alinha_Valor(10, t.price.toDouble()));
        counted(QStringLiteral("Serie         : ") + t.series);
        counted(QStringLiteral("Marca         : ") + t.brand + QLatin1Char(' ') + t.maker);
        counted(QStringLiteral("Medida        : ") + t.sizeCode + QLatin1Char(' ') + t.size);
        counted(QStringLiteral("Modelo        : ") + t.modelCode + QLatin1Char(' ') +
                Ajusta_Texto(t.model, 20) + blanks(2) + QStringLiteral("Cap Lona: ") +
                Ajusta_Texto(t.plies, 2) + blanks(2) +
                (t.structure == QLatin1String("D") ? QStringLiteral("Diagonal") : QStringLiteral("Radial")));
        counted(QStringLiteral("Tipo/Desenho  : ") + t.typeCode + QLatin1Char(' ') +
                Ajusta_Texto(t.type, 20) + blanks(2) + QStringLiteral("Borracha: ") +
                Ajusta_Texto(t.rubber, 20) + blanks(24) + textCondition(t.condition));
        // A code with a blank first character, or the dash of an empty mask, binds
        // the tyre to no retreader.
        if (!t.boundRetreader.isEmpty() && t.boundRetreader.front() != QLatin1Char(' ') &&
            data::supplierFilled(t.boundRetreader))
            counted(QStringLiteral("Fidelidade    : ") + Ajusta_Texto(t.boundRetreader, 6) + blanks(2) +
                    t.boundName);

        if (!s.trocas.empty()) {
            counted(QStringLiteral(" "));
            heading(
                QStringLiteral("T R O C A S"),
                QStringLiteral("COLOCACAO       RETIRADA        VEICULO    POSICAO MOTIVO                 "
                               "                  KM-POSICAO"));
            for (const AnaliseTroca& r : s.trocas) {
                bool number = false;
                const QString km = trocaKm(r, &number);
                // The fields before the kilometres take 92 characters with their separators.
                // trocaKm gives a number without padding, so it is set right in 10 and ends at
                // column 102, where the kilometres of the lives end too.
                report.line(Ajusta_Texto(r.fitted, 15) + QLatin1Char(' ') + Ajusta_Texto(r.removed, 15) +
                            QLatin1Char(' ') + Ajusta_Texto(r.vehicle, 10) + QLatin1Char(' ') +
                            Ajusta_Texto(r.position, 7) + QLatin1Char(' ') +
                            Ajusta_Texto(cut(r.reason, textReasonLength), 40) + QLatin1Char(' ') +
                            (number ? km.rightJustified(10) : km));
            }
        }

        if (!s.lives.empty()) {
            counted(dashes);
            counted(QStringLiteral(" "));
            heading(QStringLiteral("R E F O R M A S"),
                    QStringLiteral("DATA       RECAPADOR DESCRICAO                                        "
                                   "VALOR                 KM-RODAGEM"));
            for (const AnaliseLife& life : s.lives) {
                const QString km = Alinha_Milhar1(12, life.km.toDouble());
                // 78 blanks and the 12 characters of the label make 90, the width the later lives
                // are fitted to, so the kilometres line up.
                if (life.index == 0) {
                    report.line(blanks(78) + QStringLiteral("1a. Vida    ") + km);
                    continue;
                }
                const data::ReturnRow& r = life.retread;
                // With a ten-character date, the fields up to the gap after the value take 78
                // characters, and "1o. Recape" with its two blanks brings them to 90. Life 1 is
                // the one after the first retread, so the index serves as the retread's number.
                const QString start = dayText(r.date) + QLatin1Char(' ') + Ajusta_Texto(r.retreader, 6) +
                                      blanks(4) + Ajusta_Texto(life.retreaderName, 40) + blanks(2) +
                                      Alinha_Valor(12, r.value.toDouble()) + blanks(3) +
                                      QString::number(life.index) + QStringLiteral("o. Recape  ");
                report.line(Ajusta_Texto(start, 90) + km +
                            (life.open ? QStringLiteral("    Em aberto") : QString()));
            }
        }

        if (!s.repairs.empty()) {
            counted(dashes);
            counted(QStringLiteral(" "));
            heading(QStringLiteral("C O N S E R T O S"),
                    QStringLiteral("DATA       RECAPA DESCRICAO                                       VALOR  "
                                   "OBSERVACAO                      KM-RODAGEM"));
            for (const AnaliseRepair& repair : s.repairs) {
                const data::ReturnRow& r = repair.row;
                // With a ten-character date the row comes to 115 characters, the value of
                // analiseWidth: 73 up to the description, 30 for it and its blanks, and 12 for the
                // kilometres.
                report.line(dayText(r.date) + QLatin1Char(' ') + Ajusta_Texto(r.retreader, 6) +
                            QLatin1Char(' ') + Ajusta_Texto(repair.retreaderName, 40) + QLatin1Char(' ') +
                            Alinha_Valor(12, r.value.toDouble()) + blanks(2) +
                            Ajusta_Texto(r.description, 15) + blanks(15) +
                            Alinha_Milhar1(12, r.km.toDouble()));
            }
        }

        // The summary closes the tyre outside the page count.
        report.write(dashes);
        report.write(QStringLiteral(" "));
        report.write(dashes);
        report.write(QStringLiteral("Valor da Compra     : ") + Alinha_Valor(10, t.price.toDouble()) +
                     QStringLiteral("          Km Total: ") + Alinha_Milhar1(12, t.totalKm.toDouble()));
        report.write(QStringLiteral("Valor das Reformas  : ") + Alinha_Valor(10, s.retreadTotal.toDouble()));
        // costPerKm() divides, so it is called only when hasCostPerKm() allows it; otherwise the
        // line ends after the repairs.
        report.write(QStringLiteral("Valor dos Consertos : ") + Alinha_Valor(10, s.repairTotal.toDouble()) +
                     (s.hasCostPerKm()
                          ? QStringLiteral("        Custo / Km: ") + Alinha_Milhar4(12, s.costPerKm())
                          : QString()));
        report.write(equals);
        if (!t.report.isEmpty()) {
            report.write(QStringLiteral("Laudo: ") + t.report);
            report.write(equals);
        }
        // Every tyre after this one begins on a page of its own.
        report.setLineCount(60);
    }
}

} // namespace reports
