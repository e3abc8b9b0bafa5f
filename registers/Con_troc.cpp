/*
 * Sets up a lookup over PNETROCA in which three of the five columns show words made from stored
 * codes. Their text functions read the grid row and change only what is displayed; sorting still
 * goes by the stored columns.
 */
#include "registers/Con_troc.h"

#include "platform/ui/QueryGrid.h"

namespace {

// Rows without a code show no words.
bool hasCode(const ui::QueryGrid& grid, int row)
{
    return !grid.text(row, QStringLiteral("T_CO")).trimmed().isEmpty();
}

// "0" gives ESTOQUE and "4" gives VENDIDO. The checks for a single character from 0 to 4 come
// before the lookup because the digit is the index into the five words; other values show nothing.
QString destination(const ui::QueryGrid& grid, int row)
{
    static const QStringList words = {QStringLiteral("ESTOQUE"), QStringLiteral("RECAPADOR"),
                                      QStringLiteral("CONSERTO"), QStringLiteral("SUCATA"),
                                      QStringLiteral("VENDIDO")};
    const QString value = grid.text(row, QStringLiteral("T_DT")).trimmed();
    if (!hasCode(grid, row) || value.size() != 1 || value[0] < QLatin1Char('0') ||
        value[0] > QLatin1Char('4'))
        return {};
    return words[value[0].unicode() - '0'];
}

// Exactly "1" gives S; any other value, an empty one included, gives N.
QString flag(const ui::QueryGrid& grid, int row, const QString& field)
{
    if (!hasCode(grid, row))
        return {};
    return grid.text(row, field).trimmed() == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// DESTINO is ordered by T_DT, so the words follow their digits and not the alphabet: RECAPADOR (1)
// comes before CONSERTO (2).
TT_con_troc::TT_con_troc(QWidget* owner)
    : registers::Lookup(
          owner,
          {"T_con_troc",
           QStringLiteral("Consulta do Cadastro de Motivos de Trocas"),
           "PNETROCA",
           "T_CO",
           {{QStringLiteral("CÓDIGO"), QStringLiteral("T_CO"), {}, {"T_CO"}},
            {QStringLiteral("DESCRIÇÃO"), QStringLiteral("T_DE"), {}, {"T_DE", "T_CO"}},
            {QStringLiteral("DESTINO"), QString(), {}, {"T_DT", "T_CO"}, destination},
            {QStringLiteral("RODAGEM"),
             QString(),
             {},
             {"T_ZQ", "T_CO"},
             [](const ui::QueryGrid& grid, int row) { return flag(grid, row, QStringLiteral("T_ZQ")); }},
            {QStringLiteral("KM TROCA"),
             QString(),
             {},
             {"T_ZR", "T_CO"},
             [](const ui::QueryGrid& grid, int row) { return flag(grid, row, QStringLiteral("T_ZR")); }}},
           {{"A", "T_cad_troc", "Ecodi", "desc"},
            {"B", "T_dig_troc", "t_mot", "Incluir", /*focusWhenEnabled=*/true}}})
{
}
