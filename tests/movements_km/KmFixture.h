#pragma once

// Rows and readings shared by the kilometre tests.

#include "data/Generator.h"
#include "platform/db/Database.h"
#include "tests/support/Fixtures.h"

#include <QString>
#include <QTest>

namespace kmtest {

inline db::Fixed km(const char* text)
{
    return db::Fixed::parse(QLatin1String(text));
}

// A registered vehicle of the company, towing the trailer when one is given.
inline void vehicle(db::Database& db, const QString& code, const QString& company = QStringLiteral("001"),
                    const QString& trailer = QString(), const QString& condition = QStringLiteral("A"))
{
    testing::Vehicle v;
    v.code = code;
    v.company = company;
    v.trailer = trailer;
    v.condition = condition;
    v.plate = QStringLiteral("PLA-") + code.right(4);
    v.chassisNumber = QStringLiteral("CHASSI") + code;
    testing::addVehicle(db, v);
}

// A tyre in the condition, at the vehicle and position, with its three
// accumulators at the given values.
inline void tyre(db::Database& db, const QString& number, const QString& condition, const QString& vehicle,
                 const QString& position, db::Fixed total, db::Fixed life, db::Fixed swap)
{
    testing::Tyre t;
    t.number = number;
    t.condition = condition;
    t.vehicle = vehicle;
    t.position = position;
    t.totalKm = total;
    t.lifeKm = life;
    t.swapKm = swap;
    testing::addTyre(db, t);
}

// A tyre as scrap and sale find it: in the condition (on vehicle 1001 when
// it is "1"), with its end date, sale value and report.
inline void endedTyre(db::Database& db, const QString& number, const QString& condition,
                      const QDate& endDate = QDate(), db::Fixed value = db::Fixed(),
                      const QString& report = QString())
{
    testing::Tyre t;
    t.number = number;
    t.condition = condition;
    t.endDate = endDate;
    t.saleValue = value;
    t.endText = report;
    if (condition == QLatin1String("1")) {
        t.vehicle = QStringLiteral("1001");
        t.position = QStringLiteral("DD");
    }
    testing::addTyre(db, t);
}

inline void position(db::Database& db, const QString& code, const QString& counts)
{
    data::insertRow(db, QStringLiteral("PNEPOSIC"), {code, QStringLiteral("POSICAO ") + code, counts});
}

inline void fuel(db::Database& db, const QString& vehicle, const QDate& day, db::Fixed kilometres,
                 const QString& company = QStringLiteral("001"))
{
    data::insertRow(
        db, QStringLiteral("MANABAST"),
        {company, vehicle, day, QVariant::fromValue(kilometres), QVariant::fromValue(db::Fixed())});
}

inline void battery(db::Database& db, int code, const QString& vehicle, db::Fixed kilometres)
{
    data::insertRow(db, QStringLiteral("MANBATER"),
                    {code, vehicle, QVariant::fromValue(kilometres), QVariant::fromValue(kilometres)});
}

// The three accumulators of a tyre, "P_KM/P_RO/P_KT" with four decimals.
inline QString tyreKm(db::Database& db, const QString& number)
{
    db::Query q(db, QStringLiteral("SELECT P_KM, P_RO, P_KT FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return QStringLiteral("none");
    return q.fixed(QStringLiteral("P_KM")).toString() + QLatin1Char('/') +
           q.fixed(QStringLiteral("P_RO")).toString() + QLatin1Char('/') +
           q.fixed(QStringLiteral("P_KT")).toString();
}

// Every row a statement returns, one line each, fields joined by "|"; the
// statement orders its rows. A field named "#X" reads X as a fixed-point
// number, "@X" as a date, any other as trimmed text.
inline QStringList rows(db::Database& db, const QString& sql, const QStringList& fields)
{
    db::Query q(db, sql);
    q.exec();
    QStringList out;
    while (q.next()) {
        QStringList line;
        for (const QString& f : fields) {
            if (f.startsWith(QLatin1Char('#')))
                line << q.fixed(f.mid(1)).toString();
            else if (f.startsWith(QLatin1Char('@')))
                line << q.date(f.mid(1)).toString(Qt::ISODate);
            else
                line << q.trimmed(f);
        }
        out << line.join(QLatin1Char('|'));
    }
    return out;
}

// What scrap and sale keep of a tyre: "P_CO|P_DF|P_VF|P_LA".
inline QString endState(db::Database& db, const QString& number)
{
    db::Query q(db, QStringLiteral("SELECT P_CO, P_DF, P_VF, P_LA FROM PNEPNEU WHERE P_NF = :nf"));
    q.bind(QStringLiteral("nf"), number).exec();
    if (!q.next())
        return QStringLiteral("none");
    return QStringList{q.trimmed(QStringLiteral("P_CO")),
                       q.date(QStringLiteral("P_DF")).toString(Qt::ISODate),
                       q.fixed(QStringLiteral("P_VF")).toString(), q.trimmed(QStringLiteral("P_LA"))}
        .join(QLatin1Char('|'));
}

// Renames a table for the life of the object, so that a statement that needs
// it fails in the middle of a posting.
class HiddenTable
{
public:
    HiddenTable(db::Database& db, const QString& table) : m_db(db), m_table(table)
    {
        m_db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_FORA").arg(m_table));
    }
    ~HiddenTable() { m_db.exec(QStringLiteral("ALTER TABLE %1_FORA RENAME TO %1").arg(m_table)); }
    HiddenTable(const HiddenTable&) = delete;
    HiddenTable& operator=(const HiddenTable&) = delete;

private:
    db::Database& m_db;
    QString m_table;
};

} // namespace kmtest
