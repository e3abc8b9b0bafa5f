/*
 * Brings an existing database up to the layout the program expects and shows the outcome in a
 * form. A fixed script of changes is turned into SQL for the connected database and run statement
 * by statement; when one fails, the catalog is asked whether its object exists already. No record
 * of earlier runs is kept, so the script is gone through from the start at each check. The form
 * receives progress through callbacks, shows the counts and failures, and for SQLite then has the
 * whole database file read.
 */
#include "app/u_check_tables.h"

#include "app/MenuPrinc.h"
#include "controls/MyLabel3D.h"
#include "platform/db/EmbeddedFile.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Skin.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QVBoxLayout>

namespace upgrade {

namespace {

using db::ColumnType;

enum class Kind
{
    Table,
    Index,
    Alteration,
    Update
};

Kind kindOf(const Statement& s)
{
    // The cases are positions in the variant Statement::change, so reordering its alternatives
    // would move statements to another counter. The kind also decides in run() whether a
    // transaction is opened.
    switch (s.change.index()) {
    case 0:
        return Kind::Table;
    case 1:
        return Kind::Index;
    case 2:
    case 4:
        return Kind::Alteration;
    default:
        return Kind::Update;
    }
}

// Returns a reference, so the caller's ++ changes the result itself.
Count& countOf(Result& result, Kind kind)
{
    switch (kind) {
    case Kind::Table:
        return result.tables;
    case Kind::Index:
        return result.indexes;
    case Kind::Alteration:
        return result.alterations;
    case Kind::Update:
        break;
    }
    return result.updates;
}

// A statement without a line break comes back whole; the result goes to the status bar, which has
// one line.
QString firstLine(const QString& sql)
{
    return sql.section(QLatin1Char('\n'), 0, 0);
}

// Databases report unquoted names in different cases, PostgreSQL in lower and Oracle in upper
// case, while the script writes them in upper case.
bool sameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

// Run from top to bottom, so order matters: a column is added before it is filled or indexed, as
// with MT_INT in PNEMOVTR, and PNESULCO is created before S_KM is added to it. A change that
// builds on another belongs after it. The list is built on the first call and shared after that.
const std::vector<Statement>& script()
{
    static const std::vector<Statement> all = {
        {"", AddColumn{"MANPARAM", {"P_CRITICA1", ColumnType::Decimal}}},
        {"", AddColumn{"MANPARAM", {"P_CRITICA2", ColumnType::Decimal}}},
        {"", AddColumn{"MANPARAM", {"P_CRITICA3", ColumnType::Decimal}}},
        {"25/09/2006", AddColumn{"CTBPARA2", {"CONJ1", ColumnType::Char, 1}}},
        {"26/09/2006", AddColumn{"ESTMONTA", {"M_TOT_ITENS", ColumnType::Integer}}},
        {"26/09/2006", FillColumn{"ESTMONTA", "M_TOT_ITENS", "1"}},
        {"29/09/2006", CreateTable{{"ESTAUXIL",
                                    {{"A_MAT", ColumnType::Char, 10, true},
                                     {"A_QTD", ColumnType::Decimal},
                                     {"A_VAL", ColumnType::Decimal},
                                     {"A_TOT", ColumnType::Decimal}},
                                    {},
                                    {}}}},
        {"22/03/2007", CreateTable{{"PNESULCO",
                                    {{"S_EMP", ColumnType::Char, 3, true},
                                     {"S_DAT", ColumnType::Date, 0, true},
                                     {"S_CAR", ColumnType::Char, 8, true},
                                     {"S_PNE", ColumnType::Char, 7, true},
                                     {"S_POS", ColumnType::Char, 3, true},
                                     {"S_SUL_I", ColumnType::Decimal},
                                     {"S_SUL_C", ColumnType::Decimal},
                                     {"S_SUL_E", ColumnType::Decimal},
                                     {"S_EXE", ColumnType::Char, 6, true}},
                                    {"S_EMP", "S_DAT", "S_CAR", "S_PNE"},
                                    {}}}},
        {"30/03/2007", AddColumn{"PNESULCO", {"S_KM", ColumnType::Decimal}}},
        {"30/03/2007", FillColumn{"PNESULCO", "S_KM", "0"}},
        {"30/03/2007", CreateTable{{"PNETEMPO",
                                    {{"T_EMP", ColumnType::Char, 3, true},
                                     {"T_VID", ColumnType::Integer, 0, true},
                                     {"T_MOD", ColumnType::Char, 3, true},
                                     {"T_PNE", ColumnType::Char, 7, true},
                                     {"T_CAR", ColumnType::Char, 8},
                                     {"T_POS", ColumnType::Char, 3},
                                     {"T_MED_I", ColumnType::Decimal},
                                     {"T_MED_C", ColumnType::Decimal},
                                     {"T_MED_E", ColumnType::Decimal},
                                     {"T_MEDIA", ColumnType::Decimal},
                                     {"T_ULT_L", ColumnType::Date}},
                                    {"T_EMP", "T_VID", "T_MOD", "T_PNE"},
                                    {}}}},
        {"30/11/2007", CreateIndex{"PNESAIDA", {"PNESAIDA_02", {"S_EMP", "S_PNE", "S_DAT"}}}},
        {"27/12/2007", AddColumn{"PNEPARAM", {"P_TRO_HOD", ColumnType::Char, 1}}},
        {"27/12/2007", FillColumn{"PNEPARAM", "P_TRO_HOD", "'N'"}},
        {"27/12/2007", AddColumn{"PNEMOVTR", {"MT_HOD", ColumnType::Decimal}}},
        {"27/12/2007", FillColumn{"PNEMOVTR", "MT_HOD", "0"}},
        {"27/12/2007", AddColumn{"PNEMOVTR", {"MT_INT", ColumnType::Integer}}},
        {"27/12/2007", FillColumn{"PNEMOVTR", "MT_INT", "0"}},
        {"27/12/2007", CreateIndex{"PNEMOVTR", {"PNEMOVTR_07", {"MT_SEQ"}}}},
        {"27/12/2007", CreateIndex{"PNEMOVTR", {"PNEMOVTR_08", {"MT_INT"}}}},
        {"15/05/2008", AddColumn{"PNEPARAM", {"P_FID", ColumnType::Char, 1}}},
        {"15/05/2008", FillColumn{"PNEPARAM", "P_FID", "'S'"}},
        {"15/05/2008", AddColumn{"PNEPARAM", {"P_AUT", ColumnType::Char, 1}}},
        {"15/05/2008", FillColumn{"PNEPARAM", "P_AUT", "'N'"}},
        {"15/05/2008", AddColumn{"PNEPNEU", {"P_DOT", ColumnType::Char, 20}}},
        {"15/05/2008", FillColumn{"PNEPNEU", "P_DOT", "''"}},
        {"15/05/2008", CreateIndex{"PNEPNEU", {"PNEPNEU_07", {"P_FO", "P_NO"}}}},
        {"15/05/2008", CreateTable{{"PNEMOVBORRACHARIA",
                                    {{"B_EMP", ColumnType::Char, 3, true},
                                     {"B_STA", ColumnType::Char, 1, true},
                                     {"B_DAT", ColumnType::Date, 0, true},
                                     {"B_HOR", ColumnType::Char, 8, true},
                                     {"B_ACAO", ColumnType::Char, 1, true},
                                     {"B_CAR1", ColumnType::Char, 8},
                                     {"B_PN_R", ColumnType::Char, 7},
                                     {"B_POS1", ColumnType::Char, 3},
                                     {"B_CAR2", ColumnType::Char, 8},
                                     {"B_PN_C", ColumnType::Char, 7},
                                     {"B_POS2", ColumnType::Char, 3},
                                     {"B_MOTI", ColumnType::Char, 3},
                                     {"B_EXE", ColumnType::Char, 6}},
                                    {"B_EMP", "B_STA", "B_DAT", "B_HOR", "B_ACAO"},
                                    {}}}},
        {"16/12/2026",
         CreateIndex{"PNEMOVTR",
                     {"PNEMOVTR_EMP_DAT", {"MT_EMP", "MT_DAT", "MT_DOC", "MT_INT", "MT_PNE", "MT_MOV"}}}},
        {"16/12/2026", CreateIndex{"PNEMOVTR",
                                   {"PNEMOVTR_EMP_CAR",
                                    {"MT_EMP", "MT_CAR", "MT_DAT", "MT_DOC", "MT_INT", "MT_PNE", "MT_MOV"}}}},
        {"16/12/2026", CreateIndex{"PNEMOVTR",
                                   {"PNEMOVTR_EMP_MOT",
                                    {"MT_EMP", "MT_MOT", "MT_DAT", "MT_DOC", "MT_INT", "MT_PNE", "MT_MOV"}}}},
        {"16/12/2026", AddColumn{"PNEINTEG", {"P_CARRETA", ColumnType::Char, 8}}},
        {"16/12/2026", CreateIndex{"PNEINTEG", {"PNEINTEG_CARRETA", {"P_CARRETA", "P_DAT", "P_CAR"}}}},
        {"16/12/2026", CreateIndex{"PNESAIDA", {"PNESAIDA_EMP_PNE", {"S_EMP", "S_PNE", "S_DAT", "S_DOC"}}}},
        {"16/12/2026", SetFillFactor{"PNEPNEU", 70}},
        {"18/12/2026", CreateIndex{"PNEMOVTR", {"PNEMOVTR_EMP_NDOC", {"MT_EMP", "MT_DOC"}}}},
        {"18/12/2026", CreateIndex{"PNEMOVTR", {"PNEMOVTR_EMP_POS", {"MT_EMP", "MT_POS", "MT_PNE"}}}},
        {"18/12/2026", CreateIndex{"PNEMOVTR", {"PNEMOVTR_EMP_KM1", {"MT_EMP", "MT_KM1", "MT_PNE"}}}},
        {"18/12/2026", CreateIndex{"PNEMOVTR", {"PNEMOVTR_EMP_RO1", {"MT_EMP", "MT_RO1", "MT_PNE"}}}},
        {"18/12/2026", CreateIndex{"PNEMOVTR", {"PNEMOVTR_EMP_TR1", {"MT_EMP", "MT_TR1", "MT_PNE"}}}},
    };
    return all;
}

// Gives one statement without a closing semicolon, or an empty string when the dialect has no fill
// factor; run() and scriptText() both skip an empty one. Names and values are put into the text as
// they stand, so they must come from the script and not from user input.
QString statementSql(const Statement& statement, const db::Dialect& dialect)
{
    // Takes just the first statement made for the layout, so an index on a new table needs its own
    // CreateIndex entry.
    if (const auto* s = std::get_if<CreateTable>(&statement.change))
        return data::createStatements(s->layout, dialect).constFirst();
    if (const auto* s = std::get_if<CreateIndex>(&statement.change)) {
        QStringList columns;
        for (const char* c : s->index.columns)
            columns << QLatin1String(c);
        // For PNESAIDA_02 this gives CREATE INDEX PNESAIDA_02 ON PNESAIDA (S_EMP, S_PNE, S_DAT).
        return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
            .arg(QLatin1String(s->index.name), QLatin1String(s->table), columns.join(QStringLiteral(", ")));
    }
    if (const auto* s = std::get_if<AddColumn>(&statement.change))
        return QStringLiteral("ALTER TABLE %1 ADD %2 %3")
            .arg(QLatin1String(s->table), QLatin1String(s->column.name),
                 dialect.columnType(s->column.type, s->column.width));
    if (const auto* s = std::get_if<SetFillFactor>(&statement.change)) {
        const QString storage = dialect.fillFactor(s->percent);
        return storage.isEmpty()
                   ? QString()
                   : QStringLiteral("ALTER TABLE %1 SET (%2)").arg(QLatin1String(s->table), storage);
    }
    // The one alternative left; std::get would throw std::bad_variant_access if the variant gained
    // another without a branch above.
    const auto& s = std::get<FillColumn>(statement.change);
    // The value is SQL text, so a string carries its own quotes: 'N' for P_TRO_HOD gives SET
    // P_TRO_HOD='N'. The NULL test keeps values entered since, which lets the statement run again
    // on later checks.
    return QStringLiteral("UPDATE %1 SET %2=%3 WHERE %2 IS NULL")
        .arg(QLatin1String(s.table), QLatin1String(s.column), QLatin1String(s.value));
}

QString providerName(db::Provider provider)
{
    switch (provider) {
    case db::Provider::SQLite:
        return QStringLiteral("SQLite");
    case db::Provider::PostgreSQL:
        return QStringLiteral("PostgreSQL");
    case db::Provider::SqlServer:
        return QStringLiteral("SQL Server");
    case db::Provider::Oracle:
        return QStringLiteral("Oracle");
    }
    // Reached for a value outside the enumeration; the caption is then empty.
    return {};
}

// Uses the same statementSql() as run(), so the text shown is what a check would send, with a
// semicolon added. Nothing is executed.
QString SchemaCheck::scriptText() const
{
    QStringList lines;
    QString date;
    for (const Statement& s : script()) {
        const QString sql = statementSql(s, m_db.dialect());
        // Skipped before the date test, so a date whose statements are all skipped gets no
        // heading.
        if (sql.isEmpty())
            continue;
        if (date != QLatin1String(s.date)) {
            date = QLatin1String(s.date);
            lines << QString() << QStringLiteral("//---------- ") + date;
        }
        lines << sql + QLatin1Char(';');
    }
    return lines.join(QLatin1Char('\n'));
}

// Answers whether the connected database's own catalog lists the object; one row is enough. For an
// index or a column, name is the object's name; for Storage it is the whole parameter text. Both
// values are bound, and the SQL differs by provider because each has its own catalog.
bool SchemaCheck::catalogHas(Catalog what, const QString& table, const QString& name)
{
    const bool column = what == Catalog::Column;
    QString sql;
    if (what == Catalog::Storage) {
        // Only PostgreSQL has a statement that sets one; :n is the parameter
        // as its catalog keeps it ("fillfactor=70").
        if (m_db.provider() != db::Provider::PostgreSQL)
            return false;
        // reloptions is null for a table without parameters; the comparison then gives no row and
        // the answer is false. The cast gives the bound value the type of the array's elements.
        db::Query q(m_db,
                    QStringLiteral("SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = current_schema() AND UPPER(c.relname) = UPPER(:t) "
                                   "AND CAST(:n AS TEXT) = ANY(c.reloptions)"));
        q.bind(QStringLiteral("t"), table).bind(QStringLiteral("n"), name).exec();
        return q.next();
    }
    switch (m_db.provider()) {
    case db::Provider::SQLite:
        sql = column ? QStringLiteral("SELECT 1 FROM pragma_table_info(:t) WHERE UPPER(name) = UPPER(:n)")
                     : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' "
                                      "AND UPPER(tbl_name) = UPPER(:t) AND UPPER(name) = UPPER(:n)");
        break;
    case db::Provider::PostgreSQL:
        sql = column ? QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = "
                                      "current_schema() AND UPPER(table_name) = UPPER(:t) "
                                      "AND UPPER(column_name) = UPPER(:n)")
                     : QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = current_schema() "
                                      "AND UPPER(tablename) = UPPER(:t) AND UPPER(indexname) = UPPER(:n)");
        break;
    case db::Provider::SqlServer:
        // Both views have object_id and name, so one text serves with the view's name put in. An
        // unknown table makes OBJECT_ID null, which matches nothing.
        sql = QStringLiteral("SELECT 1 FROM %1 WHERE object_id = OBJECT_ID(:t) AND name = :n")
                  .arg(column ? QStringLiteral("sys.columns") : QStringLiteral("sys.indexes"));
        break;
    case db::Provider::Oracle:
        // Oracle's catalog keeps unquoted names in upper case, so converting the values is enough;
        // the user_ views cover the connected user's own objects.
        sql = column ? QStringLiteral("SELECT 1 FROM user_tab_columns WHERE table_name = UPPER(:t) "
                                      "AND column_name = UPPER(:n)")
                     : QStringLiteral("SELECT 1 FROM user_indexes WHERE table_name = UPPER(:t) "
                                      "AND index_name = UPPER(:n)");
        break;
    }
    db::Query q(m_db, sql);
    q.bind(QStringLiteral("t"), table).bind(QStringLiteral("n"), name).exec();
    return q.next();
}

