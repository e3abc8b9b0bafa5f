#include "platform/ui/QueryGrid.h"

#include "platform/db/BackgroundReads.h"
#include "platform/db/Database.h"
#include "platform/text/DisplayFormat.h"
#include "platform/ui/GridHeader.h"

#include "platform/ui/Dialogs.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QRegularExpression>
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

// An order read from its other end: each term the other way round. Both
// servers place NULLs at opposite ends of the two directions, so the rows come
// exactly reversed.
QStringList reversed(const QStringList& order)
{
    static const QRegularExpression direction(QStringLiteral("\\s+(ASC|DESC)\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    out.reserve(order.size());
    for (const QString& term : order) {
        const QRegularExpressionMatch m = direction.match(term);
        if (!m.hasMatch())
            out << term + QStringLiteral(" DESC");
        else if (m.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            out << term.left(m.capturedStart());
        else
            out << term.left(m.capturedStart()) + QStringLiteral(" DESC");
    }
    return out;
}

} // namespace

// The grid's own reading connection, and the one moment of the database its
// rows come from: the count and every window are read in one read-only
// transaction, begun when the grid opens and ended when it closes or opens
// again. Rows others post or delete meanwhile neither shift a window nor
// change the count; they are there at the next opening. The second
// connection sees only what is committed, so while the program's connection
// has a transaction of its own open the grid reads on that one instead.
class GridMoment
{
public:
    GridMoment() = default;
    GridMoment(const GridMoment&) = delete;
    GridMoment& operator=(const GridMoment&) = delete;
    ~GridMoment() { end(); }

    // The connection to read on for a grid opened on `db`: the grid's own,
    // its moment begun, or `db` itself when no second connection can read
    // beside it. Throws db::Error when the second connection cannot be opened.
    db::Database& begin(db::Database& db)
    {
        end();
        if (!db::BackgroundReads::possible(db))
            return db;
        const db::ConnectionSettings settings = db.readerSettings();
        const QString target = QStringLiteral("%1|%2|%3|%4|%5")
                                   .arg(int(settings.provider))
                                   .arg(settings.host)
                                   .arg(settings.port)
                                   .arg(settings.database, settings.user);
        if (m_target != target || !m_reader.isOpen()) {
            m_reader.close();
            QString error;
            if (!m_reader.open(settings, &error))
                throw db::Error(error);
            m_target = target;
        }
        const QString begin = m_reader.provider() == db::Provider::PostgreSQL
                                  ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                  : QStringLiteral("BEGIN");
        try {
            m_reader.exec(begin);
        } catch (const db::Error&) {
            // A connection the server dropped while the grid waited is opened
            // again by the next statement.
            m_reader.exec(begin);
        }
        m_session = m_reader.session();
        m_held = true;
        return m_reader;
    }

    // Throws when the connection was opened again since the moment began: the
    // rows read from now on would be of another moment.
    void check() const
    {
        if (m_held && m_reader.session() != m_session)
            throw db::Error(QStringLiteral("A conexão de leitura da consulta foi perdida."));
    }

    // Ends the moment; nothing was written, so a failure to end it is left
    // to the connection's next use. A lost connection is not opened again
    // just to end it: that waits for the next opening.
    void end()
    {
        if (!m_held)
            return;
        m_held = false;
        if (m_reader.session() != m_session || !m_reader.isOpen())
            return;
        try {
            m_reader.exec(QStringLiteral("COMMIT"));
        } catch (const db::Error&) {
        }
    }

private:
    db::Database m_reader;
    QString m_target; // the database the reader reads: server, port, name, user
    quint64 m_session = 0;
    bool m_held = false;
};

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
            m_db = &m_moment.begin(db);
            m_statement = std::move(rows);
            m_windows.push_back(readWindow(0));
            m_count = int(m_windows.front().rows.size());
            if (m_count == QueryGrid::windowRows) {
                db::Query count(*m_db);
                m_statement.prepareCount(count);
                count.exec();
                m_count = count.next() ? count.integer(QStringLiteral("N")) : 0;
                count.close();
                m_moment.check();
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
        if (it == m_windows.end() && m_db) {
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
        m_fromStart.reset();
        m_fromEnd.reset();
        m_moment.end();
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
    // A window nearer the end than the start is read from the end, in the
    // reversed order: a jump to the last rows does not step through all the
    // others, nor sort them all when the order has no index of its own.
    Window readWindow(int first) const
    {
        const bool fromEnd = first > 0 && first >= m_count - first && !m_statement.order().isEmpty();
        std::unique_ptr<db::Query>& query = fromEnd ? m_fromEnd : m_fromStart;
        if (!query) {
            query = std::make_unique<db::Query>(*m_db);
            const QString tail =
                m_db->provider() == db::Provider::SQLite
                    ? QStringLiteral(" LIMIT :grid_rows OFFSET :grid_skip")
                    : QStringLiteral(" OFFSET :grid_skip ROWS FETCH NEXT :grid_rows ROWS ONLY");
            if (fromEnd)
                RowStatement(m_statement).orderBy(reversed(m_statement.order())).prepare(*query, tail);
            else
                m_statement.prepare(*query, tail);
        }
        const int rows = fromEnd ? std::min(QueryGrid::windowRows, m_count - first) : QueryGrid::windowRows;
        db::Query& q = *query;
        q.bind(QStringLiteral("grid_rows"), rows)
            .bind(QStringLiteral("grid_skip"), fromEnd ? m_count - first - rows : first);
        q.exec();
        if (m_fields.isEmpty())
            const_cast<QueryGridModel*>(this)->readFields(q);
        Window w;
        w.first = first;
        w.rows.reserve(rows);
        while (q.next())
            w.rows.append(readRow(q));
        // Read to its end: the statement holds nothing on the connection
        // while the grid waits for the user.
        q.close();
        m_moment.check();
        if (fromEnd)
            std::reverse(w.rows.begin(), w.rows.end());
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
    // Declared before the statements read on its connection, so that they
    // go first.
    mutable GridMoment m_moment;
    // The windows read from the start and from the end of the statement, on
    // the connection the grid reads on; none for a loaded query.
    mutable std::unique_ptr<db::Query> m_fromStart;
    mutable std::unique_ptr<db::Query> m_fromEnd;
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
