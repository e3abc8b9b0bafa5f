#pragma once

#include "controls/CharEdit.h"
#include "controls/Data.h"
#include "controls/RadioGroup.h"
#include "reports/common/Classificacao.h"
#include "reports/common/TyreFilters.h"

#include <QDate>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace reports {

class ReportForm;

// Whether the form's activation puts a field back as it was designed
// (emptied, its first choice, its design check).
enum class Reset
{
    Keep,
    OnActivation,
};

// A range of codes: two fields named by the system, labelled "<caption>
// Inicial:" and "<caption> Final:". Digits take digits only (Tag 0),
// Characters any character (Tag 1); both are zero-filled to the length when
// left.
struct CodeRangeField
{
    enum Kind
    {
        Digits,
        Characters,
    };
    const char* caption;
    const char* from;
    const char* to;
    int length;
    Kind kind = Digits;
    const char* fromLabel = nullptr; // objectNames of the labels, when the form retitles them
    const char* toLabel = nullptr;
};

// A fire-number range; most reports name its fields p_ini and p_fin.
constexpr CodeRangeField tyreRangeOf(const char* from, const char* to)
{
    return {"Pneu", from, to, 7, CodeRangeField::Characters};
}
inline constexpr CodeRangeField tyreRange = tyreRangeOf("p_ini", "p_fin");

// A range of codes taken as typed (a vehicle plate, a supplier code under its
// mask): nothing is filled in when left.
struct TextRangeField
{
    const char* caption;
    const char* from;
    const char* to;
    int length;
    bool upperCase = false;
    QString mask = {}; // an edit mask; empty for none
};

// A period: two date fields labelled "<caption> Inicial:" and "<caption>
// Final:". With blankStays a bound left blank stays blank and, unless the
// period is required, sets no limit; otherwise a blank field takes today's
// date when left. A required period runs only with both dates.
struct PeriodField
{
    const char* from;
    const char* to;
    bool blankStays = true;
    bool required = false;
    const char* caption = "Data";
};

// A radio choice read as the number of its item (the form's enum numbered
// like the items). Without a title (nullptr) the group draws no frame; an
// empty title frames it without a caption.
struct ChoiceField
{
    const char* title = nullptr;
    const char* name = nullptr; // the group's objectName, when the system names one
    std::vector<controls::RadioGroup::Item> items = {};
    int columns = 1;
    int initial = 0;
};

// The classification of the statistics, " Classificação ": o1 "Marca", o2
// "Medida", o3 "Modelo", o4 "Tipo/Desenho" in a row, numbered like
// Classificacao; "Marca" chosen.
inline const ChoiceField classificacaoChoice{
    .title = " Classificação ",
    .name = "classificacao",
    .items = {{"o1", "Marca"}, {"o2", "Medida"}, {"o3", "Modelo"}, {"o4", "Tipo/Desenho"}},
    .columns = 4,
};

// Where a box stands in the grid of boxes of a form that sets its boxes side
// by side: its row, its column and the columns it spans.
struct BoxPlace
{
    int row;
    int column;
    int columnSpan = 1;
};

// The two fields of a range or period and their labels.
template <class Edit> struct RangeEdits
{
    Edit* from;
    Edit* to;
    QLabel* fromLabel;
    QLabel* toLabel;

    // Hands the fields to the form's members.
    void into(Edit*& fromMember, Edit*& toMember) const
    {
        fromMember = from;
        toMember = to;
    }
};

// The parameter fields of a report form, listed in the order the form shows
// them. They are laid out one row each in one grid in the form's body (label,
// first field, label, second field); a group box of fields takes a row of it
// and lays its own rows out in the same columns, or stands where the form
// places it in a grid of boxes (two to a row, say). Tab goes through them in
// their order and on to the output controls; the form's activation resets
// those declared so and puts the focus on the first unless the form chooses
// another.
class ParameterFieldList
{
public:
    explicit ParameterFieldList(ReportForm* form);
    ParameterFieldList(const ParameterFieldList&) = delete;
    ParameterFieldList& operator=(const ParameterFieldList&) = delete;

