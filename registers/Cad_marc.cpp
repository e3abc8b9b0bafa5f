#include "registers/Cad_marc.h"

#include "controls/CharEdit.h"
#include "platform/db/Database.h"

#include <QLineEdit>

TT_cad_marc::TT_cad_marc(QWidget* owner)
    : registers::Register(owner, "T_cad_marc", QStringLiteral("Cadastro de Marcas"), {"PNEMARCA", "M_CO"},
                          "T_con_marc", QStringLiteral("Consulta Marcas"))
{
    Ecodi = addCodeEdit(3);
    Efabri = addTextEdit("Efabri", 20, QStringLiteral("Fabricante:"));
}

void TT_cad_marc::showRow(const db::Query& row)
{
    Efabri->setText(registers::withoutPadding(row.text(QStringLiteral("M_FA"))));
}

// Only the name is edited here; the description the reports print, the notes
// and the group get their fixed first values.
TT_cad_marc::Values TT_cad_marc::insertValues() const
{
    return {{"M_CO", Ecodi->text()},          {"M_DE", QString()},      {"M_OBS", QString()},
            {"M_GRU", QStringLiteral("   ")}, {"M_FA", Efabri->text()}, {"M_TIP", QStringLiteral("R")}};
}

TT_cad_marc::Values TT_cad_marc::updateValues() const
{
    return {{"M_FA", Efabri->text()}};
}

void TT_cad_marc::clearFields()
{
    Efabri->clear();
}
