#pragma once

#include "reports/trocas/Trocas.h"

#include <QString>
#include <QStringView>
#include <memory>

namespace reports {

// Which swap movements one run of the report lists and sums, said once for
// both its outputs. A movement of the selection is one of the company's in
// the period and the tyre, vehicle and reason ranges, whose tyre is in the
// tyre register within the brand, size, model and type ranges, and whose
// reason is in the reason register. The detail lists those of the movement
// choice (fitted, removed or both); the text file's pages, outside the date
// order, only those of the company's own tyres. The summaries total the
// removals of the selection, whatever the choice and the owner.
//
// The page layout says all of it in its statements: it joins the registers
// (and the brand register too, to name the brand: a tyre whose brand is not
// registered is not on its pages nor in its summary). The text file reads
// the movements alone, in the report's order, and tests each one against the
// registers it read apart: a million movements read so faster than with the
// tyre register joined. The rules (the ranges, the registers, the movement
// choice, the owner) stand once here, and the statements of both outputs
// and the text file's row test are made from them.
class TrocaSelection
{
public:
    explicit TrocaSelection(const TrocaParameters& parameters);

    // Where a movement's tyre stands in the tyre register read apart.
    enum class Owner
    {
        None, // not registered, or outside the brand, size, model and type ranges
        Other,
        Company
    };

    // " FROM PNEMOVTR M ... WHERE M.MT_EMP = :emp ..." with its values: the
    // detail's movements of the mode. The page layout's joins the tyre, the
    // brand and the reason and holds every rule; the text file's joins
    // nothing and holds the movement's own ranges only (its rows take
    // summed() and listed()).
    db::Clause detail(TrocaMode mode) const;
    // The same for the removals of the summaries: the page layout's joins the
    // three registers; the text file's joins only the tyre, its reasons
    // looked up in the register read apart.
    db::Clause removals(TrocaMode mode) const;

    // The tyre register read apart: each tyre's P_NF and P_EM within the
    // brand, size, model and type ranges (and the tyre range), for owner().
    std::unique_ptr<db::Query> registeredTyresQuery(db::Database& db) const;
    // How a tyre read by registeredTyresQuery stands for the company.
    Owner owner(QStringView tyreOwner) const;
    // The reason register, in code order: T_CO, T_DE.
    static QString reasonsSql();

    // Whether a movement read without the registers is of the selection, as
    // the registers read apart place its tyre and its reason: the summaries
    // total these.
    static bool summed(Owner owner, bool reasonRegistered)
    {
        return owner != Owner::None && reasonRegistered;
    }
    // Whether the detail lists a movement of the selection: the movement
    // choice and, where the mode asks it, the company's own tyres only.
    bool listed(QStringView movement, Owner owner, TrocaMode mode) const
    {
        if (!m_movement.isEmpty() && movement != m_movement)
            return false;
        return !ownTyresOnly(mode) || owner == Owner::Company;
    }

    // Outside the date order the text file's pages list only the company's
    // own tyres; the page layout lists the company's movements whoever owns
    // the tyre.
    bool ownTyresOnly(TrocaMode mode) const
    {
        return mode == TrocaMode::Text && m_parameters.order != TrocaOrder::Date;
    }
    // "C" with "Colocados", "R" with "Retirados", empty with "Ambos".
    const QString& movementChoice() const { return m_movement; }

private:
    // The period and the tyre, vehicle and reason ranges on the movement as M.
    db::Clause movementRanges() const;
    // The brand, size, model and type ranges on the tyre register as P.
    db::Clause tyreRanges() const;
    // The movements with the registers asked for joined: the company, then
    // `rows`, the movement's ranges and, with the tyre joined, the tyre's.
    db::Clause statement(bool tyre, bool brand, bool reason, const db::Clause& rows) const;

    TrocaParameters m_parameters;
    QString m_company; // without its padding
    QString m_movement;
};

} // namespace reports
