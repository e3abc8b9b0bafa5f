/*
 * Lays out the parameter controls of a report form row by row and keeps, beside the grid, their
 * tab order and what to do when the form is reset. A call that adds input controls places them,
 * enters them in the tab order with follow() and, given Reset::OnActivation, stores a function
 * that reset() runs later. Earlier calls steer later ones: openBox() sends rows into a box until
 * closeBox(), at() places the next box, and tabAfter() moves the point where controls join the tab
 * order. The free functions at the end read values back.
 */
#include "reports/common/ParameterFields.h"

#include "app/Pneus.h"
#include "controls/Fields.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/WindowBuilder.h"
#include "reports/common/ReportForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

// Label, field, label, field; what is left of the width goes after them.
constexpr int gridColumns = 4;

QGridLayout* fieldGrid()
{
    auto* grid = new QGridLayout;
    grid->setColumnStretch(gridColumns, 1);
    return grid;
}

// The first free row: an empty grid still counts one row.
int rowAfter(const QGridLayout* grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

QString labelOf(const char* caption, const char* end)
{
    return QString::fromUtf8(caption) + QLatin1String(end);
}

} // namespace

ParameterFieldList::ParameterFieldList(ReportForm* form) : m_form(form), m_grid(fieldGrid())
{
    // The form keeps this list's address, so the list must not be moved and has to last as long as
    // the form uses it.
    form->m_fields = this;
    form->body()->addLayout(m_grid);
}

QGroupBox* ParameterFieldList::openBox(const char* title, const char* name)
{
    m_box = new QGroupBox(QString::fromUtf8(title), m_form);
    m_box->setObjectName(QLatin1String(name));
    m_boxGrid = fieldGrid();
    m_box->setLayout(m_boxGrid);
    // The box goes into the form's layout even if another is still open, so a second openBox()
    // does not nest its box in the first.
    addBox(m_box);
    return m_box;
}

void ParameterFieldList::closeBox()
{
    m_box = nullptr;
    m_boxGrid = nullptr;
    // Controls added after the box join the end of the tab order again.
    m_tabAfter = nullptr;
}

ParameterFieldList& ParameterFieldList::at(BoxPlace place)
{
    // Holds for one box only: addBox() clears it when used. Controls that go inside an open box
    // leave it waiting.
    m_nextPlace = place;
    return *this;
}

ParameterFieldList& ParameterFieldList::tabAfter(QWidget* control)
{
    m_tabAfter = control;
    return *this;
}

void ParameterFieldList::addBox(QWidget* box)
{
    if (!m_nextPlace) {
        m_grid->addWidget(box, rowAfter(m_grid), 0, 1, gridColumns + 1);
        return;
    }
    // The placed boxes share one inner grid, made where the first of them falls, so their rows and
    // columns count among themselves and not in the form's grid.
    if (!m_places) {
        m_places = new QGridLayout;
        m_grid->addLayout(m_places, rowAfter(m_grid), 0, 1, gridColumns + 1);
    }
    m_places->addWidget(box, m_nextPlace->row, m_nextPlace->column, 1, m_nextPlace->columnSpan);
    m_nextPlace.reset();
}

QWidget* ParameterFieldList::parent() const
{
    return m_box ? static_cast<QWidget*>(m_box) : m_form;
}

QGridLayout* ParameterFieldList::rowsGrid() const
{
    return m_boxGrid ? m_boxGrid : m_grid;
}

int ParameterFieldList::nextRow()
{
    return rowAfter(rowsGrid());
}

template <class Edit>
RangeEdits<Edit> ParameterFieldList::addRange(const char* caption, Edit* from, Edit* to, Reset reset)
{
    QGridLayout* grid = rowsGrid();
    // Read once, before anything is added: after the first label the same call would give the next
    // row.
    const int row = nextRow();
    RangeEdits<Edit> edits{from, to, new QLabel(labelOf(caption, " Inicial:"), parent()),
                           new QLabel(labelOf(caption, " Final:"), parent())};
    grid->addWidget(edits.fromLabel, row, 0);
    grid->addWidget(from, row, 1);
    grid->addWidget(edits.toLabel, row, 2);
    grid->addWidget(to, row, 3);
    follow({from, to});
    if (reset == Reset::OnActivation) {
        // A masked field (a date, a supplier code) shows its empty mask again.
        m_resets.push_back([from, to] {
            from->setText(QString());
            to->setText(QString());
        });
    }
    return edits;
}

void ParameterFieldList::addWhole(QWidget* control)
{
    if (m_boxGrid)
        m_boxGrid->addWidget(control, nextRow(), 0, 1, gridColumns);
    else if (m_nextPlace)
        addBox(control);
    else
        m_grid->addWidget(control, nextRow(), 0, 1, gridColumns);
}

