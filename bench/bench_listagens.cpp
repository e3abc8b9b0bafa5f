// bench_listagens: the summary of the register, the purchases and the position
// of the register over the whole register of a generated fleet: the seconds
// to the first page of each page layout (when the preview can open) and to the
// whole text file, beside the plain statement reading the same rows. On
// SQLite and, when its server answers, on PostgreSQL.
//
//   bench_listagens [--vehicles N] [--tyres N] [--stock N] [--years N]
//
// The defaults give a fleet of about 20,000 tyres. PostgreSQL is reached as
// bench/BenchDatabase.h says.

#include "app/Pneus.h"
#include "app/TextReport.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchFleet.h"
#include "data/GeneralParameters.h"
#include "data/Generator.h"
#include "data/Schema.h"
#include "platform/Clock.h"
#include "platform/bands/Layout.h"
#include "platform/db/Rows.h"
#include "reports/resumo/Compras.h"
#include "reports/resumo/Poscar.h"
#include "reports/resumo/Qr_compras.h"
#include "reports/resumo/Qr_poscar.h"
#include "reports/resumo/Qr_resumo.h"
#include "reports/resumo/Resumo.h"

#include <cstdio>

namespace {

// One listing's figures, held to their limits.
void report(const char* server, const char* name, const bench::PageTiming& layout, const bench::Paired& text)
{
    std::printf("%-10s %-22s its twin (its statement) %7.3f s  first page %7.3f s  whole layout %7.3f s (%zu "
                "pages, %.2fx)  text file %7.3f s (%.2fx its own statement's %7.3f s)\n",
                server, name, layout.twin, layout.firstPage, layout.whole, layout.pages,
                layout.whole / layout.twin, text.program, text.ratio(), text.twin);
    bench::holdLayout(server, QLatin1String(name), layout);
    bench::hold(server, QLatin1String(name) + QStringLiteral(", text file"), text.program, text.twin,
                bench::ratioLimit, bench::textFileLimit);
}

bool measure(const char* server, db::Database& db, const data::FleetSize& size)
{
    const double generation = bench::generateFleet(db, size);
    std::printf("%s: fleet generated in %.1f s: %d tyres\n", server, generation, bench::count(db, "PNEPNEU"));

    const std::pair<reports::ResumoClassification, const char*> summaries[] = {
        {reports::ResumoClassification::Brand, "summary by brand"},
        {reports::ResumoClassification::Size, "summary by size"},
        {reports::ResumoClassification::Model, "summary by model"},
        {reports::ResumoClassification::Type, "summary by type"},
        {reports::ResumoClassification::Retreader, "summary by retreader"}};
    for (const auto& [classification, name] : summaries) {
        const auto twin = [&] { bench::twinRead(db, *reports::summaryStatement(db, classification)); };
        Tqr_resumo qr_resumo(db, {classification});
        const bench::PageTiming layout = bench::pairedLayOut(qr_resumo.Relat, twin);
        const bench::Paired text = bench::pairedMedians(
            [&] {
                TextReport file(reports::summaryWorkFile, reports::summaryWidth);
                reports::writeSummaryText(file, classification, reports::readSummary(db, classification));
                file.finish();
            },
            twin);
        report(server, name, layout, text);
    }
    {
        const reports::ComprasParameters period{QDate(1900, 1, 1), QDate(2099, 12, 31), "01/01/1900",
                                                "31/12/2099"};
        // The layout reads the purchases by date, the text file by company.
        const auto twin = [&] {
            bench::twinRead(db, *reports::purchaseStatement(db, period, reports::ComprasOrder::ByDate));
        };
        const auto textTwin = [&] {
            bench::twinRead(db, *reports::purchaseStatement(db, period, reports::ComprasOrder::ByCompany));
        };
        Tqr_compras qr_compras(db, period);
        const bench::PageTiming layout = bench::pairedLayOut(qr_compras.Relat, twin);
        const bench::Paired text = bench::pairedMedians(
            [&] {
                TextReport file(reports::purchaseWorkFile, reports::purchaseWidth);
                db::Rows rows(reports::purchaseStatement(db, period, reports::ComprasOrder::ByCompany));
                reports::writePurchaseText(file, rows);
                file.finish();
            },
            textTwin);
        report(server, "purchases", layout, text);
    }
    {
        reports::PoscarParameters position;
        position.company = QStringLiteral("001");
        if (const auto p = data::readGeneralParameters(db, data::generalParametersCompany)) {
            for (size_t k = 0; k < position.filters.subConditionShown.size(); ++k) {
                position.filters.subConditionShown[k] = p->subConditionInUse[k];
                position.filters.subConditionChecked[k] = p->subConditionInUse[k];
            }
        }
        // The layout reads every company's tyres of the conditions, the text
        // file the current company's.
        const auto twin = [&] { bench::twinRead(db, *reports::positionLayoutStatement(db, position)); };
        const auto textTwin = [&] { bench::twinRead(db, *reports::positionTextStatement(db, position)); };
        Tqr_poscar qr_poscar(db, position);
        const bench::PageTiming layout = bench::pairedLayOut(qr_poscar.Relat, twin);
        const bench::Paired text = bench::pairedMedians(
            [&] {
                TextReport file(reports::positionWorkFile, reports::positionWidth);
                reports::writePositionText(file, db, position);
                file.finish();
            },
            textTwin);
        report(server, "position", layout, text);
    }
    std::printf("%s: measured\n\n", server);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    return bench::runListingBenchmark(
        argc, argv, "bench_listagens",
        QStringLiteral("Resumo, compras e posição do cadastro de uma frota gerada."),
        {2000, 4, 2360, 1, QDate()}, QStringLiteral("EMPRESA DE TESTE LTDA"), measure);
}
