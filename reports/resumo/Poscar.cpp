#include "reports/resumo/Poscar.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "platform/bands/RowSource.h"
#include "platform/db/Rows.h"

#include <array>

namespace reports {

namespace {

const char* const footerWords[conditionCount] = {
    "Estoque:", "Rodando:", "Reformador:", "Sucata:", "Vendido:"};
const char* const titleWords[conditionCount] = {"ESTOQUE ", "RODANDO ", "REFORMANDO ", "SUCATEADOS ",
                                                "VENDIDOS "};

int conditionAt(const QString& condition)
{
    const int at = QStringLiteral("01234").indexOf(condition);
    return condition.size() == 1 ? at : -1;
}

const QString positionColumns =
    QStringLiteral("P_EM, ") + tyreFilterColumns + QStringLiteral(", P_KM, P_RO, P_PO");

// One entry of a text line: blank while the slot is empty.
struct Slot
{
    QString number = QString(7, u' ');
    QString km = QString(10, u' ');
    QString vehicle = QString(8, u' ');
    QString position = QString(3, u' ');
};

QString slotsLine(const std::array<Slot, positionSlots>& line, bool vehicles)
{
    QStringList entries;
    for (const Slot& s : line)
        entries << (vehicles ? s.number + QLatin1Char(' ') + s.vehicle + QLatin1Char(' ') + s.position
                             : s.number + QLatin1Char(' ') + s.km);
    return entries.join(vehicles ? QStringLiteral("  ") : QString(5, u' '));
}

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
    if (codes.isEmpty())
        codes << QStringLiteral("NULL");
    auto query = std::make_unique<db::Query>(
        db, QStringLiteral("SELECT %1 FROM PNEPNEU WHERE P_CO IN (%2) ORDER BY P_CO, P_NF")
                .arg(positionColumns, codes.join(QStringLiteral(", "))));
    for (int i = 0; i < conditionCount; ++i) {
        if (parameters.filters.conditions[size_t(i)])
            query->bind(QStringLiteral("cond%1").arg(i), QString::number(i));
    }
    return query;
}

bool positionRowAccepted(const PoscarParameters& parameters, const bands::Row& row)
{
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
    db::Rows rows(*statement);
    const int lifeKm = rows.at(QStringLiteral("P_RO"));
    const int position = rows.at(QStringLiteral("P_PO"));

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

    std::array<Slot, positionSlots> current;
    size_t slot = 0;
    int count = 0;
    while (rows.next()) {
        const TyreFilterRow tyre = TyreFilterRow::from(rows.row());
        if (!f.periodsAccept(tyre))
            continue;
        report.pageTest();
        if (slot == current.size()) {
            report.write(slotsLine(current, vehicles));
            report.setLineCount(report.lineCount() + 1);
            current = {};
            slot = 0;
        }
        Slot& s = current[slot++];
        s.number = Ajusta_Texto(tyre.number, 7);
        s.km = Alinha_Milhar1(10, rows.fixed(lifeKm).toDouble());
        s.vehicle = Ajusta_Texto(tyre.vehicle, 8);
        s.position = Ajusta_Texto(rows.text(position), 3);
        ++count;
    }
    report.write(slotsLine(current, vehicles));
    report.write(QStringLiteral(" "));
    report.write(QStringLiteral("TOTAL DE PNEUS: ") + QString::number(count));
}

} // namespace reports
