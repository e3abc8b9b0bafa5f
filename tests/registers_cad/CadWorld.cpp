/*
 * Gives the register tests their common ground: the list that pairs each form name with the
 * function creating it, keyboard entry into a field, and direct SQL that goes past the forms.
 * Tests type through the forms and then compare with what the tables hold. The SQL helpers bind
 * values, but put table and column names into the statement text as they come, so callers pass
 * fixed names.
 */
#include "tests/registers_cad/CadWorld.h"
#include "main/Forms.h"

#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "registers/Cad_marc.h"
#include "registers/Cad_medidas.h"
#include "registers/Cad_modelos.h"
#include "registers/Cad_pos.h"
#include "registers/Cad_tipo.h"
#include "registers/Cad_troc.h"
#include "registers/Con_marc.h"
#include "registers/Con_medidas.h"
#include "registers/Con_modelos.h"
#include "registers/Con_pos.h"
#include "registers/Con_tipo.h"
#include "registers/Con_troc.h"

#include <QTest>

namespace cadworld {

QList<ResidentForm> registers()
{
    // Nothing is built here: each lambda creates its form when called, reads MenuPrinc at that
    // moment, and sets the form variable as it returns.
    return {{QStringLiteral("T_cad_troc"), [] { return T_cad_troc = new TT_cad_troc(MenuPrinc); }},
            {QStringLiteral("T_cad_marc"), [] { return T_cad_marc = new TT_cad_marc(MenuPrinc); }},
            {QStringLiteral("T_cad_tipo"), [] { return T_cad_tipo = new TT_cad_tipo(MenuPrinc); }},
            {QStringLiteral("T_cad_pos"), [] { return T_cad_pos = new TT_cad_pos(MenuPrinc); }},
            {QStringLiteral("T_cad_medidas"), [] { return T_cad_medidas = new TT_cad_medidas(MenuPrinc); }},
            {QStringLiteral("T_cad_modelos"), [] { return T_cad_modelos = new TT_cad_modelos(MenuPrinc); }}};
}

void registerLookups()
{
    registerOnDemandForms();
}

bool typeAndLeave(QWidget* field, const QString& text)
{
    field->setFocus();
    if (!QTest::qWaitFor([field] { return field->hasFocus(); }))
        return false;
    // Select all and delete first, so that an empty text really leaves the field blank.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    // Also false when Enter did not move the focus away.
    return !field->hasFocus();
}

void insert(db::Database& db, const QString& table, const QStringList& values)
{
    QStringList markers;
    for (int i = 0; i < values.size(); ++i)
        markers << QStringLiteral(":v%1").arg(i);
    db::Query q(db,
                QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, markers.join(QStringLiteral(", "))));
    // Markers carry a colon in the SQL (:v0, :v1), the bound names do not.
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral("v%1").arg(i), values[i]);
    q.exec();
}

QStringList row(db::Database& db, const QString& table, const QString& key, const QString& code,
                const QStringList& columns)
{
    db::Query q(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :code")
                        .arg(columns.join(QStringLiteral(", ")), table, key));
    q.bind(QStringLiteral("code"), code).exec();
    QStringList values;
    // No row gives an empty list, while a row of blanks gives empty strings.
    if (q.next()) {
        for (const QString& c : columns)
            values << q.trimmed(c);
    }
    return values;
}

int count(db::Database& db, const QString& table)
{
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(table));
    q.exec();
    // -1 tells a missing result from an empty table.
    return q.next() ? q.integer(QStringLiteral("N")) : -1;
}

} // namespace cadworld
