#pragma once

#include "data/Posting.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace registers {

// The rows of a master-data table keyed by one code, as the registers read
// and write them. Every write is one transaction, committed only when it
// changed a row.
class CodeTable : public data::Posting
{
public:
    using Values = std::vector<std::pair<const char*, QString>>; // column, value

    // table and key are names fixed in the code of each register.
    CodeTable(db::Database& db, const char* table, const char* key);

    // Passes the stored row of the code to `show`; false when there is none,
    // or its key is blank.
    bool read(const QString& code, const std::function<void(const db::Query&)>& show);
    // A new row of every column in `values`.
    void insert(const Values& values);
    // Sets the columns of the code's row; false when it is no longer there.
    bool update(const QString& code, const Values& values);
    // False when the row is no longer there.
    bool remove(const QString& code);

private:
    bool writeRow(const QString& sql, const Values& values, const QString& code = QString());

    QString m_table;
    QString m_key;
};

} // namespace registers
