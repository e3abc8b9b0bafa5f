#pragma once

#include <QTableWidget>

namespace ui {

class GridHeader;

// A grid of texts that the code fills and the user only reads: a caption per
// column in the title row, the title's colours and fonts, column widths and
// alignments. Rows count from 0 under the title row. A double-click on a row
// reports that row.
class StringGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Sets the number of columns and their captions.
    void setColumns(const QStringList& captions);
    QString caption(int column) const;
    void setCaption(int column, const QString& caption);
    // Alignment of the column's cells (left by default).
    void setColumnAlignment(int column, Qt::Alignment alignment);

    GridHeader* titles() const;

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Empties every cell, keeping the rows.
    void clearCells();

signals:
    void rowDoubleClicked(int row);

private:
    QHash<int, Qt::Alignment> m_alignments;
};

} // namespace ui
