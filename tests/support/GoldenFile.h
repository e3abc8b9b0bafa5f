#pragma once

// Work files compared byte for byte with small files kept beside the tests.
// Every line of such a file is written by hand from what the report must
// print, never captured from the program.

#include <QString>
#include <QTest>

namespace testing {

// Empty when the file holds exactly the bytes of the golden file; otherwise
// a readable account of the difference: each differing line (up to a few)
// with its number, expected and written, control characters and trailing
// blanks made visible, and any difference in line ends or length.
QString goldenDifference(const QString& writtenFile, const QString& goldenFile);

// Empty when the dump of laid-out pages (bands::dumpDocument) holds exactly
// the lines of the golden file (lines ended by LF); otherwise the differing
// lines, as goldenDifference shows them.
QString goldenDumpDifference(const QString& dump, const QString& goldenFile);

// The path of a golden file in the test's folder of golden files.
QString goldenPath(const char* testSourceDir, const QString& name);

} // namespace testing

#define PNEUS_COMPARE_GOLDEN_DUMP(dump, golden)                                                              \
    do {                                                                                                     \
        const QString difference_ = testing::goldenDumpDifference((dump), (golden));                         \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                            \
    } while (0)

#define PNEUS_COMPARE_GOLDEN(written, golden)                                                                \
    do {                                                                                                     \
        const QString difference_ = testing::goldenDifference((written), (golden));                          \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                            \
    } while (0)
