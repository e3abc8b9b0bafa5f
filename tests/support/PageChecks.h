#pragma once

// Checks on laid-out pages that a golden dump cannot make by itself: where the
// texts really end once drawn in their fonts.

#include "platform/bands/Page.h"

#include <QStringList>

namespace reporttest {

// The texts of page `pageIndex` (from 0) that run into each other, cross a
// line or leave the sheet less its margin, measured in their report fonts as
// the painter draws them; each fault names the texts. Texts side by side on a
// line need a blank's width between them, and a text wider than its box must
// not reach into the box of a text beside it. Empty when the page reads
// cleanly.
QStringList pageOverlaps(const bands::Document& document, int pageIndex, int margin = 100);
// The same over every page, each fault with its page number.
QStringList documentOverlaps(const bands::Document& document, int margin = 100);

} // namespace reporttest
