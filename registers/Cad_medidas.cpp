/*
 * Supplies the size-specific parts of a generic register: the constructor names the table and key
 * and adds the fields, and the overrides move the description between Edesc and the column ME_DES.
 */
#include "registers/Cad_medidas.h"

#include "controls/CharEdit.h"
#include "platform/db/Database.h"

#include <QLineEdit>

TT_cad_medidas::TT_cad_medidas(QWidget* owner)
    : registers::Register(owner, "T_cad_medidas", QStringLiteral("Cadastro de Medidas"),
                          {"PNEMEDID", "ME_COD"}, "T_con_medidas", QStringLiteral("Consulta Medidas"))
{
    Ecodi = addCodeEdit(2);
    Edesc = addTextEdit("Edesc", 20, QStringLiteral("Descrição:"));
}

void TT_cad_medidas::showRow(const db::Query& row)
{
    Edesc->setText(registers::withoutPadding(row.text(QStringLiteral("ME_DES"))));
}

TT_cad_medidas::Values TT_cad_medidas::updateValues() const
{
    return {{"ME_DES", Edesc->text()}};
}

void TT_cad_medidas::clearFields()
{
    Edesc->clear();
}