// Compares names alone: a table, index or column of the same name counts as in place whatever its
// columns or type. The fill factor is the exception, because the percentage is part of the text
// looked for, such as fillfactor=70.
bool SchemaCheck::inPlace(const Statement& statement)
{
    if (const auto* s = std::get_if<CreateTable>(&statement.change)) {
        // Asked of the Qt driver, so tables need no catalog query per provider.
        const QStringList tables = m_db.handle().tables(QSql::Tables);
        return std::any_of(tables.begin(), tables.end(),
                           [&](const QString& t) { return sameName(t, s->layout.name); });
    }
    if (const auto* s = std::get_if<CreateIndex>(&statement.change))
        return catalogHas(Catalog::Index, QLatin1String(s->table), QLatin1String(s->index.name));
    if (const auto* s = std::get_if<AddColumn>(&statement.change))
        return catalogHas(Catalog::Column, QLatin1String(s->table), QLatin1String(s->column.name));
    if (const auto* s = std::get_if<SetFillFactor>(&statement.change))
        return catalogHas(Catalog::Storage, QLatin1String(s->table),
                          QStringLiteral("fillfactor=%1").arg(s->percent));
    // An update changes no object: it is never in place, it runs or it fails.
    return false;
}

// Apart from the fill factor, a statement is tried first and the catalog is asked when it fails.
// On a first run an index is created and counted as done; on the next the database refuses the
// duplicate, the catalog shows the index, and it is counted as in place. An error the catalog does
// not explain goes into failures with its SQL, and the loop goes on to the next statement.
Result SchemaCheck::run()
{
    Result result;
    for (const Statement& s : script()) {
        const Kind kind = kindOf(s);
        const QString sql = statementSql(s, m_db.dialect());
        // Nothing to do on this database: neither reported nor counted.
        if (sql.isEmpty())
            continue;
        if (onStatement)
            onStatement(firstLine(sql));
        // Setting a storage parameter again succeeds: it is looked up first.
        if (std::holds_alternative<SetFillFactor>(s.change) && inPlace(s)) {
            ++countOf(result, kind).inPlace;
            if (onCounted)
                onCounted(result);
            continue;
        }
        // Alterations and updates run in a transaction whatever the provider; a CREATE does so
        // just where the dialect says DDL is transactional.
        const bool transaction =
            kind == Kind::Alteration || kind == Kind::Update || m_db.dialect().transactionalDdl();
        try {
            if (transaction)
                m_db.begin();
            m_db.exec(sql);
            if (transaction)
                m_db.commit();
            // Reached after the commit, so a commit that throws is not counted as done.
            ++countOf(result, kind).done;
        } catch (const db::Error& e) {
            // Must come before inPlace(): PostgreSQL refuses further queries in a failed
            // transaction until it is rolled back.
            m_db.rollback();
            if (inPlace(s))
                ++countOf(result, kind).inPlace;
            else
                result.failures.append({sql, e.message()});
        }
        if (onCounted)
            onCounted(result);
    }
    return result;
}

} // namespace upgrade

