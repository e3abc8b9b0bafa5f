#include "data/LifeLoader.h"

#include "platform/db/Clause.h"
#include "platform/db/Rows.h"
#include "platform/text/DisplayFormat.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace data {

using db::Fixed;

namespace {

QString trimmedAt(const db::Rows& r, int column)
{
    QString keep;
    return r.textView(column, keep).trimmed().toString();
}

// The texts of a column of few values (a movement, a position, a reason), as
// one text each, shared by the rows that have it rather than made again for
// every row: tens of thousands of rows hold them.
class FewTexts
{
public:
    // The column's text trimmed at both ends, or at the end only.
    QString trimmed(const db::Rows& r, int column) { return shared(r.textView(column, m_keep).trimmed()); }
    QString text(const db::Rows& r, int column) { return shared(r.textView(column, m_keep)); }

private:
    QString shared(QStringView text)
    {
        for (const QString& seen : m_seen) {
            if (seen == text)
                return seen;
        }
        QString made = text.toString();
        if (m_seen.size() < kept)
            m_seen.push_back(made);
        else
            m_seen[m_next++ % kept] = made;
        return made;
    }

    static constexpr size_t kept = 16;
    std::vector<QString> m_seen;
    size_t m_next = 0;
    QString m_keep;
};

// The fire number of the rows, in their first column, trimmed. The rows come
// tyre by tyre: the number is made a text of its own only where it changes.
class TyreNumber
{
public:
    // Whether the row's number is not the one of the row before.
    bool read(const db::Rows& r)
    {
        const QStringView number = r.textView(0, m_keep).trimmed();
        if (m_read && number == m_number)
            return false;
        m_number = number.toString();
        m_read = true;
        return true;
    }
    const QString& number() const { return m_number; }

private:
    QString m_number;
    QString m_keep;
    bool m_read = false;
};

QString dayText(const QDate& d)
{
    return text::formatDate(d);
}

// The retread data of counted row c sits in slot c + 1; the km of row c (what
// the tyre ran before that retread) stays in slot c, and slot c + 1 takes the
// current km. The sixth counted row only closes the fifth life. The rows are
// laid out one by one into a table as made, where it stands: `counted` is how
// many were laid out before, and the table is closed after the last one.
void layOutRow(LifeTable& t, int& counted, const ReturnRow& r)
{
    if (counted == lifeSlotCount)
        return;
    const int c = ++counted;
    LifeSlot& life = t.slot(size_t(c));
    life.km = r.km;
    life.finished = QStringLiteral("S");
    if (c < lifeSlotCount) {
        LifeSlot& next = t.slot(size_t(c + 1));
        next.date = dayText(r.date);
        next.document = r.document;
        next.retreader = r.retreader;
        next.value = r.value;
        next.type = r.type;
    }
}

void closeTable(LifeTable& t, int counted, const QString& condition, Fixed km)
{
    if (counted < lifeSlotCount) {
        LifeSlot& current = t.slot(size_t(counted + 1));
        current.km = km;
        if (condition == QLatin1String("3") || condition == QLatin1String("4"))
            current.finished = QStringLiteral("S");
    }
}

template <typename Counts>
void layOut(LifeTable& t, const std::vector<ReturnRow>& rows, const Counts& counts, const QString& condition,
            Fixed km)
{
    t.reserve(rows.size() + 1);
    int c = 0;
    for (const ReturnRow& r : rows) {
        if (c == lifeSlotCount)
            break;
        if (counts(r))
            layOutRow(t, c, r);
    }
    closeTable(t, c, condition, km);
}

struct ReturnTable
{
    const char* table;
    const char* prefix;
    const char* shown; // after date, retreader, km and value: what a sheet shows
    bool retread;      // with a warranty and a note
    const char* accepted;
};
const ReturnTable retreadTable{"PNEMOVRE", "MR", "MR_TIP", true, " AND MR_RECU = 'N'"};
const ReturnTable repairTable{"PNEMOVCO", "MC", "MC_DES", false, ""};

// The columns of a return a read takes besides its date, retreader, km and
// value.
struct ReturnColumns
{
    bool shown = true; // MR_TIP or MC_DES
    bool document = false;
    bool warranty = false; // retreads only
    bool note = false;     // retreads only

