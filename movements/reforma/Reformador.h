#pragma once

// What the dispatch to the retreader and the return from it share: the refusal
// a posting throws, the binding of a tyre to its retreader and the statement
// of their queries. Their postings are data::Posting.

#include "data/Posting.h"
#include "movements/common/Refusal.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/RowStatement.h"
#include "registers/fornec2.h"

#include <QString>
#include <optional>

namespace movements {

// A refusal of the retreader forms, which also say which control gets the
// focus (its objectName) and, for the binding, show a plain message box.
class RetreaderRefusal : public Refusal
{
public:
    explicit RetreaderRefusal(const QString& text, const QString& focus = QString(),
                              ui::DialogKind kind = ui::DialogKind::Warning)
        : Refusal(text), m_focus(focus), m_kind(kind)
    {
    }
    const QString& focus() const { return m_focus; }
    ui::DialogKind kind() const { return m_kind; }
    // Shows the box of its kind.
    void show() const;

private:
    QString m_focus;
    ui::DialogKind m_kind;
};

// The supplier codes, as the registers read and normalise them.
using registers::normalizeSupplier;
using registers::supplierFilled;
using registers::supplierName;

// P_FID of the general parameters of company "001": "S" binds every tyre to
// the retreader it was last sent to.
QString retreaderFidelity(db::Database& db);
// Whether the binding forbids this retreader for a tyre bound to `bound`. A
// tyre without a binding (empty or "-") goes to any retreader.
bool boundElsewhere(const QString& fidelity, const QString& bound, const QString& retreader);

// The retreader queries (dispatches, retreads, repairs): a table's rows of one
// company within the ranges that are filled.
struct MovementTable
{
    const char* table;
    const char* columns; // the select list
    const char* company;
    const char* date;
    const char* retreader;
    const char* tyre;
};

inline constexpr MovementTable dispatchTable{
    "PNESAIDA", "S_DAT, S_DOC, S_FOR, S_PNE, S_KM, S_RO, S_VAL", "S_EMP", "S_DAT", "S_FOR", "S_PNE"};
inline constexpr MovementTable retreadTable{
    "PNEMOVRE", "MR_DAT, MR_PNE, MR_DOC, MR_REC, MR_TIP, MR_VAL, MR_KM, MR_RO", "MR_EMP", "MR_DAT", "MR_REC",
    "MR_PNE"};
inline constexpr MovementTable repairTable{
    "PNEMOVCO", "MC_DAT, MC_DOC, MC_PNE, MC_REC, MC_VAL, MC_KM, MC_RO, MC_TR", "MC_EMP", "MC_DAT", "MC_REC",
    "MC_PNE"};

struct MovementFilter
{
    QDate firstDate; // invalid: no bound
    QDate lastDate;
    QString firstRetreader; // a bound when filled (supplierFilled)
    QString lastRetreader;
    QString firstTyre; // a bound when its trimmed text is not empty
    QString lastTyre;
};

// The statement of the query's rows. order is the ORDER BY list, taken from
// the form's fixed table of sorts, never from the user.
ui::RowStatement movementRows(const MovementTable& table, const QString& company,
                              const MovementFilter& filter, const QStringList& order);

} // namespace movements
