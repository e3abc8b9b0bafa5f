#pragma once

// What the register and lookup tests share: the program started with the six
// master registers and their lookups wired as the top level wires them, and
// the few steps a user takes in them.

#include "app/Startup.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace cadworld {

// The six registers, created at start-up into their form variables.
QList<ResidentForm> registers();
// The openers of the six lookups, by their form variables.
void registerLookups();

// Focuses the field, replaces its text by typing, and leaves it with Enter.
// False when the field never got the focus.
bool typeAndLeave(QWidget* field, const QString& text);

// Inserts one row of texts, in column order.
void insert(db::Database& db, const QString& table, const QStringList& values);
// The trimmed columns of the row with that key; empty when there is none.
QStringList row(db::Database& db, const QString& table, const QString& key, const QString& code,
                const QStringList& columns);
int count(db::Database& db, const QString& table);

} // namespace cadworld
