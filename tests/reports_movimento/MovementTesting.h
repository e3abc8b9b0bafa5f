#pragma once

// What the tests of the tread-depth and requisition listings share: their
// movement rows, the employees that request, and the laid-out pages.

#include "data/Generator.h"
#include "platform/db/Database.h"
#include "platform/db/Fixed.h"
#include "tests/bands_output/OutputTesting.h"
#include "tests/reports_resumo/ListingTesting.h"

#include "app/Empresas.h"

#include <QByteArrayList>
#include <QDate>
#include <QString>
#include <QVariant>

namespace movementtest {

inline QVariant fixed(const char* value)
{
    return QVariant::fromValue(db::Fixed::parse(QLatin1String(value)));
}

// PNESULCO.
struct Reading
{
    QString company = QStringLiteral("001");
    QDate date;
    QString vehicle = QStringLiteral("1001");
    QString tyre;
    QString position = QStringLiteral("DE");
    const char* inner = "15.000";
    const char* centre = "14.000";
    const char* outer = "13.000";
    QString executor = QStringLiteral("000101");
    const char* km = "0";
};
inline void addReading(db::Database& db, const Reading& r)
{
    data::insertRow(db, QStringLiteral("PNESULCO"),
                    {r.company, r.date, r.vehicle, r.tyre, r.position, fixed(r.inner), fixed(r.centre),
                     fixed(r.outer), r.executor, fixed(r.km)});
}

// PNEREQUI; the vehicle blank-padded as the requisition entry keeps it.
struct Requisition
{
    QString company = QStringLiteral("001");
    QDate date;
    int number = 1;
    QString tyre;
    QString type = QStringLiteral("N");
    QString vehicle = QStringLiteral("1001");
    QString requester = QStringLiteral("000101");
};
inline void addRequisition(db::Database& db, const Requisition& r)
{
    data::insertRow(db, QStringLiteral("PNEREQUI"),
                    {r.company, r.date, r.tyre, r.type, r.vehicle.leftJustified(8), r.requester, r.number});
}

// FREFUNCI: an active maintenance employee of the company.
inline void addEmployee(db::Database& db, const char* company, const char* code, const char* name)
{
    listingtest::insert(db, QStringLiteral("FREFUNCI"),
                        {"F_EMP", "F_COD", "F_NOM", "F_APE", "F_CON", "F_FUN"},
                        {QLatin1String(company), QLatin1String(code), QLatin1String(name), QString(),
                         QStringLiteral("01"), QStringLiteral("0101")});
}

// The demo database in place of the case's rows, company 001 current; its
// rows of `table` for company 001 (`companyColumn`).
inline int loadDemo(db::Database& db, const char* table, const char* companyColumn)
{
    data::createDemo(db);
    if (!switchCompany(QStringLiteral("001")))
        return -1;
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 = '001'")
                        .arg(QLatin1String(table), QLatin1String(companyColumn)));
    q.exec();
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

// The lines of a work file that start with a date: its body lines.
inline int bodyLines(const QByteArrayList& lines)
{
    int count = 0;
    for (const QByteArray& line : lines)
        count += line.size() >= 10 && line[2] == '/' && line[5] == '/' && QChar(line[0]).isDigit();
    return count;
}

} // namespace movementtest
