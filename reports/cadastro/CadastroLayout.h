#pragma once

#include "platform/bands/Report.h"
#include "reports/cadastro/Cadastro.h"

namespace reports {

// The page layout of a register listing (qr_marcas, qr_tipos, qr_motivos,
// qr_medidas, qr_modelos): the standard header with the listing's title and
// column headings, on every page or, for the brands, as a title band on the
// first page only; then one detail line per register row in key order. The
// rows are read when the layout starts, the same rows the text mode writes.
// The connection must outlive the layout.
bands::Report registerLayout(db::Database& db, const CadastroListing& listing);

} // namespace reports
