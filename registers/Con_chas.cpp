/*
 * Sets up a lookup over MANCHASS and adds its own step to the closing button, which puts the focus
 * into a field of the calling form. The targets handed to the base constructor are read again
 * there through definition(), so a new caller needs only another entry in that list.
 */
#include "registers/Con_chas.h"

#include "app/Pneus.h"
#include "platform/db/Database.h"

// Ties are broken by the code, so both servers list the same.
TT_con_chas::TT_con_chas(QWidget* owner)
    : registers::Lookup(owner,
                        {"T_con_chas",
                         QStringLiteral("Consulta de Chassis"),
                         "MANCHASS",
                         "C_CO",
                         {{QStringLiteral("CÓDIGO"), QStringLiteral("C_CO"), {}, {"C_EM", "C_CO"}},
                          {QStringLiteral("MARCA"), QStringLiteral("C_MA"), {}, {"C_EM", "C_MA", "C_CO"}},
                          {QStringLiteral("MODELO"), QStringLiteral("C_MO"), {}, {"C_EM", "C_MO", "C_CO"}},
                          {QStringLiteral("PNEUS"), QStringLiteral("C_NP"), {}, {"C_EM", "C_NP", "C_CO"}}},
                         {{"A", "T_cad_ass", "cod"}, {"B", "T_cad_ass2", "cod"}}})
{
}

ui::RowStatement TT_con_chas::selectRows(const QStringList& order)
{
    // With C_EM held to one value, the C_EM that leads each sort order has no effect and the next
    // column decides.
    return ui::RowStatement(QStringLiteral("SELECT * FROM MANCHASS WHERE C_EM = '001'"), order);
}

void TT_con_chas::BitBtn2Click()
{
    // Letter and caller name must both match: "A" opened from T_cad_ass puts the focus in its
    // field cod. Without a match the focus is left alone, and the base handler still runs.
    for (const registers::LookupTarget& t : definition().targets) {
        if (origem_consulta == QLatin1String(t.letter) && caller() &&
            caller()->objectName() == QLatin1String(t.caller)) {
            if (auto* field = caller()->findChild<QWidget*>(QLatin1String(t.field)))
                field->setFocus();
        }
    }
    registers::Lookup::BitBtn2Click();
}
