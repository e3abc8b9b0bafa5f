/*
 * A table of texts whose items are made when the code first writes to a cell. A place never
 * written has no item and reads as an empty string, so the alignment of a column is also kept in
 * m_alignments for items made later. cell and setCell take the column first, while Qt's own item
 * functions take the row first.
 */
#include "platform/ui/StringGrid.h"

#include "platform/ui/GridHeader.h"

#include <QHeaderView>

namespace ui {

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent)
{
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

GridHeader* StringGrid::titles() const
{
    // The cast is not checked, so the horizontal header has to remain the GridHeader set in the
    // constructor.
    return static_cast<GridHeader*>(horizontalHeader());
}

void StringGrid::setColumns(const QStringList& captions)
{
    setColumnCount(int(captions.size()));
    for (int c = 0; c < captions.size(); ++c)
        setCaption(c, captions[c]);
}

QString StringGrid::caption(int column) const
{
    const QTableWidgetItem* item = horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

void StringGrid::setCaption(int column, const QString& caption)
{
    if (QTableWidgetItem* item = horizontalHeaderItem(column))
        item->setText(caption);
    else
        setHorizontalHeaderItem(column, new QTableWidgetItem(caption));
}

void StringGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = this->item(r, column))
            it->setTextAlignment(alignment);
    }
}

QString StringGrid::cell(int column, int row) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text)
{
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setTextAlignment(m_alignments.value(column, Qt::AlignLeft | Qt::AlignVCenter));
        setItem(row, column, it);
    }
    it->setText(text);
}

void StringGrid::clearCells()
{
    // Deletes the items but not the captions or m_alignments, so cells written afterwards are
    // aligned as before.
    clearContents();
}

} // namespace ui
