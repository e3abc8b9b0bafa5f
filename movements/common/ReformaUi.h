#pragma once

// Fields the retreader forms share, and the base of their three queries
// (dispatches, retreads, repairs).

#include "controls/CharEdit.h"
#include "controls/Fields.h"
#include "movements/reforma/Reformador.h"
#include "platform/ui/BrowseForm.h"

#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class TDataEdit;
class TTextEdit;

namespace ui {
class MaskEdit;
} // namespace ui

namespace movements {

// A supplier (retreader) code field; its mask is set from mascara_fornecedor.
ui::MaskEdit* supplierEdit(QWidget* parent, const char* name);
void applySupplierMask(ui::MaskEdit* edit);
// The exit of a supplier code field: normalises a filled code by the mask and
// shows its name; a code that is not registered is refused with the warning
// given, emptied and focused. An empty code only clears the name.
void showSupplier(ui::MaskEdit* field, QLabel* name, const QString& notFound);
using controls::tyreEdit;
// A date field; blankStays keeps it blank when left blank (otherwise today).
TDataEdit* dateEdit(QWidget* parent, const char* name, bool blankStays);

// A retreader query: the filter group, the grid over the table's rows of the
// current company, "&Ok" and "&Retorna". Leaving a filter field runs the query
// sorted by the first column; a click on a title sorts by that column.
class MovementQueryForm : public ui::BrowseForm
{
    Q_OBJECT
public:
    QGroupBox* filtro;
    TDataEdit* datai;
    TDataEdit* dataf;
    ui::MaskEdit* r_ini = nullptr; // retreader range, when the query has one
    ui::MaskEdit* r_fin = nullptr;
    TTextEdit* tyreFrom;
    TTextEdit* tyreTo;

protected:
    struct Filters
    {
        bool blankDatesStay;
        const char* retreaderFrom; // labels; nullptr: no retreader range
        const char* retreaderTo;
        const char* tyreFromName;
        const char* tyreToName;
    };
    MovementQueryForm(QWidget* owner, const MovementTable& table, std::vector<ui::BrowseColumn> columns,
                      const char* documentField, const Filters& filters);
    std::optional<ui::RowStatement> select(int column) override;
    // "&Ok" needs a document in the first row.
    bool okEnabled() const override;
    // Room above the filters (a company list).
    QGridLayout* top() const { return m_top; }

private:
    const MovementTable& m_table;
    QString m_documentField;
    QGridLayout* m_top;
};

} // namespace movements
