#pragma once

#include "platform/db/Fixed.h"

#include <QTableView>
#include <functional>

namespace db {
class Query;
}

namespace ui {

class GridHeader;
class QueryGridModel;

// A read-only grid over the rows of a query: a column per field with a title,
// a display format and an alignment; columns drawn by the code; whole rows
// selected, the selected row being the current one; the titles can be clicked
// and coloured.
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
    void load(db::Query& query);
    // Empties the grid, as a closed query shows nothing.
    void close();
    bool isOpen() const;

    int rowCount() const;
    int currentRow() const; // -1 without rows
    void setCurrentRow(int row);

    // Fields of a row by name (any case), as read; dates of the date columns
    // are read as dates.
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const; // NULL reads as ""
    db::Fixed fixed(int row, const QString& field) const;
    // The text a cell shows.
    QString cellText(int row, int column) const;

signals:
    void titleClicked(int column);
    void rowDoubleClicked(int row);

private:
    QueryGridModel* m_model;
};

} // namespace ui