    // The rows declared from here on go into a group box of their own (" Filtro "
    // named filtro) until closeBox().
    QGroupBox* openBox(const char* title, const char* name);
    void closeBox();

    // The next box declared (a group box, a framed choice, a box of the tyre
    // filters) stands at `place` in a grid of boxes below the rows declared
    // before it, in place of a row of its own.
    ParameterFieldList& at(BoxPlace place);
    // The tab stops declared from here on follow `control`, already declared,
    // in place of the last one; back at the end with the next closeBox().
    ParameterFieldList& tabAfter(QWidget* control);

    RangeEdits<TTextEdit> codeRange(const CodeRangeField& field, Reset reset = Reset::Keep);
    RangeEdits<ui::MaskEdit> textRange(const TextRangeField& field, Reset reset = Reset::Keep);
    RangeEdits<TDataEdit> period(const PeriodField& field, Reset reset = Reset::Keep);
    controls::RadioGroup* choice(const ChoiceField& field, Reset reset = Reset::Keep);
    QCheckBox* checkBox(const char* name, const char* caption, bool checked = false,
                        Reset reset = Reset::Keep);
    // A control of the form's own in a row of its own, with its label when
    // it has one, taking its place in the tab order.
    void add(QWidget* control, const QString& label = {});
    // A control the form places itself, inside a declared box: next in the
    // tab order.
    void addTabStop(QWidget* control) { follow({control}); }
    // The tyre filters' boxes, one row each, their controls in their order;
    // reset, their ranges are emptied.
    void add(TyreFilters& filters, Reset reset = Reset::Keep);
    // One box of the tyre filters (filtro, condicao, cond2) with its controls
    // in their order, for a form that places the boxes apart; it reads them
    // itself.
    void addBox(const TyreFilters& filters, QWidget* box);

    // Puts back the fields declared to be reset on activation.
    void reset();
    // The first field in the tab order; none before a field is declared.
    QWidget* first() const;
    // The parent new fields are made in: the open box or the form.
    QWidget* parent() const;

private:
    // The grid the next row goes into: the open box's or the form's.
    QGridLayout* rowsGrid() const;
    int nextRow();
    // A range's row: "<caption> Inicial:", from, "<caption> Final:", to.
    template <class Edit> RangeEdits<Edit> addRange(const char* caption, Edit* from, Edit* to, Reset reset);
    void addWhole(QWidget* control);
    // A box of the form's column: at the place asked for, or on a row of its own.
    void addBox(QWidget* box);
    void follow(const std::vector<QWidget*>& controls);

    ReportForm* m_form;
    QGridLayout* m_grid;
    QGroupBox* m_box = nullptr;
    QGridLayout* m_boxGrid = nullptr;
    QGridLayout* m_places = nullptr; // the grid of boxes, once a box is placed
    std::optional<BoxPlace> m_nextPlace;
    QWidget* m_tabAfter = nullptr;
    std::vector<QWidget*> m_tabOrder;
    std::vector<std::function<void()>> m_resets;
};

// The bound a code field holds: its text without blanks at the ends.
CodeRange rangeOf(const ui::MaskEdit* from, const ui::MaskEdit* to);
// Both bounds of a period; false when one refused its text, or when a
// required one is blank.
bool readBounds(TDataEdit* fromField, TDataEdit* toField, QDate& from, QDate& to, bool required);
bool isChecked(const QCheckBox* box);
QString currentCompany();

