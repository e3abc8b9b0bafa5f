/*
 * Supplies the position register with its fields and their link to the table, while the base class
 * Register does the common work through the overrides here. normaliseCode brings the code to its
 * key form, showRow fills the fields from a row, and updateValues gives the columns to write,
 * without the key.
 */
#include "registers/Cad_pos.h"

#include "platform/db/Database.h"
#include "platform/ui/MaskEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QValidator>

namespace {

// Position codes are typed in upper case.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Changes the text in place and accepts it, so this validator refuses no input.
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TT_cad_pos::TT_cad_pos(QWidget* owner)
    : registers::Register(owner, "T_cad_pos", QStringLiteral("Cadastro de Posições"), {"PNEPOSIC", "P_POS"},
                          "T_con_pos", QStringLiteral("Consulta Posições"))
{
    pos = new ui::MaskEdit(identificacao);
    pos->setObjectName(QStringLiteral("pos"));
    pos->setMaxLength(3);
    pos->setValidator(new UpperCase(pos));
    setCodeField(pos, QStringLiteral("Código:"));
    des = addTextEdit("des", 20, QStringLiteral("Descrição:"));
    atu = new QCheckBox(QStringLiteral("Atualizar KM dos Pneus que estiverem nesta Posição"), identificacao);
    atu->setObjectName(QStringLiteral("atu"));
    atu->setChecked(true);
    addField(atu);
}

// The key is the code trimmed and filled with blanks to three characters, as
// the tyres and the associations hold it.
void TT_cad_pos::normaliseCode()
{
    // "E1" becomes "E1 ", and an empty field becomes three blanks.
    pos->setText((pos->text().trimmed() + QStringLiteral("   ")).left(3));
}

void TT_cad_pos::showRow(const db::Query& row)
{
    des->setText(registers::withoutPadding(row.text(QStringLiteral("P_DES"))));
    // Anything but "S", a blank included, unchecks the box.
    atu->setChecked(row.trimmed(QStringLiteral("P_ATU")) == QLatin1String("S"));
}

TT_cad_pos::Values TT_cad_pos::updateValues() const
{
    return {{"P_DES", des->text()}, {"P_ATU", atu->isChecked() ? QStringLiteral("S") : QStringLiteral("N")}};
}

void TT_cad_pos::clearFields()
{
    des->clear();
    atu->setChecked(true);
}
