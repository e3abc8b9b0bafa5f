/*
 * Loads one tyre with its accepted retreads, repairs and swaps, keeps the kilometre figures being
 * edited, and writes the corrections back. The tyre read by number goes into CriticalFigures,
 * which touches no database: it only takes field entries and exits and decides which figures are
 * marked. The write then needs both objects, the tyre as loaded for its keys and old kilometres,
 * and the figures for the new values. Each of the three writes opens its own transaction and
 * refuses by exception before the commit when the rows it expects are no longer there.
 */
#include "movements/critico/AlteracaoCritica.h"

#include "data/Codes.h"
#include "registers/Pneu.h"

#include <algorithm>

namespace movements {

namespace {

using db::Fixed;

// Figures are compared as the supervisor reads them: whole kilometres.
int64_t wholeKm(Fixed value)
{
    // The division drops the fraction, so 1500.0 and 1500.9 count as the same figure and 1499.9
    // and 1500.0 as different ones.
    return value.scaled() / Fixed::Scale;
}

const QString blankDate = QStringLiteral("Atenção !  Informe a Data");

// Expects a query already executed and reads it to its end. The order of the result is kept,
// because the index of a row here is also its row on the form and in CriticalFigures.
std::vector<CriticalRow> readRows(db::Query& q, const char* prefix)
{
    // The two movement tables name their columns alike after the prefix: "MR_" gives MR_EMP,
    // MR_DAT and so on, "MC_" the same for repairs.
    const QString p = QLatin1String(prefix);
    std::vector<CriticalRow> rows;
    while (q.next())
        rows.push_back({q.text(p + QStringLiteral("EMP")), q.date(p + QStringLiteral("DAT")),
                        q.text(p + QStringLiteral("DOC")), q.text(p + QStringLiteral("REC")),
                        q.fixed(p + QStringLiteral("RO"))});
    return rows;
}

// Binds the stored key of a movement row. The statement must use these four names for the key
// alone; a new date therefore needs another name, as :newdat in changeRetread.
void bindRowKey(db::Query& q, const QString& tyre, const CriticalRow& row)
{
    q.bind(QStringLiteral("emp"), row.company)
        .bind(QStringLiteral("dat"), row.date)
        .bind(QStringLiteral("doc"), row.document)
        .bind(QStringLiteral("pne"), tyre);
}

} // namespace

QString CriticalTyre::conditionText() const
{
    // Vehicle and position are loaded as stored, so their padding is cut here, and they are shown
    // only for a tyre that stands on a vehicle.
    if (condition == registers::condicao::carro)
        return data::conditionCaption(condition) + QLatin1Char(' ') + vehicle.trimmed() +
               QStringLiteral(" (") + position.trimmed() + QLatin1Char(')');
    return data::conditionCaption(condition);
}

void CriticalFigures::load(const CriticalTyre& tyre)
{
    // Needed before a second load: the sums of the rows beyond the seventh are added up with +=,
    // and the marks of the tyre before must not survive.
    clear();
    m_life.value = tyre.lifeKm;
    m_total.value = tyre.totalKm;
    const auto fill = [](std::array<Figure, criticalRows>& shown, std::array<Fixed, criticalRows>& stored,
                         const std::vector<CriticalRow>& rows, int& count, Fixed& beyond) {
        // The count limits which rows may be edited later. With nine retreads it is 7: rows 0 to 6
        // get a figure, and the kilometres of rows 7 and 8 go into the sum beyond.
        count = int(std::min(rows.size(), size_t(criticalRows)));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i < size_t(criticalRows))
                shown[i].value = stored[i] = rows[i].km;
            else
                beyond += rows[i].km;
        }
    };
    fill(m_retreads, m_storedRetreads, tyre.retreads, m_retreadRows, m_retreadsBeyond);
    fill(m_repairs, m_storedRepairs, tyre.repairs, m_repairRows, m_repairsBeyond);
    totalFromLives();
    // The lives are the retreads plus the open life. Repairs have their own total and are not part
    // of it.
    const Fixed lives = m_retreadTotal + m_life.value;
    // Retreads of 60000 and 45000 with an open life of 20000 give 125000. If P_KM holds 120000,
    // the total becomes 125000 and is marked, so the form has something to write before the user
    // changes anything. A difference in the fraction alone leaves P_KM as stored.
    if (wholeKm(lives) != wholeKm(m_total.value))
        m_total = {lives, true};
}

