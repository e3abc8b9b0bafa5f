/*
 * Describes five registers as constant tables, then reads, checks and prints them with functions
 * that work for any such listing. The order of a listing's columns ties it together: selectAll
 * asks for them in that order, readRegister stores each row in it, and the bodyLine and
 * computed-text functions pick values by position. Moving a column, or inserting one before
 * others, therefore means adjusting the r[n] indexes of the same listing.
 */
#include "reports/cadastro/Cadastro.h"

#include "app/Generic.h"
#include "app/TextReport.h"
#include "data/Codes.h"

namespace reports {

namespace {

// Only exactly "1" counts as set: an empty flag, "0" or a "1" with blanks after it gives the no
// text.
QString sim(const QString& flag, const QString& yes, const QString& no)
{
    return flag == QLatin1String("1") ? yes : no;
}

} // namespace

QString destinoTroca(const QString& code)
{
    return data::destinationCaption(code);
}

const CadastroListing listagemMarcas = {
    "PNEMARCA",
    "M_CO",
    {"M_CO", "M_FA"},
    1,
    "MARCAS",
    "COD FABRICANTE",
    [](const QStringList& r) { return r[0] + QLatin1Char(' ') + Ajusta_Texto(r[1], 20) + QLatin1Char(' '); },
    "Marcas de Pneu",
    "Marcas de Pneu",
    true,
    {{"CÓDIGO", "M_CO", 0, 150}, {"DESCRIÇÃO", "M_FA", 170, 700}},
    {}};

const CadastroListing listagemTipos = {
    "PNETIPO",
    "D_CO",
    {"D_CO", "D_DE", "D_BO"},
    2,
    "TIPOS DE BORRACHA",
    "COD  DESENHO                         BORRACHA",
    [](const QStringList& r) {
        return r[0] + QStringLiteral("   ") + Ajusta_Texto(r[1], 30) + QStringLiteral("  ") + r[2];
    },
    "Tipos de Borracha",
    "Tipos de Borracha",
    false,
    {{"CÓDIGO", "D_CO", 0, 150}, {"DESENHO", "D_DE", 170, 1000}, {"BORRACHA", "D_BO", 1200, 700}},
    {}};

// The three layout columns without a register column are tied to their computed texts by name
// alone: destino, zera_rodagem and zera_troca must be spelled alike in both lists.
const CadastroListing listagemMotivos = {
    "PNETROCA",
    "T_CO",
    {"T_CO", "T_DE", "T_DT", "T_ZQ", "T_ZR"},
    3,
    "MOTIVOS DE TROCA",
    "COD  DESCRICAO                       DESTINO         RODAGEM  TROCA",
    [](const QStringList& r) {
        // Both outcomes of the first flag are five characters wide, "Sim" with two blanks or five
        // blanks, so the second flag starts at the same column either way. Nothing follows the
        // second, so it may be empty.
        return r[0] + QStringLiteral("  ") + Ajusta_Texto(r[1], 30) + QStringLiteral("  ") +
               Ajusta_Texto(destinoTroca(r[2]), 11) + sim(r[3], QStringLiteral("Sim  "), QString(5, u' ')) +
               sim(r[4], QStringLiteral("Sim "), QString());
    },
    "Motivos de Troca de Pneu",
    "Motivos de Troca de Pneus",
    false,
    {{"CÓDIGO", "T_CO", 0, 150},
     {"DESCRIÇÃO", "T_DE", 170, 960},
     {.heading = "DESTINO", .x = 1150, .width = 220, .name = "destino"},
     {.heading = "ZERA RODAGEM", .x = 1390, .width = 280, .name = "zera_rodagem"},
     {.heading = "ZERA TROCA", .x = 1690, .width = 210, .name = "zera_troca"}},
    {{"destino", [](const QStringList& r) { return destinoTroca(r[2]); }},
     {"zera_rodagem", [](const QStringList& r) { return sim(r[3], QStringLiteral("Sim"), QString()); }},
     {"zera_troca", [](const QStringList& r) { return sim(r[4], QStringLiteral("Sim"), QString()); }}}};

// The description comes last on the text line and goes in at its full length; only the cut in
// registerTextLine limits it.
const CadastroListing listagemMedidas = {"PNEMEDID",
                                         "ME_COD",
                                         {"ME_COD", "ME_DES"},
                                         871,
                                         "MEDIDAS",
                                         "CO DESCRICAO",
                                         [](const QStringList& r) { return r[0] + QLatin1Char(' ') + r[1]; },
                                         "Medidas de Pneu",
                                         "Medidas de Pneu",
                                         false,
                                         {{"CÓDIGO", "ME_COD", 0, 150}, {"DESCRIÇÃO", "ME_DES", 170, 700}},
                                         {}};

const CadastroListing listagemModelos = {
    "PNEMODEL",
    "MO_COD",
    {"MO_COD", "MO_DES", "MO_CLO", "MO_EST"},
    872,
    "MODELOS",
    "CO DESCRICAO                      LONAS      ESTRUTURA",
    [](const QStringList& r) {
        // Only "D" prints Diagonal; every other value, an empty one included, prints Radial.
        return r[0] + QLatin1Char(' ') + Ajusta_Texto(r[1], 30) + QLatin1Char(' ') + Ajusta_Texto(r[2], 10) +
               QLatin1Char(' ') +
               (r[3] == QLatin1String("D") ? QStringLiteral("Diagonal") : QStringLiteral("Radial"));
    },
    "Modelos de Pneu",
    "Modelos de Pneu",
    false,
    {{"CÓDIGO", "MO_COD", 0, 150},
     {"DESCRIÇÃO", "MO_DES", 170, 700},
     {"LONAS", "MO_CLO", 900, 200},
     {"ESTRUTURA", "MO_EST", 1150, 300}},
    {}};

// For listagemMarcas this gives SELECT M_CO, M_FA FROM PNEMARCA ORDER BY M_CO. Table and column
// names cannot be bound as query parameters, so they are written into the text and must come from
// the constant listings.
static QString selectAll(const CadastroListing& listing)
{
    QStringList columns;
    for (const char* column : listing.columns)
        columns << QLatin1String(column);
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
        .arg(columns.join(QStringLiteral(", ")), QLatin1String(listing.table), QLatin1String(listing.key));
}

std::vector<QStringList> readRegister(db::Database& db, const CadastroListing& listing)
{
    db::Query query(db, selectAll(listing));
    query.exec();
    std::vector<QStringList> rows;
    while (query.next()) {
        QStringList row;
        for (const char* column : listing.columns)
            row << db::withoutPadding(query.text(QLatin1String(column)));
        rows.push_back(row);
    }
    return rows;
}

// Just one row is fetched, the first in key order. Its key is read only once next() has found a
// row, and a blank one makes the register unlistable even if later rows have keys.
bool registerListable(db::Database& db, const CadastroListing& listing)
{
    db::Query query(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                            .arg(QLatin1String(listing.key), QLatin1String(listing.table)));
    query.exec();
    return query.next() && !query.trimmed(QLatin1String(listing.key)).isEmpty();
}

QString registerTextLine(const CadastroListing& listing, const QStringList& row)
{
    return listing.bodyLine(row).left(registerListingWidth);
}

void writeRegisterText(TextReport& report, const CadastroListing& listing,
                       const std::vector<QStringList>& rows)
{
    // The titles are set before page 1 is begun. A register without rows still gets that page,
    // with no body lines.
    report.setHeader(QLatin1String(listing.title), {QLatin1String(listing.columnTitles)});
    report.beginPage();
    for (const QStringList& row : rows)
        report.line(registerTextLine(listing, row));
}

} // namespace reports
