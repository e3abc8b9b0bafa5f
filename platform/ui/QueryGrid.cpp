#include "platform/ui/QueryGrid.h"

#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/GridHeader.h"

#include "platform/ui/Dialogs.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSqlRecord>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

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
    using Row = QVector<QVariant>;

    explicit QueryGridModel(QueryGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_count;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole) {
            // A paint cannot carry the failure of a read: the grid closes and
            // tells it once the paint is over.
            try {
                return cellText(index.row(), index.column());
            } catch (const db::Error& e) {
                QMetaObject::invokeMethod(
                    m_grid, [message = e.message()] { error(message); }, Qt::QueuedConnection);
                return {};
            }
        }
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
        reset([&] {
            readFields(query);
            Window all;
            while (query.next())
                all.rows.append(readRow(query));
            m_count = int(all.rows.size());
            m_windows.push_back(std::move(all));
        });
    }

    void open(db::Database& db, RowStatement rows)
    {
        reset([&] {
            m_db = &db;
            m_statement = std::move(rows);
            m_windows.push_back(readWindow(0));
            m_count = int(m_windows.front().rows.size());
            if (m_count == QueryGrid::windowRows) {
                db::Query count(db);
                m_statement.prepareCount(count);
                count.exec();
                m_count = count.next() ? count.integer(QStringLiteral("N")) : 0;
                count.close();
            }
        });
    }

    // Fills the model afresh; rows cut short by a failure are not shown as if
    // they were all.
    void reset(const std::function<void()>& fill)
    {
        beginResetModel();
        clear();
        try {
            fill();
        } catch (...) {
            clear();
            endResetModel();
            throw;
        }
        m_open = true;
        endResetModel();
    }

    void close()
    {
        beginResetModel();
        clear();
        endResetModel();
    }

    // The row, its window read first when it is not kept; nullptr past the
    // rows the last read found. Throws db::Error when the read fails, and the
    // grid closes as soon as the caller is done.
    const Row* row(int row) const
    {
        if (row < 0 || row >= m_count || m_failed)
            return nullptr;
        auto it = std::find_if(m_windows.begin(), m_windows.end(), [row](const Window& w) {
            return row >= w.first && row < w.first + std::max(int(w.rows.size()), QueryGrid::windowRows);
        });
        if (it == m_windows.end() && m_windowQuery) {
            try {
                m_windows.push_front(readWindow(row - row % QueryGrid::windowRows));
            } catch (const db::Error&) {
                // Nothing more is read; the grid closes once its caller is done.
                m_failed = true;
                QMetaObject::invokeMethod(
                    m_grid, [grid = m_grid] { grid->close(); }, Qt::QueuedConnection);
                throw;
            }
            while (m_windows.size() > size_t(QueryGrid::keptWindows))
                m_windows.pop_back();
            it = m_windows.begin();
            // The columns were fitted to the first rows; a wider text further
            // on widens its column once the paint is over.
            if (const int read = int(it->rows.size()); read > 0) {
                QMetaObject::invokeMethod(
                    m_grid,
                    [model = const_cast<QueryGridModel*>(this), first = it->first, read] {
                        emit model->dataChanged(model->index(first, 0),
                                                model->index(first + read - 1, model->columnCount() - 1));
                    },
                    Qt::QueuedConnection);
            }
        }
        if (it == m_windows.end() || row - it->first >= it->rows.size())
            return nullptr;
        return &it->rows[row - it->first];
    }

    QVariant value(int at, const QString& field) const
    {
        const auto it = m_fields.constFind(field.toUpper());
        if (it == m_fields.constEnd())
            return {};
        const Row* r = row(at);
        return r ? (*r)[*it] : QVariant();
    }

    QString cellText(int row, int column) const
    {
        if (row < 0 || row >= m_count || column < 0 || column >= m_columns.size())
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
    bool hasFailed() const { return m_failed; }
    int windowsRead() const { return m_windowsRead; }

private:
    struct Window
    {
        int first = 0;
        QVector<Row> rows;
    };

    void clear()
    {
        m_windows.clear();
        m_fields.clear();
        m_fieldCount = 0;
        m_windowQuery.reset();
        m_statement = RowStatement();
        m_db = nullptr;
        m_count = 0;
        m_open = false;
        m_failed = false;
        m_windowsRead = 0;
    }

    void readFields(db::Query& query)
    {
        m_fields.clear();
        m_dateColumns.clear();
        const QSqlRecord record = query.raw().record();
        m_fieldCount = record.count();
        for (int i = 0; i < record.count(); ++i)
            m_fields.insert(record.fieldName(i).toUpper(), i);
        for (const Column& c : std::as_const(m_columns)) {
            const auto it = m_fields.constFind(c.field.toUpper());
            if (!c.drawn && isDateFormat(c.format) && it != m_fields.constEnd())
                m_dateColumns.append(*it);
        }
    }

    Row readRow(db::Query& query) const
    {
        Row r(m_fieldCount);
        for (int i = 0; i < m_fieldCount; ++i)
            r[i] = query.raw().value(i);
        for (int i : std::as_const(m_dateColumns))
            r[i] = db::dateAt(query.raw(), i);
        return r;
    }

    // The rows of the window that starts at `first`, in the statement's order.
    Window readWindow(int first) const
    {
        if (!m_windowQuery) {
            m_windowQuery = std::make_unique<db::Query>(*m_db);
            const bool sqlite = m_db->provider() == db::Provider::SQLite;
            m_statement.prepare(*m_windowQuery, sqlite ? QStringLiteral(" LIMIT :grid_rows OFFSET :grid_skip")
                                                       : QStringLiteral(" OFFSET :grid_skip ROWS FETCH NEXT "
                                                                        ":grid_rows ROWS ONLY"));
        }
        db::Query& q = *m_windowQuery;
        q.bind(QStringLiteral("grid_rows"), QueryGrid::windowRows).bind(QStringLiteral("grid_skip"), first);
        q.exec();
        if (m_fields.isEmpty())
            const_cast<QueryGridModel*>(this)->readFields(q);
        Window w;
        w.first = first;
        w.rows.reserve(QueryGrid::windowRows);
        while (q.next())
            w.rows.append(readRow(q));
        // Read to its end: the statement holds nothing on the connection
        // while the grid waits for the user.
        q.close();
        ++m_windowsRead;
        return w;
    }

    QueryGrid* m_grid;
    QVector<Column> m_columns;
    QHash<QString, int> m_fields;
    QVector<int> m_dateColumns;
    int m_fieldCount = 0;
    int m_count = 0;
    bool m_open = false;
    db::Database* m_db = nullptr;
    RowStatement m_statement;
    // Most recently read first; the rows of a loaded query are one window.
    mutable std::deque<Window> m_windows;
    mutable std::unique_ptr<db::Query> m_windowQuery;
    mutable bool m_failed = false;
    mutable int m_windowsRead = 0;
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

void QueryGrid::open(db::Database& db, RowStatement rows)
{
    m_model->open(db, std::move(rows));
    setCurrentRow(0);
}

int QueryGrid::windowsRead() const
{
    return m_model->windowsRead();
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
