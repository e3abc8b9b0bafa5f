#pragma once

#include "platform/ui/RowStatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>

namespace movements {

// The clicked column's fields, then the rest of the key, so both servers give
// the rows in the same order.
QStringList orderBy(const QStringList& fields, const QStringList& key);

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

// The rows of `select`, whose WHERE ends on the company ":emp", narrowed by
// the bounds that apply, in `order`.
ui::RowStatement filtered(const QString& select, const QString& company,
                          std::initializer_list<FilterBound> bounds, const QStringList& order);

} // namespace movements
