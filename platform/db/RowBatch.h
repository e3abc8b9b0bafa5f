#pragma once

#include "platform/db/Fixed.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace db {

// A value of a row as read from the database library, kept without a heap
// object of its own: the texts of a whole batch of rows stand one after the
// other in one buffer. A long report reads millions of values; each one a
// QVariant of its own would be an allocation made on one thread and freed
// on another.
struct Cell
{
    enum class Kind : std::uint8_t
    {
        Null,
        Text,    // in the batch's texts
        Integer, // `integer`
        Real,    // `real`
        Date,    // `integer` is the Julian day
        Variant  // `integer` is its place among the batch's variants
    };
    // The type of the value the program's driver would have given for it;
    // a NULL keeps the type of its column.
    enum class Type : std::uint8_t
    {
        String,
        Int,
        LongLong,
        ULongLong,
        Double,
        Bool,
        Date,
        ByteArray,
        Other // a Variant cell
    };

    Kind kind = Kind::Null;
    Type type = Type::String;
    std::uint32_t size = 0; // Text: its UTF-16 units
    union {
        qint64 integer = 0;
        double real;
    };

    bool isNull() const { return kind == Kind::Null; }
};

// The values of a run of rows of one statement, row after row, a cell a
// column.
class RowBatch
{
public:
    size_t width = 0;
    size_t rows = 0;
    std::vector<Cell> cells;
    QString texts;
    std::vector<QVariant> variants;
    bool last = false;
    bool failed = false;
    QString error;

    // Empties the batch for the next rows, keeping its room.
    void clear();

    const Cell& cell(size_t row, size_t column) const { return cells[row * width + column]; }
    QStringView text(const Cell& c) const
    {
        return c.kind == Cell::Kind::Text ? QStringView(texts).mid(qsizetype(c.integer), c.size) : QStringView();
    }

    // The value as the driver would have given it.
    QVariant variant(const Cell& c) const;
    // What db::textOf, db::fixedOf and db::dateOf give for that value.
    QString textOf(const Cell& c) const;
    Fixed fixedOf(const Cell& c) const;
    QDate dateOf(const Cell& c) const;

    // The cells of a new row are added one a column.
    void addNull(Cell::Type type);
    void addText(QStringView text, Cell::Type type = Cell::Type::String);
    // UTF-8 from the database library, decoded into the batch's texts.
    void addUtf8(const char* text, qsizetype bytes, Cell::Type type = Cell::Type::String);
    void addInteger(qint64 value, Cell::Type type);
    void addReal(double value);
    void addDate(const QDate& date);
    void addVariant(QVariant value);
};

} // namespace db
