/*
 * Builds the elements of report bands and turns row values into the text a field shows. A band's
 * label and field fill in an Element and hand it to add, and handlers later find it by name.
 * FieldFormat reads a mask once as plain, date or number, and its append methods then choose by
 * that and by the type of the value. Values arrive either as variants or as cells of a batch; the
 * cell path writes the common kinds directly and passes the others to the variant path, so both
 * must show a value alike.
 */
#include "platform/bands/Report.h"

#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"

#include <stdexcept>

namespace bands {

// The reference is good until the next element is added, since the vector may then move its
// elements.
Element& Band::add(Element element)
{
    elements.push_back(std::move(element));
    return elements.back();
}

namespace {

Element placed(ElementKind kind, const QString& name, int x, int y, int width, int height)
{
    Element e;
    e.kind = kind;
    e.name = name;
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    return e;
}

} // namespace

Element& Band::label(int x, int y, int width, int height, const QString& text, const QString& name)
{
    Element e = placed(ElementKind::Label, name, x, y, width, height);
    e.text = text;
    return add(std::move(e));
}

// The column also serves as the element's name, so handlers find a field by its column. With two
// fields on one column, the lookup returns the first.
Element& Band::field(int x, int y, int width, int height, const QString& column, const QString& mask)
{
    Element e = placed(ElementKind::Field, column, x, y, width, height);
    e.column = column;
    e.mask = mask;
    return add(std::move(e));
}

Element& Band::operator[](const QString& name)
{
    for (Element& e : elements) {
        if (e.name == name)
            return e;
    }
    throw std::logic_error("report band has no element " + name.toStdString());
}

namespace {

// Upper and lower case are alike here, so "DD/MM/YYYY" is a date mask too; any other text is taken
// as a number format.
bool isDateMask(const QString& mask)
{
    return mask.size() == 10 && mask.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Reads the mask again on each call; for many values of one field, keep a FieldFormat.
QString formatValue(const QVariant& value, const QString& mask)
{
    return FieldFormat(mask)(value);
}

// The number format's initializer reads m_plain and m_date, so they must stay declared before it
// in the class.
FieldFormat::FieldFormat(const QString& mask)
    : m_plain(mask.isEmpty()), m_date(isDateMask(mask)), m_number(m_plain || m_date ? QString() : mask)
{
}

QString FieldFormat::operator()(const QVariant& value) const
{
    QString out;
    append(out, value);
    return out;
}

void FieldFormat::append(QString& out, const QVariant& value) const
{
    // A null adds nothing, not a zero, whatever the mask.
    if (!value.isValid() || value.isNull())
        return;
    if (m_date) {
        text::appendDate(out, db::dateOf(value));
        return;
    }
    // A registered type gets its id at run time, so it cannot be a case of the switch below and is
    // tested apart.
    const bool fixed = value.metaType() == QMetaType::fromType<db::Fixed>();
    if (m_plain) {
        if (value.typeId() == QMetaType::QDate) {
            text::appendDate(out, value.toDate());
        } else if (fixed) {
            out += value.value<db::Fixed>().toString();
        } else if (value.typeId() == QMetaType::QString) {
            // Without the padding of a fixed-width column, read where the
            // value holds it.
            appendUnpadded(out, *static_cast<const QString*>(value.constData()));
        } else {
            out += db::withoutPadding(value.toString());
        }
        return;
    }
    if (fixed) {
        out += m_number.format(value.value<db::Fixed>());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        out += m_number.format(value.toDouble());
        return;
    case QMetaType::QString:
        appendNumberText(out, *static_cast<const QString*>(value.constData()));
        return;
    default:
        out += m_number.format(db::Fixed::fromVariant(value));
        return;
    }
}

void FieldFormat::appendNumberText(QString& out, QStringView text) const
{
    // Decimal text, as a server hands out NUMERIC: exact while it has no
    // more decimals than the fixed point keeps.
    const QStringView s = text.trimmed();
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    bool ok = false;
    // "1.23456" has 7 - 1 - 1 = 5 decimals and goes through double; "12.3450" has 4 and stays
    // exact in fixed point.
    if (point >= 0 && s.size() - point - 1 > 4) {
        const double d = s.toDouble(&ok);
        if (ok) {
            out += m_number.format(d);
            return;
        }
    }
    const db::Fixed f = db::Fixed::parse(text, &ok);
    if (ok) {
        out += m_number.format(f);
        return;
    }
    // Text that is no number is shown as it is, without its padding, instead of being dropped.
    appendUnpadded(out, text);
}

// Cuts trailing spaces only: "AB  " gives "AB", leading spaces stay, and a text of spaces adds
// nothing.
void FieldFormat::appendUnpadded(QString& out, QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    out += text.first(end);
}

void FieldFormat::appendDateText(QString& out, QStringView text)
{
    // A date as the database keeps it in text, "yyyy-mm-dd", has the digits
    // it shows: they are moved into their places when the date is one.
    const auto number = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    // The length is tested first because the positions after it are read unchecked. A longer text
    // passes too, and what follows the tenth character is ignored.
    if (text.size() >= 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        const int year = number(0, 4);
        const int month = number(5, 2);
        const int day = number(8, 2);
        // "2024-03-05" becomes "05/03/2024". "2024-02-30" has the right shape but is no date, so
        // it goes to the general conversion below.
        if (year >= 1 && month >= 0 && day >= 0 && QDate::isValid(year, month, day)) {
            const QChar shown[10] = {text[8], text[9], u'/', text[5], text[6], u'/',
                                     text[0], text[1], text[2], text[3]};
            out.append(shown, 10);
            return;
        }
    }
    text::appendDate(out, db::dateOfText(text));
}

// A case that returns has written its text; one that breaks leaves the cell to the variant path at
// the end. A change to how a value is shown there must be made here too.
void FieldFormat::append(QString& out, const db::RowBatch& batch, const db::Cell& cell) const
{
    // The kinds of value a listing reads by the million are written here as
    // the variant path writes them; any other goes through it.
    using Kind = db::Cell::Kind;
    switch (cell.kind) {
    case Kind::Null:
        return;
    case Kind::Date:
        if (m_date || m_plain) {
            text::appendDate(out, QDate::fromJulianDay(cell.integer));
            return;
        }
        break;
    case Kind::Text:
        if (m_date)
            appendDateText(out, batch.text(cell));
        else if (m_plain)
            appendUnpadded(out, batch.text(cell));
        else
            appendNumberText(out, batch.text(cell));
        return;
    case Kind::Real:
        if (!m_date && !m_plain) {
            out += m_number.format(cell.real);
            return;
        }
        break;
    case Kind::Integer:
        // A Bool is stored as an integer but goes through its variant, so it is not formatted here
        // as a plain number.
        if (!m_date && !m_plain && cell.type != db::Cell::Type::Bool) {
            out += m_number.format(db::Fixed::fromInt(cell.integer));
            return;
        }
        break;
    case Kind::Variant:
        break;
    }
    append(out, batch.variant(cell));
}

} // namespace bands
