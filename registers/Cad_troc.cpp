#include "registers/Cad_troc.h"

#include "app/MenuPrinc.h"
#include "controls/CharEdit.h"
#include "controls/RadioGroup.h"
#include "data/Codes.h"
#include "data/GeneralParameters.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TT_cad_troc::TT_cad_troc(QWidget* owner)
    : registers::Register(owner, "T_cad_troc", QStringLiteral("Cadastro de Motivos de Troca"),
                          {"PNETROCA", "T_CO"}, "T_con_troc", QStringLiteral("Consulta Motivo de Troca"))
{
    Ecodi = addCodeEdit(3);
    desc = addTextEdit("desc", 30, QStringLiteral("Descrição:"));

    dest = new controls::RadioGroup(QStringLiteral(" Condição (Destino) "), data::destinationCaptions(), 2,
                                    identificacao);
    dest->setObjectName(QStringLiteral("dest"));
    dest->setItemIndex(0);
    // Enter does nothing in the destination.
    for (int i = 0; i < dest->count(); ++i)
        setEnterAction(dest->item(i), {});
    addField(dest);

    auto* zerar = new QGroupBox(QStringLiteral(" Zerar "), identificacao);
    auto* zerarLayout = new QHBoxLayout(zerar);
    zerq = new QCheckBox(QStringLiteral("Rodagem"), zerar);
    zerq->setObjectName(QStringLiteral("zerq"));
    zerq->setEnabled(false);
    zerr = new QCheckBox(QStringLiteral("Km de Troca"), zerar);
    zerr->setObjectName(QStringLiteral("zerr"));
    zerr->setChecked(true);
    zerarLayout->addWidget(zerq);
    zerarLayout->addWidget(zerr);
    addField(zerar);

    auto* subconditions = new QGroupBox(QStringLiteral(" Sub-Condição (Destino) "), identificacao);
    auto* subLayout = new QVBoxLayout(subconditions);
    m_subconditions = new QButtonGroup(subconditions);
    for (int i = 0; i < 6; ++i) {
        sc[i] = new QRadioButton(subconditions);
        sc[i]->setObjectName(QStringLiteral("sc%1").arg(i + 1));
        m_subconditions->addButton(sc[i], i + 1);
        subLayout->addWidget(sc[i]);
    }
    sc[0]->setChecked(true);
    addField(subconditions);
}

// The sub-conditions in use and their captions come from the parameters of
// company "001"; a hidden radio still counts when it is checked.
void TT_cad_troc::FormActivate()
{
    for (QRadioButton* r : sc)
        r->hide();
    if (const auto p = data::readGeneralParameters(MenuPrinc->db, data::generalParametersCompany)) {
        for (int i = 0; i < 6; ++i) {
            sc[i]->setText(p->subConditionCaptions[size_t(i)]);
            sc[i]->setVisible(p->subConditionInUse[size_t(i)]);
        }
    }
    Register::FormActivate();
}

void TT_cad_troc::showRow(const db::Query& row)
{
    desc->setText(registers::withoutPadding(row.text(QStringLiteral("T_DE"))));
    // A destination that is not one digit of the list chooses none.
    const QString destination = row.trimmed(QStringLiteral("T_DT"));
    const bool digit = destination.size() == 1 && destination[0].isDigit();
    dest->setItemIndex(digit ? destination.toInt() : -1);
    zerq->setChecked(row.trimmed(QStringLiteral("T_ZQ")) == QLatin1String("1"));
    zerr->setChecked(row.trimmed(QStringLiteral("T_ZR")) == QLatin1String("1"));
    bool number = false;
    if (QAbstractButton* r = m_subconditions->button(row.trimmed(QStringLiteral("T_SC")).toInt(&number));
        number && r)
        r->setChecked(true);
}

// A reason shown without a valid destination (a stored one outside "0" to
// "4") is not stored under a new code until the user picks one.
bool TT_cad_troc::insertAllowed()
{
    if (dest->itemIndex() >= 0)
        return true;
    ui::warning(QStringLiteral("Atenção !  Informe a Condição (Destino)"));
    return false;
}

// With no destination chosen (the stored one was not valid) an alter leaves
// the stored destination as it is.
TT_cad_troc::Values TT_cad_troc::updateValues() const
{
    Values values = {{"T_DE", desc->text()}};
    if (dest->itemIndex() >= 0)
        values.push_back({"T_DT", QString::number(dest->itemIndex())});
    values.push_back({"T_ZQ", flag(zerq)});
    values.push_back({"T_ZR", flag(zerr)});
    values.push_back({"T_SC", QString::number(m_subconditions->checkedId())});
    return values;
}

void TT_cad_troc::clearFields()
{
    desc->clear();
    dest->setItemIndex(0);
    sc[0]->setChecked(true);
    zerq->setChecked(false);
    zerr->setChecked(true);
}
