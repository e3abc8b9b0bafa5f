#pragma once

// What the tests of the register's summary, purchases and position share:
// register rows, the laid-out pages of a layout as its golden dump, and the
// page-layout preview as the user sees it.

#include "platform/bands/Dump.h"
#include "platform/bands/Layout.h"
#include "platform/bands/PreviewWindow.h"
#include "platform/db/Database.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/PageChecks.h"
#include "tests/support/ReportTesting.h"
#include "tests/ui/UiTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace listingtest {

using reporttest::insert;

// The whole layout as the golden dumps hold it; `overlaps` gets the texts
// of its pages that run into each other.
inline QString dumpOf(bands::Report& layout, QStringList& overlaps)
{
    bands::Layout pages(layout);
    pages.layOutAll();
    overlaps = reporttest::documentOverlaps(pages.document());
    return bands::dumpDocument(pages.document());
}

// What the page-layout preview showed.
struct PagePreview
{
    QString caption;
    QString pages; // "Página 1 de 2" once laid out
    int pageCount = 0;
};

// Clicks the button and closes the page-layout preview it opens, once the
// preview has laid out every page; none when no preview opened.
inline std::optional<PagePreview> clickAndClosePageLayout(QAbstractButton* button)
{
    auto seen = std::make_shared<std::optional<PagePreview>>();
    auto watching = std::make_shared<bool>(true);
    std::function<void(QWidget*)> look;
    look = [seen, watching, &look](QWidget* modal) {
        auto* preview = qobject_cast<bands::PreviewWindow*>(modal);
        if (!*watching || !preview)
            return;
        if (!preview->layoutFinished()) {
            uitest::whenModal(look);
            return;
        }
        *seen = PagePreview{preview->windowTitle(), preview->pageNumber->text(), preview->pageCount()};
        preview->close();
    };
    uitest::whenModal(look);
    QTest::mouseClick(button, Qt::LeftButton);
    *watching = false;
    return *seen;
}

} // namespace listingtest
