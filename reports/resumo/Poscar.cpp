/*
 * Selects the tyres in the checked conditions for two outputs and writes the text one, six tyres
 * to a line. The page layout's statement filters by condition only, leaving the rest to
 * positionRowAccepted. The text statement also takes the company, sub-condition and fire-number
 * tests, so writePositionText checks just the periods on each row. Condition codes are the digits
 * 0 to 4, which index both the word tables and the filter's checkboxes.
 */
#include "reports/resumo/Poscar.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/bands/RowSource.h"
#include "platform/db/Rows.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"

#include <array>

namespace reports {

namespace {

// Indexed by the condition code, like titleWords below: code 3 gives "Sucata:" here and
// "SUCATEADOS " there. The entries must keep the order of the codes.
const char* const footerWords[conditionCount] = {
    "Estoque:", "Rodando:", "Reformador:", "Sucata:", "Vendido:"};
const char* const titleWords[conditionCount] = {"ESTOQUE ", "RODANDO ", "REFORMANDO ", "SUCATEADOS ",
                                                "VENDIDOS "};

// The index of a one-digit condition code, or -1 for other text. The size test is needed because
// indexOf also finds an empty string, at 0, and a run such as "12", at 1.
int conditionAt(const QString& condition)
{
    const int at = QStringLiteral("01234").indexOf(condition);
    return condition.size() == 1 ? at : -1;
}

const QString positionColumns =
    QStringLiteral("P_EM, ") + tyreFilterColumns + QStringLiteral(", P_KM, P_RO, P_PO");

// The text line's entries, six a line, each written where it stands in one
// buffer; a slot left empty on the last line is blanks.
class SlotsLine
{
public:
    // Six slots with their gaps take 6 * 20 + 5 * 2 = 130 characters with vehicles and 6 * 18 + 5
    // * 5 = 133 without, so 160 spares the buffer from growing.
    explicit SlotsLine(bool vehicles) : m_vehicles(vehicles) { m_line.reserve(160); }
    bool full() const { return m_slots == positionSlots; }
    void add(QStringView number, db::Fixed km, QStringView vehicle, QStringView position)
    {
        // The caller must check full() first: nothing here stops a seventh slot.
        separate();
        text::appendFitted(m_line, number, 7);
        m_line += u' ';
        if (m_vehicles) {
            text::appendFitted(m_line, vehicle, 8);
            m_line += u' ';
            text::appendFitted(m_line, position, 3);
        } else {
            text::appendNumber(m_line, km.toDouble(), 1, true, 10);
        }
    }
    // The whole line, its empty slots blank, ready for the next entries.
    const QString& take()
    {
        // With two tyres on the line, four blank slots are added; with none, separate() first
        // clears the old text and the line is all blanks. The text itself stays in the buffer
        // until the next add(), so the returned reference must be used before then.
        while (m_slots < positionSlots) {
            separate();
            m_line.resize(m_line.size() + (m_vehicles ? 7 + 1 + 8 + 1 + 3 : 7 + 1 + 10), u' ');
        }
        m_slots = 0;
        return m_line;
    }

private:
    void separate()
    {
        // The first slot wipes the line already taken; the later ones only put the gap before
        // themselves.
        if (m_slots == 0)
            m_line.resize(0);
        else
            m_line.resize(m_line.size() + (m_vehicles ? 2 : 5), u' ');
        ++m_slots;
    }

    bool m_vehicles;
    QString m_line;
    int m_slots = 0;
};

} // namespace

bool PoscarParameters::anyCondition() const
{
    for (bool checked : filters.conditions) {
        if (checked)
            return true;
    }
    return false;
}

QString positionFooterWord(const QString& condition)
{
    const int at = conditionAt(condition);
    return at < 0 ? QString() : QString::fromUtf8(footerWords[at]);
}

QString positionTitleWord(const QString& condition)
{
    const int at = conditionAt(condition);
    return at < 0 ? QString() : QLatin1String(titleWords[at]);
}

std::unique_ptr<db::Query> positionLayoutStatement(db::Database& db, const PoscarParameters& parameters)
{
    QStringList codes;
    for (int i = 0; i < conditionCount; ++i) {
        if (parameters.filters.conditions[size_t(i)])
            codes << QStringLiteral(":cond%1").arg(i);
    }
    // With nothing checked, IN (NULL) keeps the statement valid and matches no tyre, where an
    // empty list would be a syntax error.
    if (codes.isEmpty())
        codes << QStringLiteral("NULL");
    auto query = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT %1 FROM PNEPNEU WHERE P_CO IN (%2) ORDER BY P_CO, P_NF")
                .arg(positionColumns, codes.join(QStringLiteral(", "))));
    // The same test as in the loop above, so that exactly the placeholders written are bound:
    // conditions 0 and 3 give IN (:cond0, :cond3), bound to "0" and "3".
    for (int i = 0; i < conditionCount; ++i) {
        if (parameters.filters.conditions[size_t(i)])
            query->bind(QStringLiteral("cond%1").arg(i), QString::number(i));
    }
    return query;
}

