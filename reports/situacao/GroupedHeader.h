#pragma once

#include "reports/common/PageHeader.h"

namespace reports {

// The standard page header with a line of headings above the column
// headings, each spanning the columns it groups ("PNEU" over "Nº" and
// "SÉRIE").
report::Band groupedPageHeader(const report::PageSetup& page, const QString& title,
                               const std::vector<Heading>& groups, const std::vector<Heading>& headings);

} // namespace reports