namespace {

// Hidden until showCounts() first fills it, so the form opens without zeros that no check has
// produced.
QLabel* counterLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

// The sunken captions of the results frame and the provider name.
TMyLabel3D* sunkenLabel(const QString& caption, QWidget* parent)
{
    auto* label = new TMyLabel3D(caption, parent);
    label->setStyle3D(TMyLabel3D::Resit3d);
    label->setShadeRightBottom(ui::fromBgr(0xE3DFDF));
    label->setShadeLTSet(false);
    return label;
}

// Puts a blank line before each statement and its error beneath it, so one dialog can hold several
// failures.
QString failureText(const QList<upgrade::Failure>& failures)
{
    QStringList lines{QStringLiteral("Atenção !  Comandos não executados:")};
    for (const upgrade::Failure& f : failures)
        lines << QString() << f.statement << f.error;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Builds two pages that share one place: the counters with their button, and the script as
// read-only text. The connection's dialect must be settled by now, since the script text is made
// here.
Tcheck_tables::Tcheck_tables(QWidget* owner, db::Database& db) : ui::Form(owner), m_db(db)
{
    setObjectName(QStringLiteral("check_tables"));
    setWindowTitle(QStringLiteral("Verificação de Tabelas e Índices"));

    auto* header = new QFrame(this);
    header->setFrameShape(QFrame::StyledPanel);
    auto* title = new TMyLabel3D(QStringLiteral("Check Tabelas e Índices"), header);
    title->setStyle3D(TMyLabel3D::Raised3d);
    title->setShadeRightBottom(ui::fromBgr(ui::clBlack));
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    cabeca = sunkenLabel(QStringLiteral("banco de dados"), header);
    cabeca->setObjectName(QStringLiteral("cabeca"));
    cabeca->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(title, 1);
    headerLayout->addWidget(cabeca);

    auto* body = new ui::GradientBackground(this);
    m_body = new QStackedLayout(body);

    auto* results = new QWidget(body);
    auto* frame = new QFrame(results);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(sunkenLabel(QStringLiteral("RESULTADO  DA  VERIFICAÇÃO"), frame), 0, 0, 1, 3,
                    Qt::AlignCenter);
    acao = sunkenLabel(QStringLiteral("AÇÃO"), frame);
    acao->setObjectName(QStringLiteral("acao"));
    // A label has no double-click signal, so eventFilter() watches for it.
    acao->installEventFilter(this);
    grid->addWidget(acao, 1, 0);
    grid->addWidget(sunkenLabel(QStringLiteral("REALIZADA"), frame), 1, 1, Qt::AlignCenter);
    grid->addWidget(sunkenLabel(QStringLiteral("OK"), frame), 1, 2, Qt::AlignCenter);
    // Holds the address of each label member, so the loop below can create the label and store it
    // in the form under the object name given.
    struct Row
    {
        const char* caption;
        QLabel** done;
        const char* doneName;
        QLabel** inPlace;
        const char* inPlaceName;
    };
    const Row rows[] = {
        {"Criação de Tabelas", &ct1, "ct1", &ct2, "ct2"},
        {"Criação de Índices", &ci1, "ci1", &ci2, "ci2"},
        {"Alteração de Tabelas", &at1, "at1", &at2, "at2"},
        {"Atualizações (Update)", &up1, "up1", &up2, "up2"},
    };
    // Rows 0 and 1 hold the frame's title and the column captions.
    int row = 2;
    for (const Row& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), frame), row, 0);
        *r.done = counterLabel(r.doneName, frame);
        *r.inPlace = counterLabel(r.inPlaceName, frame);
        grid->addWidget(*r.done, row, 1);
        grid->addWidget(*r.inPlace, row, 2);
        ++row;
    }
    SpeedButton1 = new QPushButton(QStringLiteral("Verificar agora"), results);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->addStretch(1);
    resultsLayout->addWidget(frame);
    resultsLayout->addWidget(SpeedButton1, 0, Qt::AlignCenter);
    resultsLayout->addStretch(1);
    m_body->addWidget(results);

    oracle = new QPlainTextEdit(body);
    oracle->setObjectName(QStringLiteral("oracle"));
    oracle->setReadOnly(true);
    oracle->setLineWrapMode(QPlainTextEdit::NoWrap);
    oracle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    oracle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Made once, from the script and not from a run; this temporary check has no callbacks and
    // executes nothing.
    oracle->setPlainText(upgrade::SchemaCheck(m_db).scriptText());
    m_body->addWidget(oracle);
    m_body->setCurrentIndex(0);

    status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("status"));
    status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(body, 1);
    layout->addWidget(status);
    resize(520, 420);

    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
}

