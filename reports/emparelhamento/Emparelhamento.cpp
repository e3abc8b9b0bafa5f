/*
 * Rebuilds a company's rows in the work table PNETEMPO, which groups mounted tyres by lives
 * finished and by a chosen class so that tyres of similar groove depth stand together. The run
 * selects the tyres with their last reading, counts their finished lives from the retreads,
 * averages the three depths and writes the result in batches. It then reads the rows back joined
 * to the registers and in report order. Deleting, writing and reading back share one transaction,
 * behind a named lock where the database has one. The title, life caption and average are free
 * functions beside it.
 */
#include "reports/emparelhamento/Emparelhamento.h"

#include "data/LifeLoader.h"
#include "platform/db/Rows.h"

#include <QStringList>

#include <array>
#include <iterator>

namespace reports {

namespace {

// Where a classification is read: the tyre's column that holds the class, and
// the register that describes it (one or two columns, " - " between them).
struct EmparelhamentoClass
{
    const char* tyreColumn; // of PNEPNEU
    const char* table;
    const char* code;
    const char* description;
    const char* second; // nullptr: the description alone
    const char* title;
};
const EmparelhamentoClass& classOf(Classificacao classificacao)
{
    // Indexed by the value of the enum, so the entries must keep its order, and a new
    // classification needs its entry here; the index is not checked.
    static const EmparelhamentoClass classes[] = {
        {"P_MA", "PNEMARCA", "M_CO", "M_FA", nullptr, "Marca"},
        {"P_MED", "PNEMEDID", "ME_COD", "ME_DES", nullptr, "Medida"},
        {"P_MOD", "PNEMODEL", "MO_COD", "MO_DES", "MO_CLO", "Modelo"},
        {"P_TI", "PNETIPO", "D_CO", "D_DE", "D_BO", "Tipo/Desenho"},
    };
    return classes[int(classificacao)];
}

// A mounted tyre as the rebuild selects it, with its last reading.
struct SelectedTyre
{
    // Trimmed when read, since run() looks up the tyre's retreads by this value.
    QString number;
    QString condition;
    db::Fixed lifeKm;
    QString vehicle;
    QString position;
    QString classKey;
    QDate readingDate; // invalid without a reading
    db::Fixed inner;
    db::Fixed centre;
    db::Fixed outer;
};

// The mounted tyres of every company in the ranges, each with the last
// reading the company took of it: the latest date, and on one date the last
// vehicle, as the readings' key orders them.
std::vector<SelectedTyre> selectTyres(db::Database& db, const EmparelhamentoParameters& p)
{
    const EmparelhamentoClass& c = classOf(p.classificacao);
    // The class column comes from the fixed table above and goes into the text as a name, because
    // a column cannot be a bound value.
    const QString classColumn = QStringLiteral("P.") + QLatin1String(c.tyreColumn);
    // The ranges contribute text now and their values later through bindTo, once the query exists.
    // The company is tested in the join and not in the WHERE: there it would drop the tyres
    // without a reading, which the left join keeps. Asking for tyres with a reading is a test of
    // S_PNE for null, made outside the numbering.
    Clause where = codeRangeClause(p.number, "P.P_NF", "pneu");
    where.append(codeRangeClause(p.classRange, classColumn, "classe"));
    // Numbered within each tyre over its readings joined by the readings' own
    // index; a tyre without any keeps one row, of nulls.
    db::Query q(db,
                QStringLiteral("SELECT P_NF, P_CO, P_RO, P_CA, P_PO, CLASSE, S_DAT, S_SUL_I, S_SUL_C, "
                               "S_SUL_E FROM (SELECT P.P_NF, P.P_CO, P.P_RO, P.P_CA, P.P_PO, %1 AS CLASSE, "
                               "S.S_DAT, S.S_SUL_I, S.S_SUL_C, S.S_SUL_E, S.S_PNE, ROW_NUMBER() OVER "
                               "(PARTITION BY P.P_NF ORDER BY S.S_DAT DESC, S.S_CAR DESC) AS ORDEM "
                               "FROM PNEPNEU P LEFT JOIN PNESULCO S ON S.S_EMP = :emp AND S.S_PNE = P.P_NF "
                               "WHERE P.P_CO = :montado%2) U WHERE ORDEM = 1%3 ORDER BY P_NF")
                    .arg(classColumn, where.sql,
                         p.readingOnly ? QStringLiteral(" AND S_PNE IS NOT NULL") : QString()));
    // The company limits the readings, not the tyres; the tyres are limited by condition 1,
    // mounted, and by the ranges.
    q.bind(QStringLiteral("emp"), p.company).bind(QStringLiteral("montado"), QStringLiteral("1"));
    where.bindTo(q);
    std::vector<SelectedTyre> tyres;
    db::Rows r(q);
    while (r.next()) {
        SelectedTyre t;
        t.number = r.text(0).trimmed();
        t.condition = r.text(1).trimmed();
        t.lifeKm = r.fixed(2);
        t.vehicle = r.text(3);
        t.position = r.text(4);
        // Cut to three characters, and in that form written to T_MOD, which the read-back compares
        // with the register's code.
        t.classKey = r.text(5).trimmed().left(3);
        t.readingDate = r.date(6);
        t.inner = r.fixed(7);
        t.centre = r.fixed(8);
        t.outer = r.fixed(9);
        tyres.push_back(std::move(t));
    }
    return tyres;
}

// Counts the lives that both ran and are closed with S; a life still open or without kilometres
// adds nothing. With 30000 km closed, 0 km closed and 20000 km open the result is 1. Slots are
// numbered from 1, so slot 0 is passed over.
int finishedLives(const data::LifeTable& lives)
{
    int finished = 0;
    for (int l = 1; l <= data::lifeSlotCount; ++l) {
        const data::LifeSlot& life = lives[size_t(l)];
        if (life.km.scaled() > 0 && life.finished == QLatin1String("S"))
            ++finished;
    }
    return finished;
}

// The stems of the bind names, in the order of the INSERT's columns after T_EMP and of the binds
// in insert(); the three lists must change together.
const char* const insertColumns[] = {"vid",   "mod",   "pne",   "car",   "pos",
                                     "med_i", "med_c", "med_e", "media", "ult"};

} // namespace

// One row to be written. run() fills it by position, and the depths and the average share a type,
// so swapping two of them would still compile.
struct EmparelhamentoRebuild::Entry
{
    int lives;
    QString classKey;
    QString number;
    QString vehicle;
    QString position;
    db::Fixed inner;
    db::Fixed centre;
    db::Fixed outer;
    db::Fixed average;
    QDate reading;
};

QString emparelhamentoLifeCaption(int lives)
{
    // No finished life means the tyre is on its first; from one on the number is that of the
    // retread, so 2 gives 2ª Recape.
    if (lives <= 0)
        return QStringLiteral("1ª Vida");
    return QStringLiteral("%1ª Recape").arg(lives);
}

QString emparelhamentoTitle(Classificacao classificacao)
{
    return QStringLiteral("Emparelhamento Medida de Sulco por ") +
           QString::fromUtf8(classOf(classificacao).title);
}

db::Fixed emparelhamentoAverage(db::Fixed inner, db::Fixed centre, db::Fixed outer)
{
    const db::Fixed sum = inner + centre + outer;
    // A sum of zero or less gives zero, so the rounding below deals with positive numbers alone,
    // where integer division rounds down. The divisor stays three even if one depth is zero: 0, 6
    // and 6 average 4.
    if (sum.scaled() <= 0)
        return {};
    // A third of the sum, rounded half up to the column's three decimals.
    return db::Fixed::fromScaled((sum.scaled() + 15) / 30 * 10);
}

// Gives back the query bound but not run. The parameters must carry the classification the rows
// were written with, as T_MOD holds codes of that register alone. A class code without a register
// entry keeps its row through the left join, whereas a tyre or brand not found drops it. The order
// puts tyres of equal lives and class by rising average, then by number.
std::unique_ptr<db::Query> emparelhamentoWrittenQuery(db::Database& db, const EmparelhamentoParameters& p)
{
    const EmparelhamentoClass& c = classOf(p.classificacao);
    auto q = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT T.T_VID, T.T_MOD, T.T_PNE, T.T_CAR, T.T_POS, T.T_MED_I, T.T_MED_C, "
                           "T.T_MED_E, T.T_MEDIA, T.T_ULT_L, P.P_KM, M.M_FA, C.%1 AS PARTE1, %2 "
                           "AS PARTE2 FROM PNETEMPO T JOIN PNEPNEU P ON P.P_NF = T.T_PNE "
                           "JOIN PNEMARCA M ON M.M_CO = P.P_MA "
                           "LEFT JOIN %3 C ON C.%4 = T.T_MOD WHERE T.T_EMP = :emp "
                           "ORDER BY T.T_VID, T.T_MOD, T.T_MEDIA, T.T_PNE")
                .arg(QLatin1String(c.description),
                     c.second ? QStringLiteral("C.") + QLatin1String(c.second) : QStringLiteral("''"),
                     QLatin1String(c.table), QLatin1String(c.code)));
    q->bind(QStringLiteral("emp"), p.company);
    return q;
}

