/*
 * Gives reports and forms their fixed-width texts and numbers, plus a confirmation question and a
 * sum of kilometres from the database. The Alinha functions all go through align() and differ only
 * in decimals and thousands grouping.
 */
#include "app/Generic.h"

#include "app/Pneus.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Windows1252.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <stdexcept>

QString Zeros_a_Esquerda(const QString& text, int n)
{
    return text::zeroFilled(text, n);
}

QString Ajusta_Texto(const QString& text, int n)
{
    return text::fitToWidth(text, n);
}

namespace {

// Written straight into its one text: listings align a number or more a line.
QString align(int n, double value, int decimals, bool grouping)
{
    QString out;
    // n is a minimum width, not a limit, so at least 16 characters are reserved for numbers that
    // outgrow a narrow column. As an example, Alinha_Valor(10, 1234.5) puts two blanks before
    // eight characters.
    out.reserve(std::max(n, 16));
    text::appendNumber(out, value, decimals, grouping, n);
    return out;
}

} // namespace

QString Alinha_Valor(int n, double value)
{
    return align(n, value, 2, true);
}

QString Alinha_Decimal1(int n, double value)
{
    return align(n, value, 1, false);
}

QString Alinha_Decimal2(int n, double value)
{
    return align(n, value, 2, false);
}

QString Alinha_Decimal3(int n, double value)
{
    return align(n, value, 3, false);
}

QString Alinha_Milhar(int n, double value)
{
    return align(n, value, 0, true);
}

QString Alinha_Milhar1(int n, double value)
{
    return align(n, value, 1, true);
}

QString Alinha_Milhar4(int n, double value)
{
    return align(n, value, 4, true);
}

// Blanks around the number are accepted: " 3 " becomes 3, picks names[2] and returns "Marco" with
// four blanks. Callers must expect two exceptions, since a number outside 1 to 12, such as "13",
// throws std::out_of_range.
QString Nome_do_Mes(const QString& month)
{
    static const char* const names[] = {"Janeiro",  "Fevereiro", "Marco",    "Abril",
                                        "Maio",     "Junho",     "Julho",    "Agosto",
                                        "Setembro", "Outubro",   "Novembro", "Dezembro"};
    bool ok = false;
    const int m = month.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("'%1' não é um valor inteiro válido").arg(month).toStdString());
    if (m < 1 || m > 12)
        throw std::out_of_range(QStringLiteral("Mês inválido: %1").arg(month).toStdString());
    return Ajusta_Texto(QLatin1String(names[m - 1]), 9);
}

// An operation other than these three returns false without asking, which callers see as a refusal
// by the user.
bool Confirma_Operacao(const QString& operation)
{
    QString question;
    if (operation == op_inclusao)
        question = QStringLiteral("Você Confirma a Inclusão ?");
    else if (operation == op_alteracao)
        question = QStringLiteral("Você Confirma a Alteração ?");
    else if (operation == op_exclusao)
        question = QStringLiteral("Você Confirma a Exclusão ?");
    else
        return false;
    return ui::informationOkCancel(question);
}

db::Fixed Km_Desde_Colocacao(db::Database& db, const QString& vehicle, const QDate& start, const QDate& end)
{
    if (!start.isValid())
        return db::Fixed();
    // COALESCE turns the NULL that SUM gives for no rows into 0. The strict ">" leaves out the
    // start day: from 1 to 31 March, the records of 2 to 31 March count.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(A_HKM), 0) AS KM FROM MANABAST "
                                 "WHERE A_CAR = :car AND A_DAT > :ini");
    if (end.isValid())
        sql += QStringLiteral(" AND A_DAT <= :fim");
    db::Query q(db, sql);
    q.bind(QStringLiteral("car"), vehicle.trimmed()).bind(QStringLiteral("ini"), start);
    // Must follow the same condition as the text above, because :fim exists in the statement only
    // when the end is valid.
    if (end.isValid())
        q.bind(QStringLiteral("fim"), end);
    q.exec();
    return q.next() ? q.fixed(QStringLiteral("KM")) : db::Fixed();
}