void CriticalFigures::clear()
{
    *this = CriticalFigures();
}

void CriticalFigures::totalFromLives()
{
    // Both sums start from the rows that are not shown. The unused rows of the arrays still hold
    // their default figure, so all seven can be added without asking the count. The tyre's total
    // is left alone here; each caller decides whether it follows.
    m_retreadTotal = m_retreadsBeyond;
    m_repairTotal = m_repairsBeyond;
    for (int i = 0; i < criticalRows; ++i) {
        m_retreadTotal += m_retreads[size_t(i)].value;
        m_repairTotal += m_repairs[size_t(i)].value;
    }
}

void CriticalFigures::leaveLife(Fixed value)
{
    // The value is taken before the comparison, so a change of the fraction alone is kept without
    // a mark: 1500.0 left as 1500.6 stays unmarked, but 1500.6 goes to P_RO if another figure
    // causes a write.
    m_life.value = value;
    // Back to the figure it had: the mark once set stays.
    if (wholeKm(value) == wholeKm(m_entry))
        return;
    m_life.marked = true;
    // No row changes here, so the retread total is used as it stands. A total typed over earlier
    // is replaced.
    m_total = {m_retreadTotal + m_life.value, true};
}

void CriticalFigures::leaveRetread(int row, Fixed value)
{
    leaveRow(m_retreads, m_storedRetreads, m_retreadRows, row, value);
}

// Repair kilometres do not enter P_KM, yet leaveRow marks the total for them as well. That mark is
// what makes pending() true when a repair is the only thing changed.
void CriticalFigures::leaveRepair(int row, Fixed value)
{
    leaveRow(m_repairs, m_storedRepairs, m_repairRows, row, value);
}

void CriticalFigures::leaveRow(std::array<Figure, criticalRows>& rows,
                               const std::array<Fixed, criticalRows>& stored, int count, int row, Fixed value)
{
    // A row without a movement has nothing to write its figure to.
    if (row < 0 || row >= count)
        return;
    Figure& f = rows[size_t(row)];
    // Stored before anything else, because totalFromLives below adds up the rows as they stand.
    f.value = value;
    // With 50000 stored, typing 52000 marks the row, and passing through it again at 52000 keeps
    // the mark. Typing 50000 back is still a change against the entry and marks it; only the next
    // visit, entered and left at 50000, takes the mark off.
    if (wholeKm(value) == wholeKm(m_entry)) {
        // A visit without a change keeps the mark of a figure changed before:
        // the total already counts it, so it must be written with the total.
        f.marked = f.marked && wholeKm(value) != wholeKm(stored[size_t(row)]);
        return;
    }
    f.marked = true;
    // The sums must be renewed first, since the next line builds the tyre's total from the retread
    // sum.
    totalFromLives();
    m_total = {m_retreadTotal + m_life.value, true};
}

void CriticalFigures::setRetread(int row, Fixed value)
{
    // Rows beyond the seventh have no figure on the form, so a change of one of them is not taken
    // in here.
    if (row < 0 || row >= m_retreadRows)
        return;
    // The database already holds this value, so the stored figure moves with the shown one;
    // otherwise leaveRow would later compare the row with a figure that is gone. The mark is not
    // touched.
    m_retreads[size_t(row)].value = m_storedRetreads[size_t(row)] = value;
    totalFromLives();
}

QString masterMissing(MasterCode code)
{
    switch (code) {
    case MasterCode::Brand:
        return QStringLiteral("Atenção !  Marca não encontrada");
    case MasterCode::Size:
        return QStringLiteral("Atenção !  Medida não encontrada");
    case MasterCode::Model:
        return QStringLiteral("Atenção !  Modelo não encontrado");
    case MasterCode::RubberType:
        return QStringLiteral("Atenção !  Tipo de Borracha não encontrado");
    }
    // Reached only by a value outside the enumeration. Without a default case the compiler can
    // warn when a new code has no text.
    return QString();
}

