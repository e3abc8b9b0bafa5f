#include "reports/trocas/Trocas.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"
#include "platform/db/Rows.h"
#include "reports/trocas/TrocaSelection.h"

#include <optional>

namespace reports {

namespace {

// A code of up to seven characters of one byte each packed in one number
// with its length, to look it up without making a text of it for each row.
std::optional<quint64> packedCode(QStringView code)
{
    if (code.size() > 7)
        return std::nullopt;
    quint64 key = quint64(code.size());
    for (const QChar c : code) {
        if (c.unicode() > 0xff)
            return std::nullopt;
        key = (key << 8) | c.unicode();
    }
    return key;
}

const QString kmColumns =
    QStringLiteral("SUM(M.MT_KM1) AS KM, SUM(M.MT_RO1) AS RODAGEM, SUM(M.MT_TR1) AS TROCA");

} // namespace

QString trocaOrderBy(TrocaOrder order)
{
    switch (order) {
    case TrocaOrder::Tyre:
        return QStringLiteral("M.MT_EMP, M.MT_PNE, M.MT_INT, M.MT_DAT, M.MT_DOC, M.MT_MOV");
    case TrocaOrder::Vehicle:
        return QStringLiteral("M.MT_EMP, M.MT_CAR, M.MT_DAT, M.MT_DOC, M.MT_INT, M.MT_PNE, M.MT_MOV");
    case TrocaOrder::Reason:
        return QStringLiteral("M.MT_EMP, M.MT_MOT, M.MT_DAT, M.MT_DOC, M.MT_INT, M.MT_PNE, M.MT_MOV");
    case TrocaOrder::Date:
        break;
    }
    return QStringLiteral("M.MT_EMP, M.MT_DAT, M.MT_DOC, M.MT_INT, M.MT_PNE, M.MT_MOV");
}

namespace {

const char* const rowColumns[] = {"MT_DAT", "MT_DOC", "MT_MOV", "MT_PNE", "MT_CAR",
                                  "MT_POS", "MT_MOT", "MT_KM1", "MT_RO1", "MT_TR1"};

// The place of a column among the statement's, by its name in any case; -1
// when it has none of that name.
int placeOf(const QStringList& columns, const char* name)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TrocaReader::TrocaReader(const QStringList& columns)
{
    for (const char* name : rowColumns)
        m_columns.push_back(placeOf(columns, name));
}

TrocaRow TrocaReader::row(const bands::Row& source)
{
    const auto text = [&](int i, int keep) { return source.textView(m_columns[size_t(i)], m_keep[keep]); };
    const auto fixed = [&](int i) { return source.fixed(m_columns[size_t(i)]); };
    TrocaRow row;
    row.date = source.date(m_columns[0]);
    row.document = text(1, 0);
    row.movement = text(2, 1);
    row.tyre = text(3, 2);
    row.vehicle = text(4, 3);
    row.position = text(5, 4);
    row.reason = text(6, 5);
    row.totalKm = fixed(7);
    row.lifeKm = fixed(8);
    row.swapKm = fixed(9);
    return row;
}

std::unique_ptr<db::Query> trocaDetailQuery(db::Database& db, const TrocaParameters& p, TrocaMode mode)
{
    const bool layout = mode == TrocaMode::PageLayout;
    const Clause from = TrocaSelection(p).detail(mode);
    const QString columns =
        QStringLiteral("M.MT_DAT, M.MT_DOC, M.MT_MOV, M.MT_PNE, M.MT_CAR, M.MT_POS, M.MT_MOT, ") +
        (layout ? QStringLiteral("T.T_DE, ") : QString()) + QStringLiteral("M.MT_KM1, M.MT_RO1, M.MT_TR1") +
        (layout ? QStringLiteral(", B.M_FA") : QString());
    QString sql;
    if (!layout && p.routes) {
        // The route records of the movement's vehicle and day: the movement
        // is numbered in its order first, so that its records stay together.
        sql = QStringLiteral("SELECT D.*, R.T_LIN, R.T_MOT, R.T_HIN, R.T_HFI, "
                             "CASE WHEN R.T_CAR IS NULL THEN 0 ELSE 1 END AS TEM_GUIA "
                             "FROM (SELECT %1, ROW_NUMBER() OVER (ORDER BY %2) AS SEQ%3) D "
                             "LEFT JOIN RECTROCA R ON R.T_CAR = D.MT_CAR AND R.T_DAT = D.MT_DAT "
                             "ORDER BY D.SEQ, COALESCE(R.T_HIN, ''), COALESCE(R.T_LIN, ''), "
                             "COALESCE(R.T_MOT, ''), COALESCE(R.T_HFI, '')")
                  .arg(columns, trocaOrderBy(p.order), from.sql);
    } else {
        sql = QStringLiteral("SELECT %1%2 ORDER BY %3").arg(columns, from.sql, trocaOrderBy(p.order));
    }
    auto q = std::make_unique<db::Query>(db, sql);
    from.bindTo(*q);
    // Every order ends on what tells two movements apart, so the server may
    // hand over the first rows from the statement cut to them while it sorts
    // the rest; the route records' numbering in an order may not be cut.
    q->setFirstRowsFirst(layout || !p.routes);
    return q;
}

std::unique_ptr<db::Query> trocaSummaryQuery(db::Database& db, const TrocaParameters& p)
{
    const Clause from = TrocaSelection(p).removals(TrocaMode::PageLayout);
    const QString sql =
        QStringLiteral("SELECT M.MT_EMP, M.MT_MOT, T.T_DE, COUNT(*) AS QUANT, %1%2 "
                       "GROUP BY M.MT_EMP, M.MT_MOT, T.T_DE ORDER BY M.MT_EMP, M.MT_MOT, T.T_DE")
            .arg(kmColumns, from.sql);
    auto q = std::make_unique<db::Query>(db, sql);
    from.bindTo(*q);
    return q;
}

namespace {

// "dd/mm/yyyy", ten blanks for no date.
void appendDate(QString& line, const QDate& date)
{
    if (date.isValid())
        text::appendDate(line, date);
    else
        line.resize(line.size() + 10, u' ');
}

// A kilometre figure as Alinha_Milhar1 writes it (one decimal, thousands
// grouped, right-aligned in 12).
void appendKm(QString& line, db::Fixed km)
{
    text::appendNumber(line, km, 1, true, 12);
}

} // namespace

// Built in one buffer: the text file writes a million of these lines.
QString trocaTextLine(const TrocaRow& row)
{
    const QLatin1String gap("  ");
    QString line;
    line.reserve(trocaWidth + 8);
    const auto field = [&](QStringView text, int width) {
        text::appendFitted(line, text, width);
        line += gap;
    };
    appendDate(line, row.date);
    line += gap;
    field(row.document, 10);
    field(row.movement, 3);
    field(row.tyre, 7);
    field(row.vehicle, 8);
    field(row.position, 3);
    if (row.removal()) {
        field(row.reason, 3);
        field(row.description, 30);
    } else {
        line.resize(line.size() + 37, u' ');
    }
    for (const db::Fixed km : {row.totalKm, row.lifeKm}) {
        if (km > db::Fixed()) {
            appendKm(line, km);
            line += gap;
        } else {
            line.resize(line.size() + 14, u' ');
        }
    }
    if (row.swapKm > db::Fixed())
        appendKm(line, row.swapKm);
    line.truncate(131);
    return line;
}

QString trocaRouteLine(const QStringList& records)
{
    return (QStringLiteral("LINHA/MOTORI/HORA: ") + records.join(QString())).left(131);
}

QString trocaSummaryTextLine(const QString& code, const QString& description, const TrocaSummaryLine& s,
                             bool total)
{
    const auto average = [&s](double sum) { return sum > 0 ? sum / s.count : 0.0; };
    QString line =
        total ? Ajusta_Texto(QStringLiteral("TOTAL"), 35)
              : Ajusta_Texto(code, 3) + QLatin1Char(' ') + Ajusta_Texto(description, 30) + QLatin1Char(' ');
    for (const double sum : {s.totalKm, s.lifeKm, s.swapKm})
        line += Alinha_Milhar1(13, sum) + QLatin1Char(' ');
    return line + Alinha_Milhar(6, s.count) + QStringLiteral("   ") + Alinha_Milhar1(13, average(s.totalKm)) +
           QStringLiteral("  ") + Alinha_Milhar1(13, average(s.lifeKm)) + QStringLiteral("  ") +
           Alinha_Milhar1(13, average(s.swapKm));
}

namespace {

const QString movementTitle = QStringLiteral("MOVIMENTACAO DE TROCA DE PNEUS");
const QString movementColumns =
    QStringLiteral("DATA        DOCUMENTO   MOV  PNEU    VEICULO   POS  MOT  DESCRICAO                   "
                   "        KM TOTAL       RODAGEM      KM/TROCA");
const QString summaryTitle = QStringLiteral("RESUMO DA MOVIMENTACAO DE TROCA DE PNEUS");
const QString summaryColumns =
    QStringLiteral("COD MOTIVO DE TROCA                     KM TOTAL       RODAGEM      KM/TROCA  QUANT   "
                   "     MEDIA/KM      MEDIA/ROD      MEDIA/TRO");

// A registered reason and the removals of the selection for it.
struct Reason
{
    QString code;
    QString description;
    int count = 0;
    db::Fixed totalKm;
    db::Fixed lifeKm;
    db::Fixed swapKm;
};

// A value for each code, a code found by its packed number where it packs
// and by its text otherwise.
template <typename T> class CodeMap
{
public:
    void insert(QStringView code, T value)
    {
        if (const auto key = packedCode(code))
            m_short.insert(*key, std::move(value));
        else
            m_long.insert(code.toString(), std::move(value));
    }
    const T* find(QStringView code) const
    {
        if (const auto key = packedCode(code)) {
            const auto it = m_short.constFind(*key);
            return it == m_short.constEnd() ? nullptr : &*it;
        }
        const auto it = m_long.constFind(code.toString());
        return it == m_long.constEnd() ? nullptr : &*it;
    }

private:
    QHash<quint64, T> m_short;
    QHash<QString, T> m_long;
};

// The reason register in code order, and each code's place in it.
struct Reasons
{
    std::vector<Reason> list;
    CodeMap<size_t> places;

