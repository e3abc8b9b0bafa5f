#pragma once

#include "data/Schema.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"

#include <QList>
#include <functional>
#include <variant>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QStatusBar;
class TMyLabel3D;

// The upgrade script that brings an installation's database up to the columns,
// tables and indexes the program needs. Each statement says what it creates, so
// that a failure can be told apart: the object already there is a statement in
// place; anything else is a fault the user must see.
namespace upgrade {

struct CreateTable
{
    data::Table layout; // the table as the step created it; later steps add to it
};
struct CreateIndex
{
    const char* table;
    data::Index index;
};
struct AddColumn
{
    const char* table;
    data::Column column;
};
// Fills a column that an earlier step added, only in rows where it is empty.
struct FillColumn
{
    const char* table;
    const char* column;
    const char* value; // SQL literal
};

// Fills the table's pages to `percent` from now on, on the servers that let it
// be set (an alteration of the table). Pages already written keep what they
// hold: the next update of each row moves it to a page filled so, and its
// later updates stay on that page.
struct SetFillFactor
{
    const char* table;
    int percent;
};

struct Statement
{
    const char* date; // of the upgrade step; empty for the first statements
    std::variant<CreateTable, CreateIndex, AddColumn, FillColumn, SetFillFactor> change;
};

// The statements, in the order they run.
const std::vector<Statement>& script();

// The statement as a server runs it; empty when it has nothing to do on that
// server (it is neither run, counted nor shown there).
QString statementSql(const Statement& statement, const db::Dialect& dialect);

struct Count
{
    int done = 0;    // carried out by this run
    int inPlace = 0; // failed because its object was already there
    bool operator==(const Count&) const = default;
};

struct Failure
{
    QString statement;
    QString error;
};

struct Result
{
    Count tables;
    Count indexes;
    Count alterations;
    Count updates;
    QList<Failure> failures; // neither carried out nor in place
};

// Runs the script on a connection.
class SchemaCheck
{
public:
    explicit SchemaCheck(db::Database& db) : m_db(db) {}

    // Called with the first line of each statement before it runs.
    std::function<void(const QString& firstLine)> onStatement;
    // Called after each statement with the counts so far.
    std::function<void(const Result& soFar)> onCounted;

    Result run();
    // The whole script as this server runs it, with the dates of its steps.
    QString scriptText() const;

private:
    bool inPlace(const Statement& statement);
    enum class Catalog
    {
        Column,
        Index,
        Storage
    };
    // Whether the server's catalog holds the column, index or storage
    // parameter of the table.
    bool catalogHas(Catalog what, const QString& table, const QString& name);

    db::Database& m_db;
};

QString providerName(db::Provider provider);

} // namespace upgrade

// "Verificação de Tabelas e Índices": runs the upgrade script on demand and
// shows per kind of statement how many were carried out and how many were
// already in place.
class Tcheck_tables : public ui::Form
{
    Q_OBJECT
public:
    Tcheck_tables(QWidget* owner, db::Database& db);

    TMyLabel3D* cabeca = nullptr;
    TMyLabel3D* acao = nullptr; // the column title "AÇÃO"; a double-click shows the script
    QLabel* ct1 = nullptr;
    QLabel* ci1 = nullptr;
    QLabel* at1 = nullptr;
    QLabel* up1 = nullptr;
    QLabel* ct2 = nullptr;
    QLabel* ci2 = nullptr;
    QLabel* at2 = nullptr;
    QLabel* up2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QStatusBar* status = nullptr;
    QPlainTextEdit* oracle = nullptr;

    void FormActivate() override;
    void SpeedButton1Click();
    void acaoDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCounts(const upgrade::Result& result);

    db::Database& m_db;
    QStackedLayout* m_body = nullptr;
};

// Opens the schema check modally on the program's connection; the form is
// destroyed when it closes.
void abrirCheckTables(QWidget* owner);
