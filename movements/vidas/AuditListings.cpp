/*
 * Lays a tyre's audit out as text in fixed columns, one list each for swaps, retreads and repairs.
 * Each audit line holds the index of the movement it checks: the movement gives the descriptive
 * columns, the audit line the recomputed kilometres and, outside the open swap, the stored ones.
 * The indexes are used unchecked, so the audit must come from the same lives, with their rows
 * still in the same order.
 */
#include "movements/vidas/AuditListings.h"

#include "app/Generic.h"
#include "movements/vidas/AuditRows.h"
#include "platform/text/DisplayFormat.h"
#include "platform/text/NumberFormat.h"

namespace movements {

using db::Fixed;

// Both bounds are exclusive, and the minus sign costs one digit: 9999999.9 and -999999.9 take nine
// characters, 10000000.0 and -1000000.0 take ten.
bool fitsListing(Fixed value)
{
    return value < Fixed::fromInt(10000000) && value > Fixed::fromInt(-1000000);
}

namespace {

// A figure right-aligned in its field; one that does not fit fills it with "#".
QString field(Fixed value, int width)
{
    const QString text = text::formatNumber(value, 1, false);
    return text.size() > width ? QString(width, QLatin1Char('#'))
                               : text.rightJustified(width, QLatin1Char(' '));
}

const QString dashes(55, QLatin1Char('-'));

// The head fills 35 characters (10+5+1+6+8+1+3+1) and either branch below adds 20, so the figures
// end at 55, the width of the dashes, and the mark stands just past them.
QString swapLine(const SwapMovement& m, const AuditLine& line, bool open, Fixed swapKm)
{
    QString s = Ajusta_Texto(text::formatDate(m.date), 10) +
                (isFitting(m) ? QStringLiteral("  <  ") : QStringLiteral("  >  ")) +
                Ajusta_Texto(m.movement, 1) + QString(6, QLatin1Char(' ')) + Ajusta_Texto(m.vehicle, 8) +
                QLatin1Char(' ') + Ajusta_Texto(m.position, 3) + QLatin1Char(' ');
    // The open swap takes its stored figure from the tyre itself; on other lines a fitting leaves
    // that column blank.
    if (open)
        s += QLatin1Char(' ') + field(swapKm, 9) + field(line.value, 10);
    else
        s += (isFitting(m) ? QString(10, QLatin1Char(' ')) : field(line.stored, 10)) + QLatin1Char(' ') +
             (line.recomputed ? field(line.value, 9) : QString(9, QLatin1Char(' ')));
    if (line.marked)
        s += QLatin1Char('*');
    return db::withoutPadding(s.left(60));
}

QString returnLine(const QString& head, const AuditLine& line)
{
    return (head + field(line.stored, 9) + QLatin1Char(' ') + field(line.value, 9) +
            (line.marked ? QStringLiteral(" *") : QString()))
        .left(60);
}

QStringList returnLines(const std::vector<ReturnMovement>& rows, const std::vector<AuditLine>& lines)
{
    QStringList out{QStringLiteral("DATA       REFORMADOR                RODAGEM   APURAÇÃO"), dashes};
    for (const AuditLine& l : lines) {
        const ReturnMovement& r = rows[size_t(l.row)];
        out << returnLine(Ajusta_Texto(text::formatDate(r.date), 10) + QLatin1Char(' ') +
                              Ajusta_Texto(r.retreader, 6) + QLatin1Char(' ') +
                              Ajusta_Texto(r.retreaderName, 16) + QLatin1Char(' '),
                          l);
    }
    return out;
}

} // namespace

QString keptText()
{
    return QStringLiteral("   Km mantido: não se sabe que veículo rebocou a carreta");
}

AuditListings auditListings(const TyreLives& lives, const LifeAudit& a)
{
    AuditListings out;
    out.swaps << QStringLiteral("DATA        COL/RET   VEICULO  POS KM-POSICAO  APURAÇÃO") << dashes;
    for (const AuditLine& l : a.swapLines) {
        out.swaps << swapLine(a.grid[size_t(l.row)], l, l.row == a.open, lives.tyre.figures.swapKm);
        if (l.kept)
            out.swaps << keptText();
    }
    out.swaps << dashes;

    out.retreads = returnLines(lives.retreads, a.retreadLines);
    // 35 is the width of a return line's head (10+1+6+1+16+1), which keeps the open life's figures
    // under the same columns.
    out.retreads << dashes << returnLine(Ajusta_Texto(QStringLiteral("RODAGEM EM ABERTO"), 35), a.openLife);
    out.repairs = returnLines(lives.repairs, a.repairLines);
    return out;
}

} // namespace movements
