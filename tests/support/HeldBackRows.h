#pragma once

#include "platform/bands/RowSource.h"

namespace testing {

// Rows NOME = "R1" ... "Rn" of which those from `heldFrom` on are still
// being read while `held` is set, as rows read ahead from the database: the
// reader must not ask for them meanwhile (it would wait).
class HeldBackRows : public bands::RowSource
{
public:
    HeldBackRows(int rows, int heldFrom, const bool& held) : m_rows(rows), m_heldFrom(heldFrom), m_held(held) {}

    QStringList columns() const override
    {
        askedWhileHeld = askedWhileHeld || !m_started || (m_held && m_heldFrom == 0);
        return {QStringLiteral("NOME")};
    }
    bool next() override
    {
        askedWhileHeld = askedWhileHeld || waiting();
        return ++m_current < m_rows;
    }
    QVariant value(int) const override { return QStringLiteral("R%1").arg(m_current + 1); }
    void start() override { m_started = true; }
    bool waiting() override { return m_held && m_current + 1 >= m_heldFrom; }

    mutable bool askedWhileHeld = false;

private:
    int m_rows;
    int m_heldFrom;
    const bool& m_held;
    bool m_started = false;
    int m_current = -1;
};

} // namespace testing