std::optional<CriticalTyre> AlteracaoCritica::tyre(const QString& number)
{
    db::Query q(m_db, QStringLiteral("SELECT P_EM, P_NF, P_SE, P_MA, P_MED, P_MOD, P_TI, P_CO, P_CA, P_PO, "
                                     "P_RO, P_KM FROM PNEPNEU WHERE P_NF = :pne"));
    q.bind(QStringLiteral("pne"), number).exec();
    if (!q.next())
        return std::nullopt;
    // The values are given by position and must follow the member order of CriticalTyre; two texts
    // exchanged would still compile. The last two members are filled by the queries below.
    CriticalTyre t{q.text(QStringLiteral("P_EM")),
                   q.text(QStringLiteral("P_NF")),
                   q.trimmed(QStringLiteral("P_SE")),
                   q.trimmed(QStringLiteral("P_MA")),
                   q.trimmed(QStringLiteral("P_MED")),
                   q.trimmed(QStringLiteral("P_MOD")),
                   q.trimmed(QStringLiteral("P_TI")),
                   q.trimmed(QStringLiteral("P_CO")),
                   q.text(QStringLiteral("P_CA")),
                   q.text(QStringLiteral("P_PO")),
                   q.fixed(QStringLiteral("P_RO")),
                   q.fixed(QStringLiteral("P_KM")),
                   {},
                   {}};
    q.close();

    // A refused return ends no life: only accepted retreads are lives.
    db::Query r(m_db, QStringLiteral("SELECT MR_EMP, MR_DAT, MR_DOC, MR_REC, MR_RO FROM PNEMOVRE "
                                     "WHERE MR_PNE = :pne AND MR_RECU = 'N' "
                                     "ORDER BY MR_PNE, MR_DAT, MR_EMP, MR_DOC"));
    r.bind(QStringLiteral("pne"), number).exec();
    t.retreads = readRows(r, "MR_");
    db::Query c(m_db, QStringLiteral("SELECT MC_EMP, MC_DAT, MC_DOC, MC_REC, MC_RO FROM PNEMOVCO "
                                     "WHERE MC_PNE = :pne ORDER BY MC_PNE, MC_DAT, MC_EMP, MC_DOC"));
    c.bind(QStringLiteral("pne"), number).exec();
    t.repairs = readRows(c, "MC_");
    return t;
}

std::optional<QStringList> AlteracaoCritica::describe(MasterCode code, const QString& value)
{
    struct Master
    {
        const char* statement;
        std::vector<const char*> fields;
    };
    // Indexed by the number of the MasterCode, so the entries must stand in the order of the
    // enumeration: Model is 2 and takes the PNEMODEL entry. Each field list sets the order of the
    // texts the caller receives.
    static const Master masters[] = {
        {"SELECT M_FA FROM PNEMARCA WHERE M_CO = :co", {"M_FA"}},
        {"SELECT ME_DES FROM PNEMEDID WHERE ME_COD = :co", {"ME_DES"}},
        {"SELECT MO_DES, MO_CLO, MO_EST FROM PNEMODEL WHERE MO_COD = :co", {"MO_DES", "MO_CLO", "MO_EST"}},
        {"SELECT D_DE, D_BO FROM PNETIPO WHERE D_CO = :co", {"D_DE", "D_BO"}},
    };
    const Master& m = masters[int(code)];
    db::Query q(m_db, QLatin1String(m.statement));
    q.bind(QStringLiteral("co"), value).exec();
    if (!q.next())
        return std::nullopt;
    QStringList texts;
    for (const char* field : m.fields)
        texts << q.trimmed(QLatin1String(field));
    // The structure is stored as a code and shown as a caption. This relies on MO_EST being the
    // last field of the Model entry.
    if (code == MasterCode::Model)
        texts.last() = data::structureCaption(texts.last());
    return texts;
}

std::vector<CriticalSwap> AlteracaoCritica::swaps(const QString& company, const QString& tyre)
{
    db::Query q(m_db, QStringLiteral("SELECT MT_MOV, MT_DAT, MT_CAR, MT_POS, MT_TR1, MT_MOT, T_DE, MT_DOC "
                                     "FROM PNEMOVTR JOIN PNETROCA ON T_CO = MT_MOT "
                                     "WHERE MT_EMP = :emp AND MT_PNE = :pne "
                                     "ORDER BY MT_EMP, MT_PNE, MT_INT, MT_DAT, MT_DOC, MT_MOV"));
    q.bind(QStringLiteral("emp"), company).bind(QStringLiteral("pne"), tyre).exec();
    std::vector<CriticalSwap> swaps;
    // Vehicle and position stay exactly as stored, because the swap panel hands them back as the
    // old key of the UPDATE. The texts that serve only for display or for the fitting test are
    // trimmed.
    while (q.next())
        swaps.push_back({q.trimmed(QStringLiteral("MT_MOV")), q.date(QStringLiteral("MT_DAT")),
                         q.text(QStringLiteral("MT_CAR")), q.text(QStringLiteral("MT_POS")),
                         q.fixed(QStringLiteral("MT_TR1")), q.text(QStringLiteral("MT_MOT")),
                         q.trimmed(QStringLiteral("T_DE")), q.text(QStringLiteral("MT_DOC"))});
    return swaps;
}

