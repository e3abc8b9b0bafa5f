/*
 * Builds a browse window from its column descriptions and runs the cycle of choosing a row. The
 * constructor lays out grid and buttons and wires their signals but reads no rows. Reading happens
 * in DBGrid1TitleClick, which asks the derived class for a statement through select and hands it
 * to the grid. Either button closes the grid and then the form, and BitBtn1Click first passes the
 * current row to accept.
 */
#include "platform/ui/BrowseForm.h"

#include "platform/db/Database.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/QueryGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

const QColor titleColor(231, 227, 232);
const QColor sortColor(193, 198, 238);

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

BrowseForm::BrowseForm(QWidget* owner, db::Database& db, std::vector<BrowseColumn> columns, Buttons buttons)
    : Form(owner), m_db(db), m_columns(std::move(columns))
{
    m_body = new QVBoxLayout(this);

    DBGrid1 = new QueryGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (const BrowseColumn& c : m_columns) {
        if (c.drawn) {
            // The lambda holds its own copy of the draw function and looks DBGrid1 up when a cell
            // is drawn.
            DBGrid1->addDrawnColumn(c.title, [this, draw = c.drawn](int row) { return draw(*DBGrid1, row); });
            continue;
        }
        Qt::Alignment alignment = c.alignment;
        // No alignment given: a '#' in the format marks a number, so "#,##0.00" goes right and
        // "dd/mm/yyyy" or an empty format goes left.
        if (!alignment)
            alignment =
                (c.format.contains(QLatin1Char('#')) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        DBGrid1->addColumn(c.title, c.field, c.format, alignment);
    }
    DBGrid1->titles()->setDefaultColor(titleColor);
    DBGrid1->setMinimumSize(480, 300);
    m_body->addWidget(DBGrid1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    // Qt's default tab order is the order of creation, so BitBtn2 is created before or after
    // BitBtn1 according to where it stands in the row.
    if (buttons == Buttons::ReturnOk)
        BitBtn2 = button(this, "BitBtn2", QStringLiteral("&Retorna"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("&Ok"));
    if (buttons == Buttons::OkReturn)
        BitBtn2 = button(this, "BitBtn2", QStringLiteral("&Retorna"));
    // BitBtn2 is still null for OkOnly and must stay out of this list, whose entries are used
    // unchecked here and in tabAfterFilters.
    m_buttons = buttons == Buttons::ReturnOk ? std::vector<QPushButton*>{BitBtn2, BitBtn1}
                : BitBtn2                    ? std::vector<QPushButton*>{BitBtn1, BitBtn2}
                                             : std::vector<QPushButton*>{BitBtn1};
    for (QPushButton* b : m_buttons)
        row->addWidget(b);
    m_body->addLayout(row);

    on(DBGrid1, &QueryGrid::titleClicked, [this](int column) { DBGrid1TitleClick(column); });
    on(DBGrid1, &QueryGrid::rowDoubleClicked, [this] { BitBtn1Click(); });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    if (BitBtn2) {
        onClick(BitBtn2, [this] { BitBtn2Click(); });
        setCancelButton(BitBtn2);
    }
}

// The old marks go before the new one is set, so one column at a time carries the sort colour.
void BrowseForm::markSortColumn(QueryGrid* grid, int column)
{
    GridHeader* titles = grid->titles();
    titles->setDefaultColor(titleColor);
    titles->resetSectionColors();
    titles->setSectionColor(column, sortColor);
    titles->viewport()->update();
}

void BrowseForm::tabAfterFilters()
{
    // The focus chain is a ring through the window: its last control comes just
    // before the form itself.
    QWidget* last = previousInFocusChain();
    // Each call moves its second widget to just behind the first. With a filter A created last,
    // the chain grid, Ok, Retorna, A becomes A, grid, Ok, Retorna.
    setTabOrder(last, DBGrid1);
    last = DBGrid1;
    for (QPushButton* b : m_buttons) {
        setTabOrder(last, b);
        last = b;
    }
}

bool BrowseForm::okEnabled() const
{
    return DBGrid1->rowCount() > 0;
}

void BrowseForm::DBGrid1TitleClick(int column)
{
    // The grid's columns were added in the order of m_columns, so the same index serves both.
    if (column < 0 || column >= int(m_columns.size()))
        return;
    // Closed before select is asked, so the early return below leaves no rows of the previous
    // order on show.
    DBGrid1->close();
    std::optional<RowStatement> rows = select(column);
    if (!rows) {
        BitBtn1->setEnabled(false);
        DBGrid1->titles()->resetSectionColors();
        return;
    }
    DBGrid1->open(m_db, std::move(*rows));
    // Asked after open, because okEnabled goes by the grid's row count.
    BitBtn1->setEnabled(okEnabled());
    markSortColumn(DBGrid1, column);
}

void BrowseForm::BitBtn1Click()
{
    // accept runs while the grid is still open, so an override can read the row's cells. Without a
    // current row the form closes and nothing is handed back.
    if (const int row = DBGrid1->currentRow(); row >= 0)
        accept(row);
    DBGrid1->close();
    close();
}

void BrowseForm::BitBtn2Click()
{
    DBGrid1->close();
    close();
}

} // namespace ui
