/*
 * Puts single rows for returns, brands and sizes into a test database. Brands and sizes go through
 * the shared reporttest::insert, while a return has its own INSERT with the values bound by name.
 */
#include "tests/reports_classes/ClassesFixture.h"

#include "tests/support/ReportTesting.h"

namespace classestest {

void addReturn(db::Database& db, const Return& r)
{
    // MR_REC and MR_TIP are the same 'R-0001' and '01' in each row, so returns differ only in the
    // bound fields.
    db::Query q(
        db, QStringLiteral("INSERT INTO PNEMOVRE (MR_EMP, MR_DAT, MR_DOC, MR_PNE, MR_REC, MR_TIP, MR_VAL, "
                           "MR_RO, MR_RECU, MR_GAR) VALUES (:emp, :dat, :doc, :pne, 'R-0001', '01', :val, "
                           ":ro, :recu, :gar)"));
    q.bind(QStringLiteral("emp"), r.company);
    q.bind(QStringLiteral("dat"), r.date);
    q.bind(QStringLiteral("doc"), r.document);
    q.bind(QStringLiteral("pne"), r.tyre);
    q.bind(QStringLiteral("val"), r.value);
    q.bind(QStringLiteral("ro"), r.km);
    // The flag is stored as the letter S or N.
    q.bind(QStringLiteral("recu"), r.refused ? QStringLiteral("S") : QStringLiteral("N"));
    q.bind(QStringLiteral("gar"), r.warranty);
    q.exec();
}

void addBrand(db::Database& db, const QString& code, const QString& name)
{
    reporttest::insert(db, QStringLiteral("PNEMARCA"), {QStringLiteral("M_CO"), QStringLiteral("M_FA")},
                       {code, name});
}

void addSize(db::Database& db, const QString& code, const QString& description)
{
    reporttest::insert(db, QStringLiteral("PNEMEDID"), {QStringLiteral("ME_COD"), QStringLiteral("ME_DES")},
                       {code, description});
}

} // namespace classestest
