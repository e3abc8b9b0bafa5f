#pragma once

#include "platform/db/Fixed.h"
#include "platform/ui/RowStatement.h"

#include <QTableView>
#include <functional>

namespace db {
class Database;
class Query;
} // namespace db

namespace ui {

class GridHeader;
class QueryGridModel;

// A read-only grid over the rows of a query: a column per field with a title,
// a display format and an alignment; columns drawn by the code; whole rows
// selected, the selected row being the current one; the titles can be clicked
// and coloured.
//
// A grid opened on a statement holds only a few windows of its rows: it counts
// them, reads the first window and reads the others as they are shown, so a
// list of any length opens at once and its memory stays small. The count and
// every window come from one moment of the database, held on a reading
// connection of the grid's own from opening to closing: while others post or
// delete, no row shows twice and none is missed; what they changed shows at
// the next opening. A window that cannot be read (a lost connection) closes
// the grid: it never shows part of the rows as if they were all.
class QueryGrid : public QTableView
{
    Q_OBJECT
public:
    using DrawnText = std::function<QString(int row)>;

    explicit QueryGrid(QWidget* parent = nullptr);
    ~QueryGrid() override;

    // A column showing a field of the rows. format: a number display format
    // ("#,##0.0", see text::formatDisplay) or "dd/mm/yyyy" for a date; empty shows
    // the value as read. Returns the column's index.
    int addColumn(const QString& title, const QString& field, const QString& format = QString(),
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // A column bound to no field, whose cells the code writes.
    int addDrawnColumn(const QString& title, DrawnText text, Qt::Alignment alignment = Qt::AlignCenter);
    int columnCount() const;
    QString title(int column) const;

    GridHeader* titles() const;

    // Reads every row of the executed query; the first row becomes current.
    // For the short lists a form goes through (the tyres of one vehicle).
    void load(db::Query& query);
    // Counts the rows of the statement and reads its first window; the others
    // are read as they are needed, from the same moment. The first row
    // becomes current. Throws db::Error when the rows cannot be read.
    void open(db::Database& db, RowStatement rows);
    // Empties the grid, as a closed query shows nothing.
    void close();
    bool isOpen() const;

    int rowCount() const;
    int currentRow() const; // -1 without rows
    void setCurrentRow(int row);

    // Fields of a row by name (any case), as read; dates of the date columns
    // are read as dates. A row of a window not read yet is read first: that
    // throws db::Error when it fails, and the grid closes.
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const; // NULL reads as ""
    db::Fixed fixed(int row, const QString& field) const;
    // The text a cell shows.
    QString cellText(int row, int column) const;

    // Rows of a window read at a time, and windows kept.
    static constexpr int windowRows = 200;
    static constexpr int keptWindows = 6;
    // The windows read since the grid was opened.
    int windowsRead() const;

signals:
    void titleClicked(int column);
    void rowDoubleClicked(int row);

private:
    QueryGridModel* m_model;
};

} // namespace ui
