#pragma once

#include "platform/bands/Page.h"

#include <QString>

namespace bands {

// The laid-out pages as plain text, one line per item, for the golden files
// of the report tests. The first line gives the paper; then every item as
//   <page> text <x> <y> <width> <height> <left|right|center> [bold] "<text>"
//   <page> line <x> <y> <width> <height> pen <width>
//   <page> rect <x> <y> <width> <height> <sides TBLR> pen <width>
//   <page> image <x> <y> <width> <height> #<index>
// in the order the layout placed them. Each line ends with "\n".
QString dumpDocument(const Document& document);

// One page of it, numbered as given.
QString dumpPage(const Document& document, int pageNumber);

} // namespace bands