EmparelhamentoRebuild::EmparelhamentoRebuild(db::Database& db, Progress progress)
    : Posting(db), m_progress(std::move(progress))
{
}

// The row must be below rowsPerInsert, the number of rows the names are made for. The arguments
// come as column and row, the table is indexed by row first.
const QString& EmparelhamentoRebuild::bindName(size_t column, int row)
{
    // The names of the rows of one INSERT, made once: ":vid_0" binds as "vid_0".
    using Names = std::vector<std::array<QString, std::size(insertColumns)>>;
    static const Names names = [] {
        Names all;
        all.resize(size_t(rowsPerInsert));
        for (int i = 0; i < rowsPerInsert; ++i) {
            for (size_t c = 0; c < std::size(insertColumns); ++c)
                all[size_t(i)][c] = QStringLiteral("%1_%2").arg(QLatin1String(insertColumns[c])).arg(i);
        }
        return all;
    }();
    return names[size_t(row)][column];
}

db::Query& EmparelhamentoRebuild::insertStatement(int rows)
{
    // The statement of each number of rows, its text made once per rebuild.
    db::Query*& kept = m_inserts[rows];
    if (kept)
        return *kept;
    QStringList values;
    for (int i = 0; i < rows; ++i) {
        // The company has the same bind name in all rows and is bound once per statement; the
        // other values are numbered by row. Two rows give (:emp, :vid_0, ...), (:emp, :vid_1,
        // ...).
        QStringList binds{QStringLiteral(":emp")};
        for (size_t c = 0; c < std::size(insertColumns); ++c)
            binds << QLatin1Char(':') + bindName(c, i);
        values << QLatin1Char('(') + binds.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    kept = &statement(QStringLiteral("INSERT INTO PNETEMPO (T_EMP, T_VID, T_MOD, T_PNE, T_CAR, T_POS, "
                                     "T_MED_I, T_MED_C, T_MED_E, T_MEDIA, T_ULT_L) VALUES ") +
                      values.join(QStringLiteral(", ")));
    return *kept;
}

void EmparelhamentoRebuild::insert(const QString& company, const std::vector<Entry>& entries)
{
    // Goes through the entries in batches of rowsPerInsert, the last one taking what is left, so a
    // run needs at most two statement texts. Without entries nothing is written.
    for (size_t first = 0; first < entries.size(); first += rowsPerInsert) {
        const int rows = int(std::min(entries.size() - first, size_t(rowsPerInsert)));
        db::Query& q = insertStatement(rows);
        // A statement is used again for batches of the same size, so the company and the values of
        // its rows are bound anew before each write.
        q.bind(QStringLiteral("emp"), company);
        for (int i = 0; i < rows; ++i) {
            const Entry& e = entries[first + size_t(i)];
            // In the order of insertColumns.
            q.bind(bindName(0, i), e.lives)
                .bind(bindName(1, i), e.classKey)
                .bind(bindName(2, i), e.number)
                .bind(bindName(3, i), e.vehicle)
                .bind(bindName(4, i), e.position)
                .bind(bindName(5, i), e.inner)
                .bind(bindName(6, i), e.centre)
                .bind(bindName(7, i), e.outer)
                .bind(bindName(8, i), e.average)
                .bind(bindName(9, i), e.reading);
        }
        write(q);
    }
}

std::vector<EmparelhamentoRow> EmparelhamentoRebuild::run(const EmparelhamentoParameters& p)
{
    startAction();
    // Opened before the lock and the delete, so that the old rows' removal and the new rows'
    // arrival are committed together.
    db::Transaction transaction(m_db);
    const QString lock = m_db.dialect().namedLock();
    if (!lock.isEmpty()) {
        db::Query& q = statement(lock);
        // The company is part of the lock's name, so rebuilds of different companies ask for
        // different locks. It is asked for before the delete, so that two runs for one company do
        // not mix their rows.
        q.bind(QStringLiteral("name"), QStringLiteral("PNETEMPO ") + p.company).exec();
        q.close();
    }
    // Removes the company's rows whatever ranges they came from. The read-back filters by company
    // alone and relies on this to return just the present selection.
    db::Query& clear = statement(QStringLiteral("DELETE FROM PNETEMPO WHERE T_EMP = :emp"));
    clear.bind(QStringLiteral("emp"), p.company);
    write(clear);

    const std::vector<SelectedTyre> tyres = selectTyres(m_db, p);
    // Limits the retreads to the same fire numbers as the tyres; an empty end of the range leaves
    // that side open.
    data::LifeScope scope{p.company, {}, {}};
    if (!p.number.from.isEmpty())
        scope.from = p.number.from;
    if (!p.number.to.isEmpty())
        scope.to = p.number.to;
    const data::LifeLoader::RowsByTyre retreads = data::LifeLoader(m_db).retreads(scope);
    // Static, so that a tyre without retreads can refer to an empty list without a copy being made
    // for it.
    static const std::vector<data::ReturnRow> none;

    std::vector<Entry> entries;
    entries.reserve(tyres.size());
    for (const SelectedTyre& t : tyres) {
        const auto found = retreads.constFind(t.number);
        // A tyre with no retreads is laid out too, from its condition and its current kilometres.
        const data::LifeTable lives = data::layOutLives(found == retreads.constEnd() ? none : *found,
                                                        QStringLiteral("T"), t.condition, t.lifeKm);
        entries.push_back({finishedLives(lives), t.classKey, t.number, t.vehicle, t.position, t.inner,
                           t.centre, t.outer, emparelhamentoAverage(t.inner, t.centre, t.outer),
                           t.readingDate});
        // Reported as the tyres are worked out, before the rows are written, so reaching the total
        // does not yet mean the run is done. With no tyre selected it is not called.
        if (m_progress)
            m_progress(int(entries.size()), int(tyres.size()));
    }
    insert(p.company, entries);

    // What this run wrote, read back before the commit lets another run in.
    const EmparelhamentoClass& c = classOf(p.classificacao);
    const std::unique_ptr<db::Query> written = emparelhamentoWrittenQuery(m_db, p);
    db::Query& q = *written;
    std::vector<EmparelhamentoRow> rows;
    {
        // In place: the rows are this run's own, not yet committed.
        db::Rows r(q);
        while (r.next()) {
            EmparelhamentoRow row;
            // Read by position: the numbers follow the select list of emparelhamentoWrittenQuery
            // and must move with it.
            row.lives = r.integer(0);
            row.classKey = r.text(1);
            row.number = r.text(2);
            row.vehicle = r.text(3);
            row.position = r.text(4);
            row.inner = r.fixed(5);
            row.centre = r.fixed(6);
            row.outer = r.fixed(7);
            row.average = r.fixed(8);
            row.lastReading = r.date(9);
            row.totalKm = r.fixed(10);
            row.brand = r.text(11);
            // Modelo and Tipo/Desenho have a second column and join both parts with a dash; Marca
            // and Medida show the description alone.
            row.classCaption = c.second ? r.text(12) + QStringLiteral(" - ") + r.text(13) : r.text(12);
            rows.push_back(std::move(row));
        }
    }
    // The reader has gone out of scope by now, and the rows are already in memory, so the result
    // no longer depends on the table once another run may change it.
    transaction.commit();
    return rows;
}

} // namespace reports
