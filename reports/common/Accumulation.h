#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <concepts>
#include <cstddef>
#include <vector>

namespace reports {

// The summaries of the text reports: one entry per key (retreader, brand,
// rubber type...), in the order in which each key is first met, with the
// number of occurrences and `Sums` running sums in double precision (the text
// reports do not sum in fixed point).
template <std::size_t Sums> class KeyedTotals
{
public:
    using Values = std::array<double, Sums>;
    struct Entry
    {
        QString key;
        QString name; // taken when the key is first met
        int count = 0;
        Values sums{};
    };

    // Counts one occurrence of `key` and adds `values` to its sums. `nameOf`
    // is called only for a key not met before (it may read a register).
    template <std::invocable NameOf>
    Entry& add(const QString& key, NameOf&& nameOf, const Values& values = {})
    {
        auto found = m_index.constFind(key);
        Entry* entry = nullptr;
        if (found == m_index.cend()) {
            m_index.insert(key, m_entries.size());
            m_entries.push_back(Entry{key, nameOf(), 0, {}});
            entry = &m_entries.back();
        } else {
            entry = &m_entries[*found];
        }
        ++entry->count;
        for (std::size_t i = 0; i < Sums; ++i)
            entry->sums[i] += values[i];
        return *entry;
    }
    Entry& add(const QString& key, const QString& name, const Values& values = {})
    {
        return add(
            key, [&name] { return name; }, values);
    }

    bool contains(const QString& key) const { return m_index.contains(key); }
    const std::vector<Entry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    // The sum of every entry's count and sums.
    Entry total() const
    {
        Entry all;
        for (const Entry& e : m_entries) {
            all.count += e.count;
            for (std::size_t i = 0; i < Sums; ++i)
                all.sums[i] += e.sums[i];
        }
        return all;
    }

private:
    std::vector<Entry> m_entries;
    QHash<QString, std::size_t> m_index;
};

} // namespace reports
