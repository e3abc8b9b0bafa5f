#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {

// A piece of a statement's WHERE with the values of its parameters, so the
// text and what it binds travel together. Values keep their type: a date
// binds as a date, a text as a text.
struct Clause
{
    QString sql;
    std::vector<std::pair<QString, QVariant>> values;

    void append(const Clause& other);
    void bindTo(Query& query) const;
};

// Binds one value through the typed bind of its type.
void bindValue(Query& query, const QString& name, const QVariant& value);

// Both ends inclusive on a date column; an end that is not given (an invalid
// date) leaves the period open on that side and stands nowhere in the text.
Clause periodClause(const QDate& from, const QDate& to, const QString& column,
                    const QString& fromName = QStringLiteral("datai"),
                    const QString& toName = QStringLiteral("dataf"));

// Both ends inclusive on a code column, compared as texts; an end not given
// leaves the range open on that side and stands nowhere in the text.
Clause codeRangeClause(const std::optional<QString>& from, const std::optional<QString>& to,
                       const QString& column, const QString& fromName, const QString& toName);
// A bound typed in a field: none when the field is blank, otherwise the text
// as typed.
std::optional<QString> typedBound(const QString& text);

} // namespace db
