/*
 * Builds a form that links a chassis to register entries, and its variant for positions. Leaving
 * the code field looks the chassis up and, when it is found, stores its code and has the subclass
 * fill its panels and both lists. In the variant a double click on one list adds a link and on the
 * other removes it, and both lists are then read again. The counter labels are working state as
 * well as display: the limit and the warning on clearing read the associated count back from its
 * label.
 */
#include "registers/Cad_ass.h"

#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace registers {

namespace {

// Both lists are built with the same two field names, so the available and the associated query
// must each return these columns.
ui::QueryGrid* list(QWidget* parent, const char* name, const char* codeTitle, const char* codeField,
                    const char* descriptionTitle, const char* descriptionField)
{
    auto* grid = new ui::QueryGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->addColumn(QString::fromUtf8(codeTitle), QLatin1String(codeField));
    grid->addColumn(QString::fromUtf8(descriptionTitle), QLatin1String(descriptionField));
    grid->setMinimumSize(240, 260);
    return grid;
}

} // namespace

// The lookup letter is kept as a pointer, not copied, so it must outlive the form, as a string
// literal does. The subclass relies on the order in which the rows are added to the layout.
ChassisAssociation::ChassisAssociation(QWidget* owner, const char* formName, const QString& caption,
                                       const char* lookupLetter, Associations::Kind kind, const Lists& lists)
    : ui::Form(owner), m_lookupLetter(lookupLetter), m_kind(kind)
{
    setObjectName(QLatin1String(formName));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    cod = new TTextEdit(this);
    cod->setObjectName(QStringLiteral("cod"));
    cod->setMaxLength(3);
    BitBtn2 = ui::lookupButton(this, "BitBtn2", QStringLiteral("Consulta Chassis"));
    cha1 = ui::valuePanel(this, "cha1", 120);
    cha2 = ui::valuePanel(this, "cha2", 120);
    top->addWidget(new QLabel(QStringLiteral("Chassi:"), this), 0, 0);
    top->addWidget(cod, 0, 1);
    top->addWidget(BitBtn2, 0, 2);
    top->addWidget(cha1, 0, 3);
    top->addWidget(cha2, 0, 4);
    layout->addLayout(top);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QString::fromUtf8(lists.available), this));
    DBGrid1 = list(this, "DBGrid1", lists.codeTitle, lists.codeField, lists.descriptionTitle,
                   lists.descriptionField);
    left->addWidget(DBGrid1);
    m_between = new QVBoxLayout;
    m_between->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QString::fromUtf8(lists.associated), this));
    DBGrid2 = list(this, "DBGrid2", lists.codeTitle, lists.codeField, lists.descriptionTitle,
                   lists.descriptionField);
    right->addWidget(DBGrid2);
    columns->addLayout(left);
    columns->addLayout(m_between);
    columns->addLayout(right);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Limpar = new QPushButton(QStringLiteral("&Limpar"), this);
    Limpar->setObjectName(QStringLiteral("Limpar"));
    Sair = new QPushButton(QStringLiteral("&Sair"), this);
    Sair->setObjectName(QStringLiteral("Sair"));
    buttons->addWidget(Limpar);
    buttons->addWidget(Sair);
    layout->addLayout(buttons);

    onExit(cod, &ChassisAssociation::codExit);
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

void ChassisAssociation::FormActivate()
{
    cod->setFocus();
}

bool ChassisAssociation::FormCloseQuery()
{
    // Closing goes through the same clear as the button, so the subclass can still warn of what is
    // missing. The answer is true regardless, so the warning does not keep the form open.
    LimparClick();
    return true;
}

void ChassisAssociation::codExit(QObject*)
{
    // The old chassis is dropped before the new code is looked at, so an empty or unknown code
    // leaves no list open and no chassis to write to.
    DBGrid1->close();
    DBGrid2->close();
    m_chassis.clear();
    clearChassis();
    if (cod->text().trimmed().isEmpty())
        return;
    const std::optional<data::ChassisModel> model =
        data::readChassisModel(MenuPrinc->db, QStringLiteral("001"), cod->text());
    if (!model) {
        ui::warning(QStringLiteral("Chassi não encontrado !"));
        // The emptied field lets the user leave it again without a second warning, since an empty
        // code returns early above.
        cod->clear();
        cod->setFocus();
        return;
    }
    // Set before loadLists, whose queries take the chassis from here and not from the field.
    m_chassis = cod->text();
    cha1->setText(model->make);
    cha2->setText(model->model);
    showChassis(*model);
    loadLists();
}

void ChassisAssociation::LimparClick()
{
    // Must run first: the subclass checks the open lists, the tyres panel and the counter, all of
    // which are emptied below. A second clear in a row finds the lists closed and gives no
    // warning.
    beforeClear();
    DBGrid1->close();
    DBGrid2->close();
    m_chassis.clear();
    cod->clear();
    clearChassis();
    clearCounters();
    cod->setFocus();
}

void ChassisAssociation::clearChassis()
{
    cha1->clear();
    cha2->clear();
}

void ChassisAssociation::SairClick()
{
    close();
}