// The field list of a form whose parameters are a `Parameters` struct: each
// field given a member is read into it when the run starts.
template <class Parameters> class ParameterFields : public ParameterFieldList
{
public:
    using ParameterFieldList::add;
    using ParameterFieldList::checkBox;
    using ParameterFieldList::choice;
    using ParameterFieldList::codeRange;
    using ParameterFieldList::ParameterFieldList;
    using ParameterFieldList::period;
    using ParameterFieldList::textRange;

    ParameterFields& at(BoxPlace place)
    {
        ParameterFieldList::at(place);
        return *this;
    }
    ParameterFields& tabAfter(QWidget* control)
    {
        ParameterFieldList::tabAfter(control);
        return *this;
    }

    RangeEdits<TTextEdit> codeRange(const CodeRangeField& field, CodeRange Parameters::*into,
                                    Reset reset = Reset::Keep)
    {
        const auto edits = codeRange(field, reset);
        reads([edits, into](Parameters& p) { p.*into = rangeOf(edits.from, edits.to); });
        return edits;
    }
    RangeEdits<ui::MaskEdit> textRange(const TextRangeField& field, CodeRange Parameters::*into,
                                       Reset reset = Reset::Keep)
    {
        const auto edits = textRange(field, reset);
        reads([edits, into](Parameters& p) { p.*into = rangeOf(edits.from, edits.to); });
        return edits;
    }
    RangeEdits<TDataEdit> period(const PeriodField& field, QDate Parameters::*from, QDate Parameters::*to,
                                 Reset reset = Reset::Keep)
    {
        const auto edits = period(field, reset);
        m_reads.push_back([edits, from, to, required = field.required](Parameters& p) {
            return readBounds(edits.from, edits.to, p.*from, p.*to, required);
        });
        return edits;
    }
    template <class Enum>
    controls::RadioGroup* choice(const ChoiceField& field, Enum Parameters::*into, Reset reset = Reset::Keep)
    {
        controls::RadioGroup* group = choice(field, reset);
        reads([group, into](Parameters& p) { p.*into = group->value<Enum>(); });
        return group;
    }
    QCheckBox* checkBox(const char* name, const char* caption, bool Parameters::*into, bool checked = false,
                        Reset reset = Reset::Keep)
    {
        QCheckBox* box = checkBox(name, caption, checked, reset);
        reads([box, into](Parameters& p) { p.*into = isChecked(box); });
        return box;
    }

    // The tyre filters as they stand at the click; a date they refuse stops
    // the run.
    void add(TyreFilters& filters, TyreFilterValues Parameters::*into, Reset reset = Reset::Keep)
    {
        add(filters, reset);
        readsFilters(filters, into);
    }
    // The same reading for a form that places the filters' boxes apart.
    void readsFilters(TyreFilters& filters, TyreFilterValues Parameters::*into)
    {
        m_reads.push_back([&filters, into](Parameters& p) {
            std::optional<TyreFilterValues> values = filters.values();
            if (values)
                p.*into = *values;
            return values.has_value();
        });
    }

    // The text a field shows at the click (a date as the title prints it).
    void readsShownText(const ui::MaskEdit* field, QString Parameters::*into)
    {
        reads([field, into](Parameters& p) { p.*into = field->text(); });
    }

    // The current company at the click (codigo_empresa).
    void readsCompany(QString Parameters::*into)
    {
        reads([into](Parameters& p) { p.*into = currentCompany(); });
    }

    // A reading of the form's own, in its place among the fields.
    void reads(std::function<void(Parameters&)> read)
    {
        m_reads.push_back([read = std::move(read)](Parameters& p) {
            read(p);
            return true;
        });
    }

    // A reading of the form's own that may refuse what a field holds (having
    // told the user); the run then does not start.
    void readsOrStops(std::function<bool(Parameters&)> read) { m_reads.push_back(std::move(read)); }

    // The fields read into `p`; none when a date field refused its text (it
    // has told the user, as when the user leaves it).
    std::optional<Parameters> read(Parameters p = {}) const
    {
        for (const auto& read : m_reads) {
            if (!read(p))
                return std::nullopt;
        }
        return p;
    }

private:
    std::vector<std::function<bool(Parameters&)>> m_reads;
};

} // namespace reports
