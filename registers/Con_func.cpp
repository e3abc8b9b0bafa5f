#include "registers/Con_func.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QVBoxLayout>

TT_con_func::TT_con_func(QWidget* owner)
    : registers::Lookup(
          owner, {"T_con_func",
                  QStringLiteral("Consulta de Funcionários"),
                  "FREFUNCI",
                  "F_COD",
                  {{QStringLiteral("CODIGO"), QStringLiteral("F_COD"), {"F_EMP", "F_COD"}},
                   {QStringLiteral("NOME"), QStringLiteral("F_NOM"), {"F_EMP", "F_NOM", "F_COD"}},
                   {QStringLiteral("APELIDO"), QStringLiteral("F_APE"), {"F_EMP", "F_APE", "F_COD"}},
                   {QStringLiteral("FUNCAO"), QStringLiteral("F_DE"), {"F_EMP", "F_DE", "F_COD"}}},
                  {{"A", "T_dig_troc", "exe"}, {"B", "T_cad_req", "sol"}, {"C", "T_dig_sulcos", "exe"}}})
{
    // A copy of the main form's list that only chooses whose employees are
    // shown, so it is not the switching company list.
    todas_as_empresas = new QComboBox(this);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    QComboBox* source = MenuPrinc->todas_as_empresas;
    for (int i = 0; i < source->count(); ++i) {
        todas_as_empresas->addItem(source->itemText(i));
        if (source->itemText(i).left(3) == codigo_empresa.str().left(3))
            todas_as_empresas->setCurrentIndex(i);
    }
    body()->insertWidget(0, todas_as_empresas);
    on(todas_as_empresas, &QComboBox::activated, [this] { DBGrid1TitleClick(0); });
    DBGrid1TitleClick(0);
}

void TT_con_func::FormActivate()
{
    DBGrid1TitleClick(0);
}

void TT_con_func::selectRows(db::Query& query, const QStringList& order)
{
    query.prepare(QStringLiteral("SELECT * FROM FREFUNCI JOIN FOLCONDI ON C_CO = F_CON AND C_AT = 0 "
                                 "JOIN FOLFUNCA ON F_CO = F_FUN AND F_GR = 4 WHERE F_EMP = :emp ORDER BY ") +
                  order.join(QStringLiteral(", ")));
    query.bind(QStringLiteral("emp"), todas_as_empresas->currentText().left(3)).exec();
}
