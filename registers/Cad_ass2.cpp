/*
 * Lets the user assign tyre sizes to a chassis by moving rows between two grids: DBGrid1 holds the
 * sizes still available, DBGrid2 the associated ones. A move writes to the database through
 * associations() and then calls Carrega_Grades, so the grids show what is stored and hold no
 * pending changes. A double click and the matching single-arrow button share one handler. With a
 * blank chassis the handlers return before writing.
 */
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
                                    "B", registers::Associations::Kind::Sizes,
                                    {"MEDIDAS DE PNEUS DISPONÍVEIS", "MEDIDAS DE PNEUS ASSOCIADAS", "CÓDIGO",
                                     "ME_COD", "DESCRIÇÃO", "ME_DES"})
{
    SpeedButton1 = moveButton(this, "SpeedButton1", ">");
    SpeedButton2 = moveButton(this, "SpeedButton2", ">>");
    SpeedButton3 = moveButton(this, "SpeedButton3", "<");
    SpeedButton4 = moveButton(this, "SpeedButton4", "<<");
    // Inserting before the last item keeps that item at the end and the buttons in list order: the
    // count grows with every insertion, so the next button lands just after the previous one.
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
    db::Query associated(MenuPrinc->db);
    associations().selectAssociated(associated, chassis());
    DBGrid2->load(associated);
    db::Query available(MenuPrinc->db);
    associations().selectAvailable(available, chassis());
    DBGrid1->load(available);
}

void TT_cad_ass2::DBGrid1DblClick()
{
    if (!hasSelection(DBGrid1) || chassis().trimmed().isEmpty())
        return;
    const QString size = DBGrid1->text(DBGrid1->currentRow(), QStringLiteral("ME_COD"));
    // The grid may be older than the table, so the pair is looked up again before it is written.
    if (associations().isAssociated(chassis(), size)) {
        ui::warning(QStringLiteral("Marca de Chassi já associada !"));
        return;
    }
    associations().associate(chassis(), size);
    Carrega_Grades();
}

void TT_cad_ass2::SpeedButton2Click()
{
    if (!DBGrid1->isOpen() || chassis().trimmed().isEmpty())
        return;
    // One transaction per size: a failure stops here and keeps those inserted before it.
    try {
        for (int row = 0; row < DBGrid1->rowCount(); ++row)
            associations().associate(chassis(), DBGrid1->text(row, QStringLiteral("ME_COD")));
    } catch (const db::Error&) {
        // The sizes stored before the failure are already associated, so both grids are reloaded
        // before the error goes on to the caller.
        Carrega_Grades();
        throw;
    }
    Carrega_Grades();
}

void TT_cad_ass2::DBGrid2DblClick()
{
    if (!hasSelection(DBGrid2) || chassis().trimmed().isEmpty())
        return;
    associations().dissociate(chassis(), DBGrid2->text(DBGrid2->currentRow(), QStringLiteral("ME_COD")));
    Carrega_Grades();
}

void TT_cad_ass2::SpeedButton4Click()
{
    if (!DBGrid2->isOpen() || chassis().trimmed().isEmpty())
        return;
    // Removes by chassis, not by the rows in view, so nothing has to be selected in the grid.
    associations().dissociateAll(chassis());
    Carrega_Grades();
}
