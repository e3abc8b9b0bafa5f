#pragma once

#include "platform/db/Database.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <QString>
#include <memory>

namespace reports {

// The tread-depth readings of one company, as chosen at the click.
struct SulcosParameters
{
    QString company;  // codigo_empresa
    QDate from;       // dat1; invalid: no lower bound
    QDate to;         // dat2; invalid: no upper bound
    QString fromText; // the dates as the fields show them, for the title
    QString toText;
    CodeRange tyre;      // p1, p2 on S_PNE
    bool byTyre = false; // o2 "Por Pneu"; otherwise o1 "Por Data"
};

// The readings of the period, both days included, each with the brand name,
// model and size of its tyre. The three names come together from the tyre's
// register rows: a tyre missing from the register, or whose brand, size or
// model is not registered, shows none of them. Not yet executed.
std::unique_ptr<db::Query> sulcosStatement(db::Database& db, const SulcosParameters& parameters);

// "Medidas de Sulcos - Período de " and the two dates as typed.
QString sulcosTitle(const SulcosParameters& parameters);

} // namespace reports
