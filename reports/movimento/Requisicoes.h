#pragma once

#include "platform/db/Database.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <memory>

class TextReport;

namespace reports {

// The requisitions of one company, as chosen at the click.
struct RequisicoesParameters
{
    QString company;  // codigo_empresa
    QDate from;       // dat1; invalid: no lower bound
    QDate to;         // dat2; invalid: no upper bound
    QString fromText; // the dates as the fields show them, for the title
    QString toText;
    CodeRange tyre;    // pne1, pne2 on R_PNE
    CodeRange vehicle; // car1, car2 on R_CAR
};

// The requisitions of the period, both days included, by date and tyre, each
// with its requester's name (F_NOM, empty when the code names no employee).
// An employee code kept by several companies names the employee of the
// requisition's company, else the one of the lowest company code. Not yet
// executed.
std::unique_ptr<db::Query> requisitionStatement(db::Database& db, const RequisicoesParameters& parameters);

// The word of a requisition type (R_TIP): "Novo", "Recapado", "Meio Novo",
// "Meio Recapado"; empty for any other code.
QString requisitionTypeWord(const QString& type);

// "Requisição de Pneus ao Estoque no Período de " and the dates as typed.
QString requisitionTitle(const RequisicoesParameters& parameters);

constexpr int requisitionWorkFile = 177;
constexpr int requisitionWidth = 86;
// The buffer a body line is assembled in: a long name is cut there.
constexpr int requisitionLineBuffer = 90;

// The text pages of the rows of requisitionStatement, which it runs (the
// statement is given not yet executed): one line per requisition, no totals.
void writeRequisitionText(TextReport& report, db::Query& statement);

} // namespace reports