void ChassisAssociation::BitBtn2Click()
{
    openLookup(QLatin1String(m_lookupLetter), QStringLiteral("T_con_chas"), this);
}

Associations ChassisAssociation::associations() const
{
    // A new object for each call, bound to the shared database and this form's kind; callers use
    // it as a temporary within one statement.
    return {MenuPrinc->db, m_kind};
}

bool ChassisAssociation::hasSelection(const ui::QueryGrid* grid)
{
    return grid->isOpen() && grid->currentRow() >= 0;
}

} // namespace registers

TT_cad_ass::TT_cad_ass(QWidget* owner)
    : registers::ChassisAssociation(
          owner, "T_cad_ass", QStringLiteral("Cadastro de Associação de Posições"), "A",
          registers::Associations::Kind::Positions,
          {"POSIÇÕES DISPONÍVEIS", "POSIÇÕES ASSOCIADAS", "POSICAO", "P_POS", "DESCRICAO", "P_DES"})
{
    cha3 = ui::valuePanel(this, "cha3", 120);
    npd = new QLabel(QStringLiteral("0"), this);
    npd->setObjectName(QStringLiteral("npd"));
    npa = new QLabel(QStringLiteral("0"), this);
    npa->setObjectName(QStringLiteral("npa"));
    auto* counters = new QHBoxLayout;
    counters->addWidget(new QLabel(QStringLiteral("Pneus:"), this));
    counters->addWidget(cha3);
    counters->addStretch();
    counters->addWidget(npd);
    counters->addStretch();
    counters->addWidget(npa);
    // The base layout holds the chassis row at 0, the lists at 1 and the buttons at 2, so index 2
    // puts the counters between the lists and the buttons.
    static_cast<QVBoxLayout*>(layout())->insertLayout(2, counters);

    on(DBGrid1, &ui::QueryGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid2, &ui::QueryGrid::rowDoubleClicked, [this] { DBGrid2DblClick(); });
}

// Reads the number back from the panel, so "6" gives 6, while an empty panel or "4,5" gives 0.
int TT_cad_ass::tyres() const
{
    bool ok = false;
    const int n = cha3->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TT_cad_ass::showChassis(const data::ChassisModel& model)
{
    cha3->setText(model.tyres);
}

void TT_cad_ass::loadLists()
{
    Carrega_Associadas();
    Carrega_Disponiveis();
}

void TT_cad_ass::Carrega_Associadas()
{
    // Zero stands while the query runs, so a read that throws does not leave the previous
    // chassis's count on show.
    npa->setText(QStringLiteral("0"));
    db::Query q(MenuPrinc->db);
    associations().selectAssociated(q, chassis());
    DBGrid2->load(q);
    npa->setText(QString::number(DBGrid2->rowCount()));
}

void TT_cad_ass::Carrega_Disponiveis()
{
    npd->setText(QStringLiteral("0"));
    db::Query q(MenuPrinc->db);
    associations().selectAvailable(q, chassis());
    DBGrid1->load(q);
    npd->setText(QString::number(DBGrid1->rowCount()));
}

void TT_cad_ass::DBGrid1DblClick()
{
    if (!hasSelection(DBGrid1) || chassis().isEmpty())
        return;
    const QString position = DBGrid1->text(DBGrid1->currentRow(), QStringLiteral("P_POS"));
    // Asks the database rather than DBGrid2, so a link made elsewhere since the lists were loaded
    // is noticed too.
    if (associations().isAssociated(chassis(), position)) {
        ui::warning(QStringLiteral("Posição já associada !"));
        return;
    }
    // Tests the count as it would be after adding: with 6 tyres and 5 positions, 6 < 6 is false
    // and the sixth goes in; with 6 already there, 6 < 7 refuses it.
    if (tyres() < npa->text().toInt() + 1) {
        ui::warning(QStringLiteral("Atenção ! Excesso de Posições para este Chassi !"));
        return;
    }
    associations().associate(chassis(), position);
    // The reload also renews npa, which the next limit check depends on.
    loadLists();
}

void TT_cad_ass::DBGrid2DblClick()
{
    if (!hasSelection(DBGrid2) || chassis().isEmpty())
        return;
    // The key comes from A_POS, a field of the query that is not among the grid's displayed
    // columns.
    associations().dissociate(chassis(), DBGrid2->text(DBGrid2->currentRow(), QStringLiteral("A_POS")));
    loadLists();
}

void TT_cad_ass::beforeClear()
{
    // Both lists are open only once a chassis has been loaded. With 6 tyres and 4 positions the
    // warning appears, with 6 and 6 it does not; a tyres value that is no number counts as 0 and
    // never warns. The clear goes on either way.
    if (DBGrid1->isOpen() && DBGrid2->isOpen() && tyres() > npa->text().toInt())
        ui::warning(QStringLiteral("Atenção ! Faltando Posições para associar a este Chassi !"));
}

void TT_cad_ass::clearChassis()
{
    registers::ChassisAssociation::clearChassis();
    cha3->clear();
}

void TT_cad_ass::clearCounters()
{
    npd->setText(QStringLiteral("0"));
    npa->setText(QStringLiteral("0"));
}
