/*
 * Edits tyre models on top of registers::Register, adding a description, a ply field and a pair of
 * radio buttons for the structure. showRow fills them from a row, updateValues turns them back
 * into column values and clearFields returns them to the state the constructor leaves.
 */
#include "registers/Cad_modelos.h"

#include "controls/CharEdit.h"
#include "data/Codes.h"
#include "platform/db/Database.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

TT_cad_modelos::TT_cad_modelos(QWidget* owner)
    : registers::Register(owner, "T_cad_modelos", QStringLiteral("Cadastro de Modelos"),
                          {"PNEMODEL", "MO_COD"}, "T_con_modelos", QStringLiteral("Consulta Modelos"))
{
    Ecodi = addCodeEdit(2);
    Edesc = addTextEdit("Edesc", 20, QStringLiteral("Descrição:"));
    Ecaplo = addTextEdit("Ecaplo", 3, QStringLiteral("Cap. Lonas:"));
    auto* structure = new QWidget(identificacao);
    auto* row = new QHBoxLayout(structure);
    row->setContentsMargins(0, 0, 0, 0);
    est1 = new QRadioButton(data::structureCaptions()[0], structure);
    est1->setObjectName(QStringLiteral("est1"));
    est2 = new QRadioButton(data::structureCaptions()[1], structure);
    est2->setObjectName(QStringLiteral("est2"));
    auto* group = new QButtonGroup(structure);
    group->addButton(est1);
    group->addButton(est2);
    row->addWidget(est1);
    row->addWidget(est2);
    row->addStretch();
    // One button of the exclusive group has to start checked; from then on exactly one is, which
    // lets updateValues test est1 alone.
    est2->setChecked(true);
    addField(QStringLiteral("Estrutura:"), structure);
}

// Any structure other than diagonal is shown, and stored again, as radial.
void TT_cad_modelos::showRow(const db::Query& row)
{
    Edesc->setText(registers::withoutPadding(row.text(QStringLiteral("MO_DES"))));
    Ecaplo->setText(registers::withoutPadding(row.text(QStringLiteral("MO_CLO"))));
    (row.trimmed(QStringLiteral("MO_EST")) == QLatin1String("D") ? est1 : est2)->setChecked(true);
}

TT_cad_modelos::Values TT_cad_modelos::updateValues() const
{
    return {{"MO_DES", Edesc->text()},
            {"MO_CLO", Ecaplo->text()},
            {"MO_EST", est1->isChecked() ? QStringLiteral("D") : QStringLiteral("R")}};
}

void TT_cad_modelos::clearFields()
{
    Edesc->clear();
    Ecaplo->clear();
    // An exclusive group has no empty state to return to, so clearing means going back to the
    // radial default set in the constructor.
    est2->setChecked(true);
}
