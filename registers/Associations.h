#pragma once

#include "data/Posting.h"
#include "platform/db/Database.h"

#include <QString>

namespace registers {

// The entries associated with a chassis model: its wheel positions (PNEASSOC,
// from PNEPOSIC) or its tyre sizes (PNEASSMA, from PNEMEDID). Each write is
// one transaction of its own.
class Associations : public data::Posting
{
public:
    enum class Kind
    {
        Positions,
        Sizes
    };
    Associations(db::Database& db, Kind kind) : Posting(db), m_kind(kind) {}

    // Run on the query, for a grid: the entries associated with the chassis
    // (with their descriptions), and those of the register that are not.
    void selectAssociated(db::Query& query, const QString& chassis) const;
    void selectAvailable(db::Query& query, const QString& chassis) const;
    bool isAssociated(const QString& chassis, const QString& entry) const;

    void associate(const QString& chassis, const QString& entry);
    void dissociate(const QString& chassis, const QString& entry);
    void dissociateAll(const QString& chassis);

private:
    void post(const QString& sql, const QString& chassis, const QString& entry = QString());

    Kind m_kind;
};

} // namespace registers
