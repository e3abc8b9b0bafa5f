#pragma once

#include "data/Posting.h"
#include "movements/common/Refusal.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace movements {

// A table of a tyre's movement history, with the column that holds the fire
// number and the caption the monthly forms show for it.
struct HistoryTable
{
    const char* table;
    const char* tyreColumn;
    const char* caption;
};

// The history tables in the order the fire-number change and the total
// deletion process them. Tread depths, tyre-shop requests and the pairing's
// work table stay out: they keep their rows and the old number.
const std::array<HistoryTable, 5>& historyTables();

// The two monthly operations on one tyre of any company: giving it a new fire
// number, and deleting it with its whole history. Each is one transaction
// that reads the tyre again under a lock, changes every company's rows and
// succeeds only when the register row itself was replaced or deleted.
class MudancaNumero : public data::Posting
{
public:
    // Called before each history table's statement (done false) and after
    // it (done true), with the table's index in historyTables().
    using Progress = std::function<void(int table, bool done)>;

    using Posting::Posting;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // P_CO of a registered tyre; nothing when the number is not registered.
    std::optional<QString> condition(const QString& number);

    // Moves the register row and the history of oldNumber to newNumber.
    // Refusal notRegisteredText() when oldNumber is gone, numberTakenText()
    // when newNumber is registered (also when it equals oldNumber).
    void renumber(const QString& oldNumber, const QString& newNumber);
    // Deletes the tyre's history rows and its register row. Refusal
    // notRegisteredText() when it is gone.
    void deleteWithHistory(const QString& number);

    static QString notRegisteredText(); // "Pneu não existe no Cadastro"
    static QString numberTakenText();   // "Número de Fogo já existe"

private:
    // Reads the tyre under a lock, after the general parameters lock; Refusal
    // when it is not registered.
    void lockTyre(const QString& number);
    // Runs the statement (table %1, tyre column %2) on each history table with
    // the numbers bound, reporting the progress.
    void rewriteHistory(const QString& statement, const std::function<void(db::Query&)>& bindNumbers);
    // Deletes the register row; Refusal when there was none to delete.
    void deleteRegisterRow(const QString& number);

    Progress m_progress;
};

} // namespace movements