QStringList AlteracaoCritica::positions()
{
    db::Query q(m_db, QStringLiteral("SELECT P_POS FROM PNEPOSIC ORDER BY P_POS"));
    q.exec();
    QStringList list;
    // Trimmed, since the form looks up a swap's trimmed position in this list.
    while (q.next())
        list << q.trimmed(QStringLiteral("P_POS"));
    return list;
}

std::optional<QString> AlteracaoCritica::reasonName(const QString& code)
{
    db::Query q(m_db, QStringLiteral("SELECT T_DE FROM PNETROCA WHERE T_CO = :co"));
    q.bind(QStringLiteral("co"), code).exec();
    if (!q.next())
        return std::nullopt;
    return q.trimmed(QStringLiteral("T_DE"));
}

bool AlteracaoCritica::vehicleExists(const QString& code)
{
    db::Query q(m_db, QStringLiteral("SELECT C_COD FROM MANCARRO WHERE C_COD = :cod"));
    q.bind(QStringLiteral("cod"), code).exec();
    return q.next();
}

bool AlteracaoCritica::write(const CriticalTyre& tyre, const CriticalFigures& figures)
{
    // Asking only the open life and the total misses no marked row: leaveRow marks the total
    // whenever it marks a row, and that mark goes only with a load or a clear.
    if (!figures.pending())
        return false;
    startAction();
    db::Transaction transaction(m_db);
    // The figures were corrected against what the load showed; kilometres
    // posted meanwhile would be lost under them.
    db::Query read(m_db, QStringLiteral("SELECT P_RO, P_KM FROM PNEPNEU WHERE P_NF = :pne") +
                             m_db.dialect().lockSuffix());
    read.bind(QStringLiteral("pne"), tyre.number).exec();
    if (!read.next())
        throw Refusal(QStringLiteral("Atenção !  Pneu não encontrado, nada foi alterado"));
    // Compared exactly, not in whole kilometres: a stored 1500.1 against a loaded 1500.0 already
    // refuses. The comparison uses the figures as loaded, never the edited ones.
    if (read.fixed(QStringLiteral("P_RO")) != tyre.lifeKm ||
        read.fixed(QStringLiteral("P_KM")) != tyre.totalKm)
        throw Refusal(QStringLiteral("Atenção !  Km do Pneu alterada após a consulta, nada foi alterado"));
    read.close();

    // Both columns are written whichever of the two is marked, so a total typed over goes along
    // with any other change.
    db::Query t(m_db, QStringLiteral("UPDATE PNEPNEU SET P_RO = :ro, P_KM = :km WHERE P_NF = :pne"));
    t.bind(QStringLiteral("ro"), figures.life().value)
        .bind(QStringLiteral("km"), figures.total().value)
        .bind(QStringLiteral("pne"), tyre.number);
    write(t);

    // Describes one movement table, so that the loop below serves both. The member pointer selects
    // the accessor, retread or repair, that gives the figure of a row.
    struct Rows
    {
        const std::vector<CriticalRow>& rows;
        const Figure& (CriticalFigures::*figure)(int) const;
        const char* update;
        const char* changed;
    };
    const Rows tables[] = {
        {tyre.retreads, &CriticalFigures::retread,
         "UPDATE PNEMOVRE SET MR_RO = :ro WHERE MR_EMP = :emp AND MR_DAT = :dat AND MR_DOC = :doc "
         "AND MR_PNE = :pne AND MR_RECU = 'N'",
         "Atenção !  Reforma do Pneu alterada após a consulta, nada foi alterado"},
        {tyre.repairs, &CriticalFigures::repair,
         "UPDATE PNEMOVCO SET MC_RO = :ro WHERE MC_EMP = :emp AND MC_DAT = :dat AND MC_DOC = :doc "
         "AND MC_PNE = :pne",
         "Atenção !  Conserto do Pneu alterado após a consulta, nada foi alterado"},
    };
    for (const Rows& table : tables) {
        db::Query q(m_db);
        q.prepare(QString::fromUtf8(table.update));
        // The same limit as in CriticalFigures::load; rows after the seventh have no figure and
        // are never written.
        const int shown = int(std::min(table.rows.size(), size_t(criticalRows)));
        for (int i = 0; i < shown; ++i) {
            const Figure& f = (figures.*table.figure)(i);
            if (!f.marked)
                continue;
            // One prepared statement serves the whole table, so key and value are bound anew for
            // each marked row.
            bindRowKey(q, tyre.number, table.rows[size_t(i)]);
            q.bind(QStringLiteral("ro"), f.value);
            // The row must still be found under the key it was read by. A retread that is no
            // longer stored with MR_RECU 'N' does not match either, and the refusal then leaves
            // before the commit, with the tyre's own update included.
            writeExactly(q, 1, QString::fromUtf8(table.changed));
        }
    }
    transaction.commit();
    return true;
}