    static ReturnColumns of(const ReturnTable& t, LifeLoader::Detail detail)
    {
        if (detail == LifeLoader::Detail::Shown)
            return {};
        return {true, true, t.retread, t.retread};
    }
    // What a lives table is laid out from: a retread's type, every row's
    // document, and a retread's warranty where the mode looks at it.
    static ReturnColumns ofTable(const ReturnTable& t, const QString& mode)
    {
        return {t.retread, true, t.retread && mode != QLatin1String("T"), false};
    }
};

// The fire numbers of a scope on `column`, with its binds.
QString rangeCondition(const LifeScope& scope, const QString& column)
{
    return scopeCondition(scope, column);
}

void bindScope(db::Query& q, const LifeScope& scope)
{
    bindScopeValues(q, scope);
}

// The statement of a read: for one tyre's rows, asked for again and again as
// tyres are typed or audited one by one, kept prepared.
struct ScopeQuery
{
    ScopeQuery(db::Database& db, const LifeScope& scope, const QString& sql)
    {
        if (scope.numbers.empty() && scope.from && scope.to && *scope.from == *scope.to)
            held.emplace(db.held(sql));
        else
            own.emplace(db, sql);
    }
    db::Query& operator*() { return held ? **held : *own; }

    std::optional<db::HeldQuery> held;
    std::optional<db::Query> own;
};


// Every row of the table in the scope, tyre by tyre and by date, with the
// columns asked for (the others are left empty).
// `add` takes the tyre's number, whether it is another than the last row's,
// and the row.
template <typename Add>
void readReturns(db::Database& db, const ReturnTable& t, const LifeScope& scope, const ReturnColumns& columns,
                 const Add& add)
{
    const QString p = QLatin1String(t.prefix);
    QString more;
    int at = 5;
    const auto take = [&](bool taken, const QString& column) {
        if (!taken)
            return -1;
        more += QStringLiteral(", ") + column;
        return at++;
    };
    const int shown = take(columns.shown, QLatin1String(t.shown));
    const int document = take(columns.document, p + QStringLiteral("_DOC"));
    const int warranty = take(t.retread && columns.warranty, QStringLiteral("MR_GAR"));
    const int note = take(t.retread && columns.note, QStringLiteral("MR_MOTI"));
    ScopeQuery statement(db, scope,
                         QStringLiteral("SELECT %1_PNE, %1_DAT, %1_REC, %1_RO, %1_VAL%2 FROM %3 "
                                        "WHERE %1_EMP = :emp%4%5 ORDER BY %1_EMP, %1_PNE, %1_DAT, %1_DOC")
                             .arg(p, more, QLatin1String(t.table), QLatin1String(t.accepted),
                                  rangeCondition(scope, p + QStringLiteral("_PNE"))));
    db::Query& q = *statement;
    bindScope(q, scope);
    // The columns in the order the statement names them.
    db::Rows r(q);
    TyreNumber number;
    FewTexts retreaders, types, warranties;
    while (r.next()) {
        const bool another = number.read(r);
        ReturnRow row;
        row.date = r.date(1);
        row.retreader = retreaders.trimmed(r, 2).left(6);
        row.km = r.fixed(3);
        row.value = r.fixed(4);
        if (shown >= 0) {
            if (t.retread)
                row.type = types.trimmed(r, shown).left(2);
            else
                row.description = trimmedAt(r, shown);
        }
        if (document >= 0)
            row.document = trimmedAt(r, document).left(10);
        if (warranty >= 0)
            row.warranty = warranties.trimmed(r, warranty);
        if (note >= 0)
            row.note = trimmedAt(r, note);
        add(number.number(), another, std::move(row));
    }
}

LifeLoader::RowsByTyre rowsByTyre(db::Database& db, const ReturnTable& t, const LifeScope& scope,
                                  LifeLoader::Detail detail)
{
    LifeLoader::RowsByTyre rows;
    std::vector<ReturnRow>* tyre = nullptr; // valid up to the next tyre's insertion
    readReturns(db, t, scope, ReturnColumns::of(t, detail),
                [&](const QString& number, bool another, ReturnRow&& row) {
        if (another || !tyre)
            tyre = &rows[number];
        tyre->push_back(std::move(row));
    });
    return rows;
}

std::vector<ReturnRow> rowsOf(db::Database& db, const ReturnTable& t, const QString& company,
                              const QString& number)
{
    std::vector<ReturnRow> rows;
    readReturns(db, t, LifeScope::tyre(company, number), ReturnColumns::of(t, LifeLoader::Detail::Whole),
                [&](const QString&, bool, ReturnRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

// `add` as for readReturns.
template <typename Add>
void readSwaps(db::Database& db, const LifeScope& scope, LifeLoader::Detail detail, const Add& add)
{
    const bool whole = detail == LifeLoader::Detail::Whole;
    ScopeQuery statement(db, scope,
                         QStringLiteral("SELECT MT_PNE, MT_DAT, MT_MOV, MT_CAR, MT_POS, MT_INT, MT_TR1, MT_MOT, "
                                        "T_DE%1 FROM PNEMOVTR LEFT JOIN PNETROCA ON T_CO = MT_MOT "
                                        "WHERE MT_EMP = :emp%2 "
                                        "ORDER BY MT_EMP, MT_PNE, MT_INT, MT_DAT, MT_DOC, MT_MOV, MT_CAR, MT_POS")
                             .arg(whole ? QStringLiteral(", MT_DOC, T_CO, MT_EXE") : QString(),
                                  rangeCondition(scope, QStringLiteral("MT_PNE"))));
    db::Query& q = *statement;
    bindScope(q, scope);
    // The columns in the order the statement names them.
    db::Rows r(q);
    TyreNumber number;
    FewTexts movements, vehicles, positions, reasonCodes, reasons, employees;
    while (r.next()) {
        const bool another = number.read(r);
        TyreSwap s;
        s.date = r.date(1);
        s.movement = movements.trimmed(r, 2);
        s.vehicle = vehicles.text(r, 3);
        s.position = positions.text(r, 4);
        s.counter = r.integer(5);
        s.km = r.fixed(6);
        s.reasonCode = reasonCodes.text(r, 7);
        s.reason = reasons.text(r, 8);
        if (whole) {
            s.document = r.text(9);
            s.reasonFound = !r.isNull(10);
            s.employee = employees.text(r, 11);
        }
        add(number.number(), another, std::move(s));
    }
}

} // namespace

const LifeSlot LifeTable::noSlot;

LifeSlot& LifeTable::slot(size_t k)
{
    Q_ASSERT(k >= 1 && k <= size_t(lifeSlotCount));
    if (k <= 1)
        return m_first;
    if (m_later.size() < k - 1)
        m_later.resize(k - 1);
    return m_later[k - 2];
}

void LifeTable::reserve(size_t k)
{
    if (k >= 2)
        m_later.reserve(std::min(k, size_t(lifeSlotCount)) - 1);
}

bool LifeTable::operator==(const LifeTable& other) const
{
    for (size_t k = 1; k < size(); ++k) {
        if (!((*this)[k] == other[k]))
            return false;
    }
    return true;
}

LifeTable layOutLives(const std::vector<ReturnRow>& retreads, const QString& mode, const QString& condition,
                      Fixed km)
{
    LifeTable t;
    layOut(
        t, retreads, [&](const ReturnRow& r) { return retreadOfMode(r, mode); }, condition, km);
    return t;
}

LifeTable layOutRepairs(const std::vector<ReturnRow>& repairs, const QString& condition, Fixed km)
{
    LifeTable t;
    layOut(
        t, repairs, [](const ReturnRow&) { return true; }, condition, km);
    return t;
}

LifeLoader::RowsByTyre LifeLoader::retreads(const LifeScope& scope, Detail detail)
{
    return rowsByTyre(m_db, retreadTable, scope, detail);
}

LifeLoader::RowsByTyre LifeLoader::repairs(const LifeScope& scope, Detail detail)
{
    return rowsByTyre(m_db, repairTable, scope, detail);
}

std::vector<ReturnRow> LifeLoader::retreadsOf(const QString& company, const QString& number)
{
    return rowsOf(m_db, retreadTable, company, number);
}

std::vector<ReturnRow> LifeLoader::repairsOf(const QString& company, const QString& number)
{
    return rowsOf(m_db, repairTable, company, number);
}

LifeLoader::SwapsByTyre LifeLoader::swaps(const LifeScope& scope, Detail detail)
{
    SwapsByTyre swaps;
    std::vector<TyreSwap>* tyre = nullptr; // valid up to the next tyre's insertion
    readSwaps(m_db, scope, detail, [&](const QString& number, bool another, TyreSwap&& s) {
        if (another || !tyre)
            tyre = &swaps[number];
        tyre->push_back(std::move(s));
    });
    return swaps;
}

std::vector<TyreSwap> LifeLoader::swapsOf(const QString& company, const QString& number)
{
    std::vector<TyreSwap> swaps;
    readSwaps(m_db, LifeScope::tyre(company, number), Detail::Whole,
              [&](const QString&, bool, TyreSwap&& s) { swaps.push_back(std::move(s)); });
    return swaps;
}

std::vector<TyreLife> LifeLoader::load(const LifeScope& scope, const QString& mode)
{
    // The tyres are read first; then their retreads and repairs, which come
    // tyre by tyre, are laid out into their tables as they are read, none of
    // them kept. The tyres are made where they are to stay once all are
    // read: moving them as the list grew cost more than reading them.
    struct Tyre
    {
        QString number;
        QString condition;
        Fixed lifeKm;
    };
    std::vector<Tyre> read;
    {
        db::Query q(m_db, QStringLiteral("SELECT P_NF, P_CO, P_RO FROM PNEPNEU WHERE P_EM = :emp%1 ORDER BY P_NF")
                              .arg(rangeCondition(scope, QStringLiteral("P_NF"))));
        bindScope(q, scope);
        db::Rows r(q);
        FewTexts conditions;
        while (r.next())
            read.push_back({trimmedAt(r, 0), conditions.trimmed(r, 1), r.fixed(2)});
    }
    std::vector<TyreLife> tyres(read.size());
    for (size_t i = 0; i < read.size(); ++i) {
        tyres[i].number = std::move(read[i].number);
        tyres[i].condition = std::move(read[i].condition);
        tyres[i].lifeKm = read[i].lifeKm;
    }
    read = {};
    // The first tyre of each trimmed number, and from each tyre the next one
    // of its number, if any: every one of them takes the number's rows.
    constexpr size_t none = size_t(-1);
    QHash<QString, size_t> places;
    places.reserve(qsizetype(tyres.size()));
    std::vector<size_t> sameNumber(tyres.size(), none);
    for (size_t i = 0; i < tyres.size(); ++i) {
        const auto place = places.constFind(tyres[i].number);
        if (place == places.constEnd()) {
            places.insert(tyres[i].number, i);
            continue;
        }
        size_t last = *place;
        while (sameNumber[last] != none)
            last = sameNumber[last];
        sameNumber[last] = i;
    }
    std::vector<int> counted(tyres.size());
    const auto layOutRows = [&](const ReturnTable& table, LifeTable TyreLife::*tables, const auto& counts) {
        std::fill(counted.begin(), counted.end(), 0);
        size_t tyre = none;
        readReturns(m_db, table, scope, ReturnColumns::ofTable(table, mode),
                    [&](const QString& number, bool another, ReturnRow&& row) {
                        if (another) {
                            const auto place = places.constFind(number);
                            tyre = place == places.constEnd() ? none : *place;
                        }
                        if (tyre == none || !counts(row))
                            return;
                        for (size_t t = tyre; t != none; t = sameNumber[t])
                            layOutRow(tyres[t].*tables, counted[t], row);
                    });
        for (size_t i = 0; i < tyres.size(); ++i)
            closeTable(tyres[i].*tables, counted[i], tyres[i].condition, tyres[i].lifeKm);
    };
    layOutRows(retreadTable, &TyreLife::lives, [&](const ReturnRow& r) { return retreadOfMode(r, mode); });
    layOutRows(repairTable, &TyreLife::repairs, [](const ReturnRow&) { return true; });
    return tyres;
}

LifeLoader::FirstReturnsByTyre LifeLoader::firstReturnsOfEveryCompany(const LifeScope& scope, int count)
{
    // Numbered per fire number over every company; the company and the key
    // break ties of one date, so both servers keep the same rows.
    db::Query q(m_db, QStringLiteral("SELECT MR_PNE, MR_DAT, MR_DOC, MR_REC, MR_RO, MR_VAL, MR_TIP, MR_GAR, "
                                     "TOTAL FROM (SELECT R.MR_PNE, R.MR_DAT, R.MR_DOC, R.MR_REC, R.MR_RO, "
                                     "R.MR_VAL, R.MR_TIP, R.MR_GAR, R.MR_EMP, "
                                     "ROW_NUMBER() OVER (PARTITION BY R.MR_PNE ORDER BY R.MR_DAT, R.MR_EMP, "
                                     "R.MR_DOC) AS ORDEM, COUNT(*) OVER (PARTITION BY R.MR_PNE) AS TOTAL "
                                     "FROM PNEMOVRE R JOIN PNEPNEU P ON P.P_NF = R.MR_PNE "
                                     "WHERE P.P_EM = :emp%1) U WHERE ORDEM <= :rows ORDER BY MR_PNE, ORDEM")
                          .arg(rangeCondition(scope, QStringLiteral("P.P_NF"))));
    bindScope(q, scope);
    q.bind(QStringLiteral("rows"), count);
    FirstReturnsByTyre returns;
    db::Rows r(q);
    TyreNumber number;
    FewTexts retreaders, types, warranties;
    FirstReturns* tyre = nullptr; // valid up to the next tyre's insertion
    while (r.next()) {
        const bool another = number.read(r);
        ReturnRow row;
        row.date = r.date(1);
        row.document = trimmedAt(r, 2).left(10);
        row.retreader = retreaders.trimmed(r, 3).left(6);
        row.km = r.fixed(4);
        row.value = r.fixed(5);
        row.type = types.trimmed(r, 6).left(2);
        row.warranty = warranties.trimmed(r, 7);
        if (another || !tyre)
            tyre = &returns[number.number()];
        tyre->total = r.integer(8);
        tyre->rows.push_back(std::move(row));
    }
    return returns;
}

bool retreadOfMode(const ReturnRow& row, const QString& mode)
{
    if (mode == QLatin1String("T"))
        return true;
    if (mode == QLatin1String("G") || mode == QLatin1String("S"))
        return row.warranty == mode;
    return row.warranty == QLatin1String("N");
}

QString scopeCondition(const LifeScope& scope, const QString& column)
{
    QString sql =
        db::codeRangeClause(scope.from, scope.to, column, QStringLiteral("from"), QStringLiteral("to")).sql;
    if (!scope.numbers.empty()) {
        QStringList names;
        for (size_t i = 0; i < scope.numbers.size(); ++i)
            names << QStringLiteral(":n%1").arg(i);
        sql += QStringLiteral(" AND %1 IN (%2)").arg(column, names.join(QStringLiteral(", ")));
    }
    return sql;
}

void bindScopeValues(db::Query& q, const LifeScope& scope)
{
    q.bind(QStringLiteral("emp"), scope.company);
    db::codeRangeClause(scope.from, scope.to, QString(), QStringLiteral("from"), QStringLiteral("to"))
        .bindTo(q);
    for (size_t i = 0; i < scope.numbers.size(); ++i)
        q.bind(QStringLiteral("n%1").arg(i), scope.numbers[i]);
}

} // namespace data
