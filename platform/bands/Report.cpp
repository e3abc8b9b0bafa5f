#include "platform/bands/Report.h"

#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"

#include <stdexcept>

namespace bands {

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

bool isDateMask(const QString& mask)
{
    return mask.size() == 10 && mask.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString formatValue(const QVariant& value, const QString& mask)
{
    return FieldFormat(mask)(value);
}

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
    if (!value.isValid() || value.isNull())
        return;
    if (m_date) {
        text::appendDate(out, db::dateOf(value));
        return;
    }
    const bool fixed = value.metaType() == QMetaType::fromType<db::Fixed>();
    if (m_plain) {
        if (value.typeId() == QMetaType::QDate) {
            text::appendDate(out, value.toDate());
        } else if (fixed) {
            out += value.value<db::Fixed>().toString();
        } else if (value.typeId() == QMetaType::QString) {
            // Without the padding of a fixed-width column, read where the
            // value holds it.
            const QString& text = *static_cast<const QString*>(value.constData());
            qsizetype end = text.size();
            while (end > 0 && text[end - 1] == QLatin1Char(' '))
                --end;
            out += QStringView(text).first(end);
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
    case QMetaType::QString: {
        // Decimal text, as a server hands out NUMERIC: exact while it has no
        // more decimals than the fixed point keeps.
        const QString& text = *static_cast<const QString*>(value.constData());
        const QStringView s = QStringView(text).trimmed();
        const qsizetype point = s.indexOf(QLatin1Char('.'));
        bool ok = false;
        if (point >= 0 && s.size() - point - 1 > 4) {
            const double d = s.toDouble(&ok);
            if (ok) {
                out += m_number.format(d);
                return;
            }
        }
        const db::Fixed f = db::Fixed::parse(text, &ok);
        out += ok ? m_number.format(f) : db::withoutPadding(text);
        return;
    }
    default:
        out += m_number.format(db::Fixed::fromVariant(value));
        return;
    }
}

} // namespace bands
