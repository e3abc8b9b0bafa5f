#pragma once

// Report forms built on the frame for its tests: one that lists the fire
// numbers of the current company, one that only keeps what its filters were
// at the click.

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/ReportForm.h"
#include "reports/common/TyreFilters.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace frametest {

struct Numbers
{
    QString title;
};

// "Relatório de Teste": one body line per tyre of the current company, with
// a title field that activation empties.
class FrameForm : public reports::ParameterForm<Numbers>
{
public:
    explicit FrameForm(QWidget* owner)
        : ParameterForm(owner, {.variable = "pne_teste", .caption = "Relatório de Teste"})
    {
        titulo = ui::namedEdit<QLineEdit>(this, "titulo", 20);
        auto* grid = new QGridLayout;
        ui::addRow(grid, QStringLiteral("Título:"), titulo);
        body()->addLayout(grid);
        setTabOrder(titulo, tipo_imp);
    }

    QLineEdit* titulo;

protected:
    void activate() override { titulo->clear(); }
    QWidget* firstField() const override { return titulo; }
    std::optional<Numbers> parameters() override { return Numbers{titulo->text()}; }
    void runText(const Numbers& p, const reports::RunOptions& options) override
    {
        db::Query q(MenuPrinc->db,
                    QStringLiteral("SELECT P_NF FROM PNEPNEU WHERE P_EM = :emp ORDER BY P_NF"));
        q.bind(QStringLiteral("emp"), codigo_empresa.str()).exec();
        writeWorkFile(999, 60, options, [&](TextReport& report) {
            report.setHeader(p.title.isEmpty() ? QStringLiteral("LISTAGEM DE TESTE") : p.title,
                             {QStringLiteral("PNEU")});
            report.beginPage();
            while (q.next())
                report.line(q.trimmed(QStringLiteral("P_NF")));
        });
    }
};

// The filters with every range, kept as they stood at the click.
class FilterForm : public reports::ParameterForm<reports::TyreFilterValues>
{
public:
    explicit FilterForm(QWidget* owner)
        : ParameterForm(owner, {.variable = "pne_filtros", .caption = "Filtros de Teste"}),
          filters(this, reports::TyreRange::FireNumber | reports::TyreRange::Brand |
                            reports::TyreRange::Size | reports::TyreRange::Model | reports::TyreRange::Type |
                            reports::TyreRange::Vehicle)
    {
        filters.addTo(body());
    }

    reports::TyreFilters filters;
    std::optional<reports::TyreFilterValues> run;

protected:
    void activate() override
    {
        filters.setUpSubConditions(MenuPrinc->db);
        filters.clearRanges();
    }
    QWidget* firstField() const override { return filters.firstField(); }
    std::optional<reports::TyreFilterValues> parameters() override { return filters.values(); }
    void runText(const reports::TyreFilterValues& values, const reports::RunOptions&) override
    {
        run = values;
    }
};

} // namespace frametest
