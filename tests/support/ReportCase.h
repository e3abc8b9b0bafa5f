#pragma once

// The program and one report form under test, case by case, as every report
// test folder runs them: PNEUS_START_REPORTS in initTestCase, begin() in
// init, end() in cleanup, stop() in cleanupTestCase.

#include "main/Forms.h"
#include "tests/support/FormTesting.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>

namespace reporttest {

template <class F> class ReportCase
{
public:
    // A case from an emptied database: company 001 and, when it is named,
    // company 002; 001 current and the run set up in the case's folder.
    bool begin(const QString& secondCompany = {}) { return startCase(tdb, dir.path(), secondCompany); }
    // Closes the form a case left open; false when a box the case announced
    // never came up.
    bool end() { return !open.dialogs && !open.form ? true : open.close(); }
    void stop() { program.stop(); }

    testing::TestDatabase tdb;
    testing::ProgramFixture program{tdb};
    testing::OpenForm<F> open;
    QTemporaryDir dir;
};

} // namespace reporttest

// Opens the case's scratch database (skipping or failing as PNEUS_OPEN_TEST_DB
// does), starts the program on it and registers the forms the menu creates.
#define PNEUS_START_REPORTS(reportCase)                                                                      \
    do {                                                                                                     \
        PNEUS_START_PROGRAM((reportCase).program);                                                           \
        registerOnDemandForms();                                                                             \
    } while (0)
