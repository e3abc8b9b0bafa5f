#include "platform/ui/QueryGrid.h"

#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/GridHeader.h"

#include <QAbstractTableModel>
#include <QSqlRecord>

namespace ui {

namespace {

bool isDateFormat(const QString& format)
{
    return format.startsWith(QLatin1String("dd"), Qt::CaseInsensitive);
}

} // namespace

class QueryGridModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString title;
        QString field;
        QString format;
        Qt::Alignment alignment;
        QueryGrid::DrawnText drawn;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return cellText(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return int(m_columns[index.column()].alignment);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_columns[section].title;
        return {};
    }

    int addColumn(Column column)
    {
        const int at = int(m_columns.size());
        beginInsertColumns(QModelIndex(), at, at);
        m_columns.append(std::move(column));
        endInsertColumns();
        return at;
    }

    void load(db::Query& query)
    {
        beginResetModel();
        m_rows.clear();
        m_fields.clear();
        const QSqlRecord record = query.raw().record();
        for (int i = 0; i < record.count(); ++i)
            m_fields.insert(record.fieldName(i).toUpper(), i);
        while (query.next()) {
            QVector<QVariant> row(record.count());
            for (int i = 0; i < record.count(); ++i)
                row[i] = query.raw().value(i);
            for (const Column& c : std::as_const(m_columns)) {
                if (!c.drawn && isDateFormat(c.format) && m_fields.contains(c.field.toUpper()))
                    row[m_fields.value(c.field.toUpper())] = query.date(c.field);
            }
            m_rows.append(row);
        }
        m_open = true;
        endResetModel();
    }

    void close()
    {
        beginResetModel();
        m_rows.clear();
        m_open = false;
        endResetModel();
    }

    QVariant value(int row, const QString& field) const
    {
        const auto it = m_fields.constFind(field.toUpper());
        if (row < 0 || row >= m_rows.size() || it == m_fields.constEnd())
            return {};
        return m_rows[row][*it];
    }

    QString cellText(int row, int column) const
    {
        if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
            return {};
        const Column& c = m_columns[column];
        if (c.drawn)
            return c.drawn(row);
        const QVariant v = value(row, c.field);
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QDate)
            return text::formatDate(v.toDate());
        if (!c.format.isEmpty())
            return text::formatDisplay(db::Fixed::fromVariant(v), c.format);
        // Fixed-width codes come padded from some servers: a cell shows the
        // same text on every server.
        return db::withoutPadding(v.toString());
    }

    bool isOpen() const { return m_open; }

private:
    QVector<Column> m_columns;
    QHash<QString, int> m_fields;
    QVector<QVector<QVariant>> m_rows;
    bool m_open = false;
};

QueryGrid::QueryGrid(QWidget* parent) : QTableView(parent), m_model(new QueryGridModel(this))
{
    setModel(m_model);
    auto* header = new GridHeader(this);
    setHorizontalHeader(header);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    connect(header, &QHeaderView::sectionClicked, this, &QueryGrid::titleClicked);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

QueryGrid::~QueryGrid() = default;

int QueryGrid::addColumn(const QString& title, const QString& field, const QString& format,
                         Qt::Alignment alignment)
{
    return m_model->addColumn({title, field, format, alignment, {}});
}

int QueryGrid::addDrawnColumn(const QString& title, DrawnText text, Qt::Alignment alignment)
{
    return m_model->addColumn({title, QString(), QString(), alignment, std::move(text)});
}

int QueryGrid::columnCount() const
{
    return m_model->columnCount();
}

QString QueryGrid::title(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

GridHeader* QueryGrid::titles() const
{
    return static_cast<GridHeader*>(horizontalHeader());
}

void QueryGrid::load(db::Query& query)
{
    m_model->load(query);
    setCurrentRow(0);
}

void QueryGrid::close()
{
    m_model->close();
}

bool QueryGrid::isOpen() const
{
    return m_model->isOpen();
}

int QueryGrid::rowCount() const
{
    return m_model->rowCount();
}

int QueryGrid::currentRow() const
{
    return rowCount() > 0 ? currentIndex().row() : -1;
}

void QueryGrid::setCurrentRow(int row)
{
    if (row >= 0 && row < rowCount())
        selectRow(row);
}

QVariant QueryGrid::value(int row, const QString& field) const
{
    return m_model->value(row, field);
}

QString QueryGrid::text(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    return v.isNull() ? QString() : v.toString();
}

db::Fixed QueryGrid::fixed(int row, const QString& field) const
{
    return db::Fixed::fromVariant(value(row, field));
}

QString QueryGrid::cellText(int row, int column) const
{
    return m_model->cellText(row, column);
}

} // namespace ui
