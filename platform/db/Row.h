#pragma once

#include "platform/db/Fixed.h"
#include "platform/db/RowBatch.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {

// A row of a statement's rows, or of rows held in memory: what db::Rows
// holds as its current row, and what the bands and their handlers see, a copy
// of their source's current row, so that a group footer still sees the last
// row of its group after the source has moved past it. A row read ahead from the database
// keeps the batch of cells it stands in, and makes a value a QVariant only
// when a handler asks for it.
class Row
{
public:
    Row() = default;

    // False before the first row and on an empty report.
    bool isValid() const { return m_batch || !m_values.empty(); }
    // The place of a column (any case), -1 when the rows have no such column.
    int column(const QString& name) const;
    // A null value for a column the rows do not have.
    const QVariant& value(int column) const;
    const QVariant& value(const QString& name) const { return value(column(name)); }
    // The text without the padding of fixed-width columns; NULL reads as "".
    QString text(const QString& name) const { return text(column(name)); }
    QString text(int column) const;
    // The same seen where the row holds it, or in `keep` for a value that is
    // not a text cell; valid while the row and `keep` are.
    QStringView textView(int column, QString& keep) const;
    Fixed fixed(const QString& name) const { return fixed(column(name)); } // NULL reads as zero
    Fixed fixed(int column) const;
    QDate date(const QString& name) const { return date(column(name)); } // NULL or '' reads as an invalid date
    QDate date(int column) const;
    int integer(const QString& name) const { return integer(column(name)); } // NULL reads as zero
    int integer(int column) const;
    bool isNull(int column) const;

    // The cell of a column of a row read ahead, and its batch; null for
    // other rows and for a column the rows do not have.
    const Cell* cell(int column) const;
    const RowBatch* batch() const { return m_batch.get(); }

    // For the sources: the index of the columns by their names in capitals,
    // kept by the source; the row's values, one a column, or its place among
    // the cells of a batch.
    void setIndex(const QHash<QString, int>* index) { m_index = index; }
    void setValues(size_t columns, const std::function<QVariant(int)>& value);
    void setCells(std::shared_ptr<const RowBatch> batch, size_t row);
    size_t width() const { return m_width; }
    // The number of columns a row from memory is to take.
    void setWidth(size_t columns) { m_width = columns; }

private:
        const QHash<QString, int>* m_index = nullptr;
    size_t m_width = 0;
    // The values of a row from memory; of a row of cells, those made so far.
    mutable std::vector<QVariant> m_values;
    std::shared_ptr<const RowBatch> m_batch;
    const Cell* m_cells = nullptr;
    // Which of m_values were made for the current row of cells.
    mutable std::vector<std::uint32_t> m_madeFor;
    std::uint32_t m_generation = 0;
};

} // namespace db
