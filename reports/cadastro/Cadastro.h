#pragma once

#include "platform/bands/Columns.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <vector>

class TextReport;

namespace reports {

// A text of a listing's page layout computed from the row, for the label of
// the layout column that names it.
struct CadastroText
{
    const char* label;
    QString (*text)(const QStringList& row);
};

// One of the five master-data registers the listings print in key order.
// The registers serve every company, so the listings have no filter.
struct CadastroListing
{
    const char* table;
    const char* key;
    std::vector<const char*> columns; // as each row holds them, the key first
    int workFile;
    const char* title;        // title of the text pages
    const char* columnTitles; // column-title line of the text pages
    QString (*bodyLine)(const QStringList& row);
    const char* layoutTitle;   // cabec of the page layout
    const char* reportTitle;   // the page layout's name in its preview and print job
    bool titleOnFirstPageOnly; // the header is a title band rather than a page header
    // The page layout's columns: under each heading the register's column as
    // stored or, for a column without one, the label a computed text fills.
    std::vector<bands::Column> layoutColumns;
    std::vector<CadastroText> computedTexts;
};

extern const CadastroListing listagemMarcas;  // PNEMARCA, 001
extern const CadastroListing listagemTipos;   // PNETIPO, 002
extern const CadastroListing listagemMotivos; // PNETROCA, 003
extern const CadastroListing listagemMedidas; // PNEMEDID, 871
extern const CadastroListing listagemModelos; // PNEMODEL, 872

constexpr int registerListingWidth = 80;

// The word printed for the destination of a swap reason's removed tyre (T_DT).
QString destinoTroca(const QString& code);

// Every row of the register ordered by its key, each text without the blanks
// a fixed-width column pads it with.
std::vector<QStringList> readRegister(db::Database& db, const CadastroListing& listing);
// Whether the register can be listed: it has rows and the first by key has a key.
bool registerListable(db::Database& db, const CadastroListing& listing);

// The text body line of a row, cut to the listing's width.
QString registerTextLine(const CadastroListing& listing, const QStringList& row);
// The text pages of the listing: page 1, then one body line per row with the
// page test before each.
void writeRegisterText(TextReport& report, const CadastroListing& listing,
                       const std::vector<QStringList>& rows);

} // namespace reports
