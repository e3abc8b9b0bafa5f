/*
 * Links the two text fields of a tread rubber type to their columns in PNETIPO and leaves the
 * common register work to the base class Register.
 */
#include "registers/Cad_tipo.h"

#include "controls/CharEdit.h"
#include "platform/db/Database.h"

#include <QLineEdit>

TT_cad_tipo::TT_cad_tipo(QWidget* owner)
    : registers::Register(owner, "T_cad_tipo", QStringLiteral("Cadastro de Tipos de Borracha"),
                          {"PNETIPO", "D_CO"}, "T_con_tipo", QStringLiteral("Consulta Tipos de Borracha"))
{
    Ecodi = addCodeEdit(2);
    Edesc = addTextEdit("Edesc", 30, QStringLiteral("Desenho:"));
    Eborr = addTextEdit("Eborr", 20, QStringLiteral("Borracha:"));
}

void TT_cad_tipo::showRow(const db::Query& row)
{
    // The filling blanks of the stored text are taken off before it is shown.
    Edesc->setText(registers::withoutPadding(row.text(QStringLiteral("D_DE"))));
    Eborr->setText(registers::withoutPadding(row.text(QStringLiteral("D_BO"))));
}

TT_cad_tipo::Values TT_cad_tipo::updateValues() const
{
    // The key column D_CO is not among the values given back.
    return {{"D_DE", Edesc->text()}, {"D_BO", Eborr->text()}};
}

void TT_cad_tipo::clearFields()
{
    Edesc->clear();
    Eborr->clear();
}