int AlteracaoCritica::changeSwap(const SwapChange& c)
{
    // Both checks come before the action and the transaction begin, so a blank field costs no
    // database work.
    if (!c.date.isValid())
        throw Refusal(blankDate);
    if (c.position.trimmed().isEmpty())
        throw Refusal(QStringLiteral("Atenção !  Informe a Posição"));
    startAction();
    db::Transaction transaction(m_db);
    const bool reason = !c.reason.trimmed().isEmpty();
    // MT_MOT enters the statement only with a reason given; for a blank one the column is not
    // named at all and keeps its value. Document and movement type are not in the condition, so
    // two movements sharing date, vehicle and position change together.
    db::Query q(m_db, QStringLiteral("UPDATE PNEMOVTR SET MT_DAT = :dat, MT_CAR = :car, MT_POS = :pos%1 "
                                     "WHERE MT_EMP = :emp AND MT_DAT = :olddat AND MT_PNE = :pne "
                                     "AND MT_CAR = :oldcar AND MT_POS = :oldpos")
                          .arg(reason ? QStringLiteral(", MT_MOT = :mot") : QString()));
    q.bind(QStringLiteral("dat"), c.date)
        .bind(QStringLiteral("car"), c.vehicle)
        .bind(QStringLiteral("pos"), c.position)
        .bind(QStringLiteral("emp"), c.company)
        .bind(QStringLiteral("olddat"), c.oldDate)
        .bind(QStringLiteral("pne"), c.tyre)
        .bind(QStringLiteral("oldcar"), c.oldVehicle)
        .bind(QStringLiteral("oldpos"), c.oldPosition);
    // The placeholder exists only in this case, so the binding must follow the same condition as
    // the statement.
    if (reason)
        q.bind(QStringLiteral("mot"), c.reason);
    const int changed = write(q);
    if (changed < 1)
        throw Refusal(QStringLiteral("Atenção !  Movimento de Troca não encontrado, nada foi alterado"));
    transaction.commit();
    return changed;
}

void AlteracaoCritica::changeRetread(const QString& tyre, const CriticalRow& row, const RetreadChange& change)
{
    // The second argument names the form field that gets the focus, so these texts must equal the
    // object names in the retread panel.
    if (!supplierFilled(change.retreader))
        throw RetreaderRefusal(QStringLiteral("Recapador não informado."), QStringLiteral("r_rec"),
                               ui::DialogKind::Message);
    if (!change.date.isValid())
        throw RetreaderRefusal(blankDate, QStringLiteral("r_dat"));
    startAction();
    db::Transaction transaction(m_db);
    // MR_DAT is both changed and part of the key, hence :newdat beside :dat. The tyre's P_RO and
    // P_KM are not touched, so a later write() of the same loaded tyre still finds them unchanged.
    db::Query q(m_db, QStringLiteral("UPDATE PNEMOVRE SET MR_DAT = :newdat, MR_REC = :rec, MR_RO = :ro "
                                     "WHERE MR_EMP = :emp AND MR_DAT = :dat AND MR_DOC = :doc "
                                     "AND MR_PNE = :pne AND MR_RECU = 'N'"));
    bindRowKey(q, tyre, row);
    q.bind(QStringLiteral("newdat"), change.date)
        .bind(QStringLiteral("rec"), change.retreader)
        .bind(QStringLiteral("ro"), change.km);
    writeExactly(q, 1,
                 RetreaderRefusal(
                     QStringLiteral("Atenção !  Movimento de Reforma não encontrado, nada foi alterado")));
    transaction.commit();
}

} // namespace movements
