#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/RowStatement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace db {
class Database;
} // namespace db

namespace ui {

class QueryGrid;

// One column of a browse.
struct BrowseColumn
{
    using DrawnText = std::function<QString(const QueryGrid& grid, int row)>;

    QString title;
    QString field;                // empty for a column the browse draws
    QString format = {};          // display format (see QueryGrid::addColumn)
    QStringList order = {};       // the ORDER BY of a click on the title; empty: no order
    DrawnText drawn = {};         // the cells of a drawn column, centred
    Qt::Alignment alignment = {}; // none: a number format to the right, the rest to the left
};

// A modal list of rows to choose from: the filters above, the grid built from
// one column description, "&Ok" and "&Retorna" below. A click on a title reads
// the rows again in that column's order and marks its title; a double click is
// "&Ok", which hands the chosen row back before the browse closes. The grid
// reads its rows a window at a time, so a browse over any number of rows
// opens at once.
class BrowseForm : public Form
{
    Q_OBJECT
public:
    QueryGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Ok"
    QPushButton* BitBtn2 = nullptr; // "&Retorna"; none on a browse that only shows

    virtual void DBGrid1TitleClick(int column);
    void BitBtn1Click();
    virtual void BitBtn2Click();

    const std::vector<BrowseColumn>& columns() const { return m_columns; }

    // The title colours of every browse: the sort column in the marking colour.
    static void markSortColumn(QueryGrid* grid, int column);

protected:
    enum class Buttons
    {
        OkReturn,
        ReturnOk,
        OkOnly
    };
    BrowseForm(QWidget* owner, db::Database& db, std::vector<BrowseColumn> columns,
               Buttons buttons = Buttons::OkReturn);

    // The statement of the rows in the order of the column; none when there
    // is nothing to read (the grid stays empty, no title marked).
    virtual std::optional<RowStatement> select(int column) = 0;
    // Whether "&Ok" is offered for the rows read: when there is a row.
    virtual bool okEnabled() const;
    // What "&Ok" hands back from the chosen row.
    virtual void accept(int row) { Q_UNUSED(row); }

    // The form's column: the grid and the buttons; filters go above the grid.
    QVBoxLayout* body() const { return m_body; }
    // The controls created so far come before the grid and the buttons in the
    // tab order, as they stand above them.
    void tabAfterFilters();

private:
    db::Database& m_db;
    std::vector<BrowseColumn> m_columns;
    std::vector<QPushButton*> m_buttons; // as they stand, left to right
    QVBoxLayout* m_body = nullptr;
};

} // namespace ui