// Handles the double-click on acao and stops it there by returning true; other events must go on
// to the base class, or its own filtering would be lost.
bool Tcheck_tables::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == acao && event->type() == QEvent::MouseButtonDblClick) {
        run([this] { acaoDblClick(); });
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void Tcheck_tables::FormActivate()
{
    cabeca->setText(upgrade::providerName(m_db.provider()));
}

// The counters page is just hidden, so its labels keep their numbers.
void Tcheck_tables::acaoDblClick()
{
    showMaximized();
    m_body->setCurrentWidget(oracle);
}
void Tcheck_tables::showCounts(const upgrade::Result& result)
{
    // The label ending in 1 takes the done count, the one ending in 2 the count already in place.
    const std::pair<QLabel*, int> counters[] = {
        {ct1, result.tables.done},     {ct2, result.tables.inPlace},   {ci1, result.indexes.done},
        {ci2, result.indexes.inPlace}, {at1, result.alterations.done}, {at2, result.alterations.inPlace},
        {up1, result.updates.done},    {up2, result.updates.inPlace},
    };
    for (const auto& [label, value] : counters) {
        label->setText(QString::number(value));
        label->show();
        // Painted at once because the check runs inside the click handler, where the event loop
        // gets no turn to do it.
        label->repaint();
    }
}

// Goes through the script, shows the failures together in one dialog, then reads the file if the
// database is SQLite. The closing message appears after failures too: it says that the check
// ended, not that it succeeded.
void Tcheck_tables::SpeedButton1Click()
{
    showCounts({});
    upgrade::SchemaCheck check(m_db);
    // The callbacks capture this and are held by the local check, so they end with this call.
    check.onStatement = [this](const QString& line) {
        status->showMessage(line + QStringLiteral("..."));
        status->repaint();
    };
    check.onCounted = [this](const upgrade::Result& soFar) { showCounts(soFar); };
    const upgrade::Result result = check.run();
    status->clearMessage();
    if (!result.failures.isEmpty())
        ui::error(failureText(result.failures));
    // The embedded file's every page is read here, where the user asked for
    // a check: the start-up reads only a sample of a large file.
    if (m_db.provider() == db::Provider::SQLite) {
        status->showMessage(QStringLiteral("Lendo todas as páginas do arquivo de banco de dados..."));
        status->repaint();
        QStringList problems;
        try {
            problems = db::EmbeddedFile::wholeFileProblems(m_db);
        } catch (const db::Error& e) {
            // A read that throws is reported like the problems it would have returned: its message
            // becomes the one entry of the list.
            problems << e.message();
        }
        status->clearMessage();
        if (!problems.isEmpty())
            ui::error(db::EmbeddedFile::damagedText(m_db.readerSettings().database,
                                                    problems.join(QLatin1Char('\n'))));
    }
    ui::message(QStringLiteral("Fim da Verificação"));
}

// Needs the main form: MenuPrinc is null before startProgram() creates it and after endProgram(),
// and its connection is the one checked.
void abrirCheckTables(QWidget* owner)
{
    ui::showOnDemand<Tcheck_tables>(owner, MenuPrinc->db);
}