bool positionRowAccepted(const PoscarParameters& parameters, const bands::Row& row)
{
    // Only the four fields set here are available to the tests below; a test that needs another
    // must have it copied from the row first.
    TyreFilterRow tyre;
    tyre.number = row.text(QStringLiteral("P_NF"));
    tyre.condition = row.text(QStringLiteral("P_CO"));
    tyre.subCondition = row.text(QStringLiteral("P_C2"));
    tyre.endDate = row.date(QStringLiteral("P_DF"));
    const TyreFilterValues& f = parameters.filters;
    return f.subConditionAccepts(tyre) && f.periodsAccept(tyre) && f.number.contains(tyre.number);
}

std::unique_ptr<db::Query> positionTextStatement(db::Database& db, const PoscarParameters& parameters)
{
    const TyreFilterValues& f = parameters.filters;
    Clause where;
    where.append(f.conditionClause());
    where.append(f.subConditionClause());
    where.append(f.rangeClause(TyreRange::FireNumber));
    // The clauses follow :emp with nothing between, so each must bring its own leading AND.
    // Passing both texts to one arg() call keeps a percent sign in a clause from being taken for a
    // placeholder.
    auto query = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT %1 FROM PNEPNEU WHERE P_EM = :emp%2 ORDER BY P_EM, P_CO, P_NF")
                .arg(positionColumns, where.sql));
    query->bind(QStringLiteral("emp"), parameters.company);
    where.bindTo(*query);
    return query;
}

void writePositionText(TextReport& report, db::Database& db, const PoscarParameters& parameters)
{
    const TyreFilterValues& f = parameters.filters;
    const std::unique_ptr<db::Query> statement = positionTextStatement(db, parameters);
    // rows reads through the statement, which therefore has to outlive it.
    db::Rows rows(*statement);
    const int lifeKm = rows.at(QStringLiteral("P_RO"));
    const int position = rows.at(QStringLiteral("P_PO"));

    // All five words together take 47 characters, within the 60 allowed in the title.
    QString words;
    for (int i = 0; i < conditionCount; ++i) {
        if (f.conditions[size_t(i)])
            words += QLatin1String(titleWords[i]);
    }
    // The vehicle and position follow the "Carro" box, whatever the page
    // layout would show.
    const bool vehicles = f.conditions[1];
    report.setHeader(
        QStringLiteral("POSICAO DO CADASTRO ") + Ajusta_Texto(words, 60),
        {vehicles ? QStringLiteral("NUMERO CARRO    POS  NUMERO CARRO    POS  NUMERO CARRO    POS  "
                                   "NUMERO CARRO    POS  NUMERO CARRO    POS  NUMERO CARRO    POS")
                  : QStringLiteral("NUMERO    RODAGEM     NUMERO    RODAGEM     NUMERO    RODAGEM     "
                                   "NUMERO    RODAGEM     NUMERO    RODAGEM     NUMERO    RODAGEM")});
    report.beginPage();

    const TyreFilterColumns filter(rows);
    SlotsLine line(vehicles);
    TyreFilterRow tyre;
    QString keep;
    int count = 0;
    while (rows.next()) {
        filter.read(rows.row(), tyre);
        if (!f.periodsAccept(tyre))
            continue;
        report.pageTest();
        // A full line is written only when a further tyre arrives, so the last one is left for
        // after the loop. Twelve tyres give one line here, at the seventh, and one below.
        if (line.full()) {
            report.write(line.take());
            report.setLineCount(report.lineCount() + 1);
        }
        line.add(tyre.number, rows.fixed(lifeKm), tyre.vehicle, rows.textView(position, keep));
        ++count;
    }
    // Without an accepted tyre this writes a blank line, and the total reads 0.
    report.write(line.take());
    report.write(QStringLiteral(" "));
    report.write(QStringLiteral("TOTAL DE PNEUS: ") + QString::number(count));
}

} // namespace reports
