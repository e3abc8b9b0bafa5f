#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace db {
class Query;
}

namespace movements {

// "ORDER BY" with the clicked column's fields, then the rest of the key, so
// both servers give the rows in the same order.
QString orderBy(const QStringList& fields, const QStringList& key);

// One optional bound of a browse's filter: "column comparison :name", bound
// to its value (a date or a text), when it applies.
struct FilterBound
{
    bool applies;
    const char* column;
    const char* comparison; // ">=" or "<="
    const char* name;       // the parameter, without ":"
    QVariant value;
};

// Runs `select`, whose WHERE ends on the company ":emp", narrowed by the
// bounds that apply and followed by `order`.
void runFiltered(db::Query& query, const QString& select, const QString& company,
                 std::initializer_list<FilterBound> bounds, const QString& order);

} // namespace movements