void ParameterFieldList::follow(const std::vector<QWidget*>& controls)
{
    // Without a mark the controls go last. With the mark on A in A B C, adding X gives A X B C and
    // moves the mark to X, so a following Y lands after X. A mark not in the list also means the
    // end.
    auto where = m_tabOrder.end();
    if (m_tabAfter) {
        where = std::find(m_tabOrder.begin(), m_tabOrder.end(), m_tabAfter);
        if (where != m_tabOrder.end())
            ++where;
        m_tabAfter = controls.empty() ? m_tabAfter : controls.back();
    }
    m_tabOrder.insert(where, controls.begin(), controls.end());
    // Qt places the second of a pair right after the first: chaining the
    // fields and then the output controls leaves them in this order,
    // whatever order they were made in.
    std::vector<QWidget*> chain = m_tabOrder;
    // Added to the copy only, so later fields still come before the output controls. These must
    // already exist in the form.
    chain.insert(chain.end(), {m_form->tipo_imp, m_form->impressao, m_form->consolidar, m_form->visualizar,
                               m_form->Imprimir, m_form->BitBtn2});
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

RangeEdits<TTextEdit> ParameterFieldList::codeRange(const CodeRangeField& field, Reset reset)
{
    const int tag = field.kind == CodeRangeField::Characters ? 1 : 0;
    const auto edits = addRange(field.caption, controls::codeEdit(parent(), field.from, field.length, tag),
                                controls::codeEdit(parent(), field.to, field.length, tag), reset);
    if (field.fromLabel)
        edits.fromLabel->setObjectName(QLatin1String(field.fromLabel));
    if (field.toLabel)
        edits.toLabel->setObjectName(QLatin1String(field.toLabel));
    return edits;
}

RangeEdits<ui::MaskEdit> ParameterFieldList::textRange(const TextRangeField& field, Reset reset)
{
    const auto edit = [&](const char* name) {
        auto* e = field.upperCase ? ui::upperCaseEdit<ui::MaskEdit>(parent(), name, field.length)
                                  : ui::namedEdit<ui::MaskEdit>(parent(), name, field.length);
        if (!field.mask.isEmpty())
            controls::applyMask(e, field.mask);
        ui::fitToLength(e);
        return e;
    };
    // C++ leaves open which of the two edits is made first; the tab order does not depend on it,
    // as follow() sets it.
    return addRange(field.caption, edit(field.from), edit(field.to), reset);
}

RangeEdits<TDataEdit> ParameterFieldList::period(const PeriodField& field, Reset reset)
{
    return addRange(field.caption, controls::dateEdit(parent(), field.from, field.blankStays),
                    controls::dateEdit(parent(), field.to, field.blankStays), reset);
}

controls::RadioGroup* ParameterFieldList::choice(const ChoiceField& field, Reset reset)
{
    auto* group = new controls::RadioGroup(QString::fromUtf8(field.title ? field.title : ""), field.items,
                                           field.columns, parent());
    if (field.name)
        group->setObjectName(QLatin1String(field.name));
    if (!field.title)
        group->setFlat(true);
    group->setItemIndex(field.initial);
    addWhole(group);
    // Each button is entered on its own; a tabAfter() mark moves along with them and keeps their
    // order.
    for (int i = 0; i < group->count(); ++i)
        follow({group->item(i)});
    // `initial` is copied, since `field` may be gone when the reset runs.
    if (reset == Reset::OnActivation)
        m_resets.push_back([group, initial = field.initial] { group->setItemIndex(initial); });
    return group;
}

QCheckBox* ParameterFieldList::checkBox(const char* name, const char* caption, bool checked, Reset reset)
{
    auto* box = ui::namedButton<QCheckBox>(parent(), name, QString::fromUtf8(caption));
    box->setChecked(checked);
    addWhole(box);
    follow({box});
    if (reset == Reset::OnActivation)
        m_resets.push_back([box, checked] { box->setChecked(checked); });
    return box;
}

void ParameterFieldList::add(QWidget* control, const QString& label)
{
    QGridLayout* grid = rowsGrid();
    const int row = nextRow();
    if (label.isEmpty()) {
        grid->addWidget(control, row, 0, 1, gridColumns);
    } else {
        grid->addWidget(new QLabel(label, parent()), row, 0);
        grid->addWidget(control, row, 1, 1, gridColumns - 1);
    }
    if (control->focusPolicy() & Qt::TabFocus)
        follow({control});
}

void ParameterFieldList::add(TyreFilters& filters, Reset reset)
{
    for (QWidget* box : filters.boxes())
        addWhole(box);
    // The filters' stops are entered in one go, in the order tabStops() gives them. The reset
    // below holds `filters` by reference, so it must still exist whenever reset() runs.
    follow(filters.tabStops());
    if (reset == Reset::OnActivation)
        m_resets.push_back([&filters] { filters.clearRanges(); });
}

void ParameterFieldList::addBox(const TyreFilters& filters, QWidget* box)
{
    addBox(box);
    std::vector<QWidget*> stops;
    // Takes only the stops inside this box, so the boxes of one set of filters can be added one at
    // a time. No reset is stored here.
    for (QWidget* stop : filters.tabStops()) {
        if (box->isAncestorOf(stop))
            stops.push_back(stop);
    }
    follow(stops);
}

void ParameterFieldList::reset()
{
    for (const auto& reset : m_resets)
        reset();
}

QWidget* ParameterFieldList::first() const
{
    // Controls are inserted after a mark or at the end, so the first one entered stays first. Null
    // while there are none.
    return m_tabOrder.empty() ? nullptr : m_tabOrder.front();
}

CodeRange rangeOf(const ui::MaskEdit* from, const ui::MaskEdit* to)
{
    return {from->text().trimmed(), to->text().trimmed()};
}

bool readBounds(TDataEdit* fromField, TDataEdit* toField, QDate& from, QDate& to, bool required)
{
    if (!fromField->readBound(from) || !toField->readBound(to))
        return false;
    // A period that is not required may give true with an invalid date in either bound, so the
    // caller must check a date before using it.
    return !required || (from.isValid() && to.isValid());
}

QString currentCompany()
{
    return codigo_empresa.str();
}

bool isChecked(const QCheckBox* box)
{
    return box->isChecked();
}

} // namespace reports
