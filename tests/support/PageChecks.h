#pragma once

// Checks on laid-out pages that a golden dump cannot make by itself: where the
// texts really end once drawn in their fonts.

#include "platform/report/Page.h"

#include <QStringList>

namespace reporttest {

// The texts of page `pageIndex` (from 0) that run into each other, cross a
// line or leave the sheet less its margin, measured as the painter draws
// them; each fault names the texts. Empty when the page reads cleanly.
QStringList pageOverlaps(const report::Document& document, int pageIndex, int margin = 100);

} // namespace reporttest
