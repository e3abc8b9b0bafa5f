/*
 * Builds the fields the retreader forms share and the filtered query form that uses them. The
 * form's constructor lays out the filters and connects their exits; leaving one runs
 * DBGrid1TitleClick(0), and select() turns the current field contents into the statement for the
 * column asked for. Supplier codes are normalised by mascara_fornecedor before they are looked up
 * or the query is run.
 */
#include "movements/common/ReformaUi.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/QueryGrid.h"
#include "platform/ui/WindowBuilder.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace movements {

ui::MaskEdit* supplierEdit(QWidget* parent, const char* name)
{
    return controls::maskedEdit(parent, name, 6, mascara_fornecedor);
}

void applySupplierMask(ui::MaskEdit* edit)
{
    controls::applyMask(edit, mascara_fornecedor);
}

void showSupplier(ui::MaskEdit* field, QLabel* name, const QString& notFound)
{
    name->clear();
    if (!supplierFilled(field->text()))
        return;
    // The normalised code is written back first, so the lookup and the field use the same text.
    field->setText(normalizeSupplier(field->text(), mascara_fornecedor));
    if (const std::optional<QString> found = supplierName(MenuPrinc->db, field->text())) {
        name->setText(*found);
        return;
    }
    ui::warning(notFound);
    field->setText(QString());
    field->setFocus();
}

TDataEdit* dateEdit(QWidget* parent, const char* name, bool blankStays)
{
    auto* e = new TDataEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setTag(blankStays ? 1 : 0);
    return e;
}

// Keeps a reference to the table, which must outlive the form. The columns need at least one
// entry, because leaving a filter sorts by column 0.
MovementQueryForm::MovementQueryForm(QWidget* owner, const MovementTable& table,
                                     std::vector<ui::BrowseColumn> columns, const char* documentField,
                                     const Filters& filters)
    : ui::BrowseForm(owner, MenuPrinc->db, std::move(columns)), m_table(table),
      m_documentField(QLatin1String(documentField))
{
    // Inserted at 0, with the filter group at 1, so both stand above what the base form has
    // already placed in the body.
    m_top = new QGridLayout;
    body()->insertLayout(0, m_top);

    filtro = new QGroupBox(QStringLiteral(" Filtro "), this);
    auto* grid = new QGridLayout(filtro);
    datai = dateEdit(filtro, "datai", filters.blankDatesStay);
    dataf = dateEdit(filtro, "dataf", filters.blankDatesStay);
    ui::addRow(grid, QStringLiteral("Data Inicial:"), datai);
    ui::addRow(grid, QStringLiteral("Data Final:"), dataf);
    if (filters.retreaderFrom) {
        r_ini = supplierEdit(filtro, "r_ini");
        r_fin = supplierEdit(filtro, "r_fin");
        ui::addRow(grid, QString::fromUtf8(filters.retreaderFrom), r_ini);
        ui::addRow(grid, QString::fromUtf8(filters.retreaderTo), r_fin);
    }
    tyreFrom = tyreEdit(filtro, filters.tyreFromName);
    tyreTo = tyreEdit(filtro, filters.tyreToName);
    ui::addRow(grid, QStringLiteral("Pneu Inicial:"), tyreFrom);
    ui::addRow(grid, QStringLiteral("Pneu Final:"), tyreTo);
    body()->insertWidget(1, filtro);
    DBGrid1->setMinimumSize(640, 260);
    tabAfterFilters();

    // Both are null when the query has no retreader range. The code is normalised before the query
    // runs, so select() reads the final text.
    for (ui::MaskEdit* r : {r_ini, r_fin}) {
        if (!r)
            continue;
        onExit(r, [this, r](QObject*) {
            r->setText(normalizeSupplier(r->text(), mascara_fornecedor));
            DBGrid1TitleClick(0);
        });
    }
    for (QWidget* f : std::initializer_list<QWidget*>{datai, dataf, tyreFrom, tyreTo})
        onExit(f, [this](QObject*) { DBGrid1TitleClick(0); });
}

std::optional<ui::RowStatement> MovementQueryForm::select(int column)
{
    // Without a retreader range, both its ends are passed as empty text.
    const MovementFilter filter{
        datai->date(),    dataf->date(), r_ini ? r_ini->text() : QString(), r_fin ? r_fin->text() : QString(),
        tyreFrom->text(), tyreTo->text()};
    return movementRows(m_table, codigo_empresa, filter, columns()[size_t(column)].order);
}

bool MovementQueryForm::okEnabled() const
{
    // A first row with a blank document disables the button just as an empty grid does; the count
    // is tested first, so row 0 is read only when it exists.
    return DBGrid1->rowCount() > 0 && !DBGrid1->text(0, m_documentField).trimmed().isEmpty();
}

} // namespace movements
