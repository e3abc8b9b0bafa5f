/*
 * Packs values into the cells of a batch and turns cells back into QVariants, texts, numbers and
 * dates. The add functions append one cell each; texts go to one shared buffer and values without
 * a compact form to a side list, so such a cell holds just a position and means nothing without
 * its batch. The readers answer from the cell where they can, and otherwise build the QVariant and
 * use the conversions of db. Adding cells does not touch `rows` or `width`: whoever fills the
 * batch keeps them in step.
 */
#include "platform/db/RowBatch.h"

#include "platform/db/Database.h"

namespace db {

namespace {

QMetaType metaTypeOf(Cell::Type type)
{
    switch (type) {
    case Cell::Type::String:
        return QMetaType::fromType<QString>();
    case Cell::Type::Int:
        return QMetaType::fromType<int>();
    case Cell::Type::LongLong:
        return QMetaType::fromType<qlonglong>();
    case Cell::Type::ULongLong:
        return QMetaType::fromType<qulonglong>();
    case Cell::Type::Double:
        return QMetaType::fromType<double>();
    case Cell::Type::Bool:
        return QMetaType::fromType<bool>();
    case Cell::Type::Date:
        return QMetaType::fromType<QDate>();
    case Cell::Type::ByteArray:
        return QMetaType::fromType<QByteArray>();
    case Cell::Type::Other:
        break;
    }
    // An Other cell names no type of its own, so its null is given as a null string.
    return QMetaType::fromType<QString>();
}

} // namespace

// `width` is left as it was, so the code that refills the batch must see that it fits the new
// rows.
void RowBatch::clear()
{
    rows = 0;
    cells.clear();
    // resize(0) keeps the buffer's capacity, where QString::clear() would give it up.
    texts.resize(0);
    variants.clear();
    last = false;
    failed = false;
    error.clear();
}

QVariant RowBatch::variant(const Cell& c) const
{
    switch (c.kind) {
    case Cell::Kind::Null:
        // The QVariant is null but still typed: a NULL in an Int column gives a null int.
        return QVariant(metaTypeOf(c.type));
    case Cell::Kind::Text:
        return QVariant(text(c).toString());
    case Cell::Kind::Integer:
        switch (c.type) {
        case Cell::Type::Int:
            return QVariant(int(c.integer));
        case Cell::Type::ULongLong:
            // Undoes the storing in a signed field: a cell holding -1 comes back as
            // 18446744073709551615.
            return QVariant(qulonglong(c.integer));
        case Cell::Type::Bool:
            return QVariant(c.integer != 0);
        default:
            return QVariant(qlonglong(c.integer));
        }
    case Cell::Kind::Real:
        return QVariant(c.real);
    case Cell::Kind::Date:
        return QVariant(QDate::fromJulianDay(c.integer));
    case Cell::Kind::Variant:
        return variants[size_t(c.integer)];
    }
    return {};
}

QString RowBatch::textOf(const Cell& c) const
{
    switch (c.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Text:
        return text(c).toString();
    default:
        return db::textOf(variant(c));
    }
}

Fixed RowBatch::fixedOf(const Cell& c) const
{
    switch (c.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Integer:
        // A Bool cell is left to db::fixedOf, so that it is converted by the same rule as a bool
        // QVariant.
        if (c.type != Cell::Type::Bool)
            return Fixed::fromInt(c.integer);
        break;
    case Cell::Kind::Real:
        return Fixed::fromDouble(c.real);
    case Cell::Kind::Text: {
        bool ok = false;
        const Fixed f = Fixed::parse(text(c), &ok);
        // A text that does not parse as a number reads like NULL, with no error told.
        return ok ? f : Fixed();
    }
    default:
        break;
    }
    return db::fixedOf(variant(c));
}

QDate RowBatch::dateOf(const Cell& c) const
{
    switch (c.kind) {
    case Cell::Kind::Null:
        return {};
    case Cell::Kind::Date:
        return QDate::fromJulianDay(c.integer);
    case Cell::Kind::Text:
        return dateOfText(text(c));
    default:
        return db::dateOf(variant(c));
    }
}

void RowBatch::addNull(Cell::Type type)
{
    Cell c;
    c.type = type;
    cells.push_back(c);
}

void RowBatch::addText(QStringView text, Cell::Type type)
{
    Cell c;
    c.kind = Cell::Kind::Text;
    c.type = type;
    // Taken before the append: after "AB", the text "XYZ" gets position 2 and size 3. It is a
    // position and not a pointer because the buffer may move as it grows.
    c.integer = texts.size();
    c.size = std::uint32_t(text.size());
    texts.append(text);
    cells.push_back(c);
}

void RowBatch::addUtf8(const char* text, qsizetype bytes, Cell::Type type)
{
    Cell c;
    c.kind = Cell::Kind::Text;
    c.type = type;
    const qsizetype start = texts.size();
    c.integer = start;
    // Codes and names are mostly plain ASCII: widened in place; anything
    // else goes through the decoder.
    qsizetype i = 0;
    const auto* bytesIn = reinterpret_cast<const unsigned char*>(text);
    // In UTF-8 a byte below 0x80 is a whole character, so if all are, each byte becomes exactly
    // one UTF-16 unit.
    while (i < bytes && bytesIn[i] < 0x80)
        ++i;
    // An empty text comes this way too and gives a Text cell of size 0, which is not a NULL.
    if (i == bytes) {
        texts.resize(start + bytes);
        char16_t* out = reinterpret_cast<char16_t*>(texts.data()) + start;
        for (qsizetype k = 0; k < bytes; ++k)
            out[k] = char16_t(bytesIn[k]);
    } else {
        texts.append(QString::fromUtf8(text, bytes));
    }
    // Measured from what was appended, since the counts can differ: "é" is two bytes but one unit.
    c.size = std::uint32_t(texts.size() - start);
    cells.push_back(c);
}

void RowBatch::addInteger(qint64 value, Cell::Type type)
{
    Cell c;
    c.kind = Cell::Kind::Integer;
    c.type = type;
    c.integer = value;
    cells.push_back(c);
}

void RowBatch::addReal(double value)
{
    Cell c;
    c.kind = Cell::Kind::Real;
    c.type = Cell::Type::Double;
    c.real = value;
    cells.push_back(c);
}

void RowBatch::addDate(const QDate& date)
{
    // An invalid date has no Julian day to store, so it is kept whole as a QVariant.
    if (!date.isValid()) {
        addVariant(QVariant(date));
        return;
    }
    Cell c;
    c.kind = Cell::Kind::Date;
    c.type = Cell::Type::Date;
    c.integer = date.toJulianDay();
    cells.push_back(c);
}

void RowBatch::addVariant(QVariant value)
{
    Cell c;
    c.kind = Cell::Kind::Variant;
    c.type = Cell::Type::Other;
    // The place is the list's size before the push, so the first variant of a batch gets 0.
    c.integer = qint64(variants.size());
    variants.push_back(std::move(value));
    cells.push_back(c);
}

} // namespace db