    explicit Reasons(db::Database& db)
    {
        db::Query q(db, TrocaSelection::reasonsSql());
        q.exec();
        while (q.next()) {
            Reason r;
            r.code = db::withoutPadding(q.text(QStringLiteral("T_CO")));
            r.description = db::withoutPadding(q.text(QStringLiteral("T_DE")));
            places.insert(r.code, list.size());
            list.push_back(std::move(r));
        }
    }
    Reason* find(QStringView code)
    {
        const size_t* place = places.find(code);
        return place ? &list[*place] : nullptr;
    }
};

// The registered tyres of the selection, each with how it stands for the
// company: a movement looks its tyre up here instead of in the register's
// table.
class RegisteredTyres
{
public:
    using Owner = TrocaSelection::Owner;

    RegisteredTyres(db::Database& db, const TrocaSelection& selection)
    {
        db::Rows rows(selection.registeredTyresQuery(db), db::Rows::Reading::Ahead);
        QString keepNumber;
        QString keepOwner;
        while (rows.next()) {
            const db::Row& row = rows.row();
            const QStringView number = row.textView(0, keepNumber);
            m_owners.insert(number, selection.owner(row.textView(1, keepOwner)));
        }
    }

    Owner find(QStringView number) const
    {
        const Owner* owner = m_owners.find(number);
        return owner ? *owner : Owner::None;
    }

private:
    CodeMap<Owner> m_owners;
};

// The movement pages, and the removals summed for the summary. With the
// route records each movement is followed by the line of its records and a
// rule, counted without a page test. The rows are read ahead on a second
// connection where the database has one.
void writeMovements(TextReport& report, db::Database& db, const TrocaParameters& parameters, Reasons& reasons)
{
    const TrocaSelection selection(parameters);
    const RegisteredTyres tyres(db, selection);
    db::Rows rows(trocaDetailQuery(db, parameters, TrocaMode::Text), db::Rows::Reading::Ahead);
    const QStringList columns = rows.columns();
    const auto place = [&](const char* name) { return placeOf(columns, name); };
    TrocaReader reader(columns);
    const int seqColumn = parameters.routes ? place("SEQ") : -1;
    const int routeColumn = parameters.routes ? place("TEM_GUIA") : -1;
    const int lineColumn = parameters.routes ? place("T_LIN") : -1;
    const int driverColumn = parameters.routes ? place("T_MOT") : -1;
    const int startColumn = parameters.routes ? place("T_HIN") : -1;
    const int endColumn = parameters.routes ? place("T_HFI") : -1;
    const QString rule(trocaWidth, u'-');
    bool open = false;
    bool started = false;
    bool listed = false; // the current movement is on the pages
    qint64 seq = 0;
    QStringList records;
    const auto closeMovement = [&] {
        if (!open)
            return;
        report.write(trocaRouteLine(records));
        report.write(rule);
        report.setLineCount(report.lineCount() + 2);
        records.clear();
        open = false;
    };
    while (rows.next()) {
        const db::Row& source = rows.row();
        // With the route records a movement comes once per record.
        bool first = true;
        if (parameters.routes) {
            const qint64 current = source.value(seqColumn).toLongLong();
            first = !started || current != seq;
            started = true;
            seq = current;
            if (first)
                closeMovement();
        }
        if (first) {
            TrocaRow row = reader.row(source);
            const TrocaSelection::Owner owner = tyres.find(row.tyre);
            Reason* reason = owner == TrocaSelection::Owner::None ? nullptr : reasons.find(row.reason);
            listed = false;
            if (!TrocaSelection::summed(owner, reason))
                continue;
            listed = selection.listed(row.movement, owner, TrocaMode::Text);
            if (row.removal()) {
                ++reason->count;
                reason->totalKm += row.totalKm;
                reason->lifeKm += row.lifeKm;
                reason->swapKm += row.swapKm;
            }
            if (!listed)
                continue;
            row.description = reason->description;
            report.line(trocaTextLine(row));
        }
        if (!parameters.routes || !listed)
            continue;
        open = true;
        if (db::integerOf(source.value(routeColumn)) == 1)
            records << source.text(lineColumn) + QLatin1Char(' ') + Ajusta_Texto(source.text(driverColumn), 6) +
                           QLatin1Char(' ') + Ajusta_Texto(source.text(startColumn), 5) + QLatin1Char(' ') +
                           Ajusta_Texto(source.text(endColumn), 5) + QStringLiteral(" - ");
    }
    closeMovement();
}

// Without the movement pages the server sums the removals per reason, and
// the movements are not read.
void sumRemovals(db::Database& db, const TrocaParameters& p, Reasons& reasons)
{
    const Clause from = TrocaSelection(p).removals(TrocaMode::Text);
    db::Query q(db, QStringLiteral("SELECT M.MT_MOT, COUNT(*) AS QUANT, %1%2 GROUP BY M.MT_MOT")
                        .arg(kmColumns, from.sql));
    from.bindTo(q);
    q.exec();
    while (q.next()) {
        Reason* reason = reasons.find(db::withoutPadding(q.text(QStringLiteral("MT_MOT"))));
        if (!reason)
            continue;
        reason->count += q.integer(QStringLiteral("QUANT"));
        reason->totalKm += q.fixed(QStringLiteral("KM"));
        reason->lifeKm += q.fixed(QStringLiteral("RODAGEM"));
        reason->swapKm += q.fixed(QStringLiteral("TROCA"));
    }
}

// The summary per reason, from the page after the last one written: every
// registered reason takes the page test, and one whose three sums are zero
// is left out, its count with it.
void writeSummary(TextReport& report, const Reasons& reasons)
{
    report.setHeader(summaryTitle, {summaryColumns});
    report.setLineCount(70);
    TrocaSummaryLine total;
    for (const Reason& reason : reasons.list) {
        report.pageTest();
        TrocaSummaryLine line;
        line.count = reason.count;
        line.totalKm = reason.totalKm.toDouble();
        line.lifeKm = reason.lifeKm.toDouble();
        line.swapKm = reason.swapKm.toDouble();
        if (line.totalKm == 0 && line.lifeKm == 0 && line.swapKm == 0)
            continue;
        report.line(trocaSummaryTextLine(reason.code, reason.description, line));
        total.count += line.count;
        total.totalKm += line.totalKm;
        total.lifeKm += line.lifeKm;
        total.swapKm += line.swapKm;
    }
    report.write(QString(trocaWidth, u'-'));
    report.write(trocaSummaryTextLine({}, {}, total, true));
}

} // namespace

void writeTrocaText(TextReport& report, db::Database& db, const TrocaParameters& parameters)
{
    Reasons reasons(db);
    if (parameters.summaryOnly) {
        sumRemovals(db, parameters, reasons);
    } else {
        report.setHeader(movementTitle, {movementColumns});
        report.beginPage();
        writeMovements(report, db, parameters, reasons);
    }
    writeSummary(report, reasons);
}

} // namespace reports
