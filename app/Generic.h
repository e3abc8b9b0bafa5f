#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>

// Fixed-width texts and numbers for the text reports and the entry forms.
// Widths count characters as the work files hold them: composed, one each.

// Removes every blank and fills zeros on the left up to n; never cuts.
QString Zeros_a_Esquerda(const QString& text, int n);
// Exactly n characters: blank-filled or cut on the right (empty for n <= 0).
QString Ajusta_Texto(const QString& text, int n);

// The value formatted with the routine's mask, blanks in front up to n, never cut.
QString Alinha_Valor(int n, double value);    // "#,##0.00"
QString Alinha_Decimal1(int n, double value); // "#0.0"
QString Alinha_Decimal2(int n, double value); // "#0.00"
QString Alinha_Decimal3(int n, double value); // "#0.000"
QString Alinha_Milhar(int n, double value);   // "#,##0"
QString Alinha_Milhar1(int n, double value);  // "#,##0.0"
QString Alinha_Milhar4(int n, double value);  // "#,##0.0000"

// Nine characters, blank-filled: "Janeiro  ", ..., "Marco    ", ...
// Throws std::invalid_argument for a text that is not a month number.
QString Nome_do_Mes(const QString& month);

// Asks "Você Confirma a Inclusão ?" (op_inclusao), "... Alteração ?" (op_alteracao)
// or "... Exclusão ?" (op_exclusao); true when the user answered OK.
bool Confirma_Operacao(const QString& operation);

// Kilometres the vehicle ran after `start` up to `end` (both inclusive, the day
// after start onwards), summed from the fuelling records of every company. An
// invalid end leaves the range open; an invalid start gives zero.
db::Fixed Km_Desde_Colocacao(db::Database& db, const QString& vehicle, const QDate& start, const QDate& end);
