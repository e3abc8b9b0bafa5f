#include "registers/Cad_ass2.h"

#include "app/MenuPrinc.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QueryGrid.h"

#include <QBoxLayout>
#include <QToolButton>

namespace {

QToolButton* moveButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TT_cad_ass2::TT_cad_ass2(QWidget* owner)
    : registers::ChassisAssociation(owner, "T_cad_ass2", QStringLiteral("Cadastro de Associação de Medidas"),
                                    "B",
                                    {"MEDIDAS DE PNEUS DISPONÍVEIS", "MEDIDAS DE PNEUS ASSOCIADAS", "CÓDIGO",
                                     "ME_COD", "DESCRIÇÃO", "ME_DES"})
{
    SpeedButton1 = moveButton(this, "SpeedButton1", ">");
    SpeedButton2 = moveButton(this, "SpeedButton2", ">>");
    SpeedButton3 = moveButton(this, "SpeedButton3", "<");
    SpeedButton4 = moveButton(this, "SpeedButton4", "<<");
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        between()->insertWidget(between()->count() - 1, b);

    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid2, &ui::QueryGrid::rowDoubleClicked, [this] { DBGrid2DblClick(); });
    onClick(SpeedButton1, [this] { DBGrid1DblClick(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(SpeedButton3, [this] { DBGrid2DblClick(); });
    onClick(SpeedButton4, [this] { SpeedButton4Click(); });
}

void TT_cad_ass2::Carrega_Grades()
{
    db::Query associated(MenuPrinc->db,
                         QStringLiteral("SELECT A_CHA, A_MAR, ME_COD, ME_DES FROM PNEASSMA JOIN PNEMEDID "
                                        "ON ME_COD = A_MAR WHERE A_CHA = :cha ORDER BY A_CHA, A_MAR"));
    associated.bind(QStringLiteral("cha"), chassis()).exec();
    DBGrid2->load(associated);
    db::Query available(MenuPrinc->db,
                        QStringLiteral("SELECT ME_COD, ME_DES FROM PNEMEDID WHERE ME_COD NOT IN "
                                       "(SELECT A_MAR FROM PNEASSMA WHERE A_CHA = :cha) ORDER BY ME_COD"));
    available.bind(QStringLiteral("cha"), chassis()).exec();
    DBGrid1->load(available);
}

void TT_cad_ass2::DBGrid1DblClick()
{
    if (!hasSelection(DBGrid1) || chassis().trimmed().isEmpty())
        return;
    const QString size = DBGrid1->text(DBGrid1->currentRow(), QStringLiteral("ME_COD"));
    db::Query q(MenuPrinc->db,
                QStringLiteral("SELECT A_MAR FROM PNEASSMA WHERE A_CHA = :cha AND A_MAR = :mar"));
    q.bind(QStringLiteral("cha"), chassis()).bind(QStringLiteral("mar"), size).exec();
    if (q.next()) {
        q.close();
        ui::warning(QStringLiteral("Marca de Chassi já associada !"));
        return;
    }
    write(QStringLiteral("INSERT INTO PNEASSMA (A_CHA, A_MAR) VALUES (:cha, :val)"), size);
    Carrega_Grades();
}

void TT_cad_ass2::SpeedButton2Click()
{
    if (!DBGrid1->isOpen() || chassis().trimmed().isEmpty())
        return;
    // One transaction per size: a failure stops here and keeps those inserted before it.
    try {
        for (int row = 0; row < DBGrid1->rowCount(); ++row)
            write(QStringLiteral("INSERT INTO PNEASSMA (A_CHA, A_MAR) VALUES (:cha, :val)"),
                  DBGrid1->text(row, QStringLiteral("ME_COD")));
    } catch (const db::Error&) {
        Carrega_Grades();
        throw;
    }
    Carrega_Grades();
}

void TT_cad_ass2::DBGrid2DblClick()
{
    if (!hasSelection(DBGrid2) || chassis().trimmed().isEmpty())
        return;
    write(QStringLiteral("DELETE FROM PNEASSMA WHERE A_CHA = :cha AND A_MAR = :val"),
          DBGrid2->text(DBGrid2->currentRow(), QStringLiteral("ME_COD")));
    Carrega_Grades();
}

void TT_cad_ass2::SpeedButton4Click()
{
    if (!DBGrid2->isOpen() || chassis().trimmed().isEmpty())
        return;
    write(QStringLiteral("DELETE FROM PNEASSMA WHERE A_CHA = :cha"));
    Carrega_Grades();
}
