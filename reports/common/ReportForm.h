#pragma once

#include "app/TextReport.h"
#include "platform/db/Moment.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>
#include <vector>

class CompanyList;

namespace db {
class Database;
}
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace bands {
class Report;
}

namespace reports {

class ParameterFieldList;

// What every report run takes from the form's common controls at the click.
struct RunOptions
{
    TextReport::Output output = TextReport::Output::Preview; // visualizar or Imprimir
    // impressao, when the form lets the user choose it; a disabled box prints normal.
    bool condensed = false;
    bool consolidate = false; // consolidar, read by the one report that enables it
};

// The parameter form every listing and statistic is opened on: the output
// mode, the two run buttons sharing one handler, the condensed-print and
// consolidation boxes, the page being written and, on most forms, the company
// list that switches the whole program. A report adds its own controls to
// body(); ParameterForm below hands its runs the parameters as they stood at
// the click.
class ReportForm : public ui::Form
{
    Q_OBJECT
public:
    struct Design
    {
        const char* variable; // the form variable, as objectName
        const char* caption;
        bool companyList = true;       // todas_as_empresas at the head
        bool condensedChoice = true;   // impressao enabled (and checked at design)
        bool runButtonsEnabled = true; // visualizar and Imprimir at design
        int defaultOutput = pageLayoutOutput;
        // Every statement of a run reads one committed state of the database
        // (db::Moment); off for a run that writes its own work table.
        bool readsOneMoment = true;
    };
    static constexpr int pageLayoutOutput = 0;
    static constexpr int textOutput = 1;

    ReportForm(QWidget* owner, const Design& design);

    // The connection the report forms' lookups and runs read on, the chart
    // form's too, which is not built on this frame.
    static db::Database& connection();

    CompanyList* todas_as_empresas = nullptr;
    QComboBox* tipo_imp;
    QCheckBox* impressao;
    QCheckBox* consolidar;
    QLabel* pagi;
    QPushButton* visualizar;
    QPushButton* Imprimir;
    QPushButton* BitBtn2;

    // visualizar and Imprimir: the mode tipo_imp shows at the click.
    void ButtonClick(QObject* Sender);
    void BitBtn2Click();

protected:
    // visualizar and Imprimir, for the forms that run only once their
    // required fields are filled.
    void enableRun(bool enabled);

    bool readsOneMoment() const { return m_readsOneMoment; }

    // Where the report puts its own controls, above the output controls.
    QVBoxLayout* body() const { return m_body; }

    // Fills the company list, resets the declared fields, then the report's
    // own activation step. Runs on every activation, also when a preview
    // closes over the form.
    void FormActivate() final;
    // The report's own work on activation.
    virtual void activate() {}
    // Where the focus goes on activation: the first declared field, or
    // tipo_imp on a form without fields.
    virtual QWidget* firstField() const;

    // Runs the mode tipo_imp showed at the click.
    virtual void startRun(bool pageLayout, const RunOptions& options) = 0;

    // The text path: creates the work file `number` of `width` characters
    // (an error names the file, and nothing is shown or printed), lets
    // `writeBody` write its pages, closes the file with its final form feed
    // and shows or prints it under the form's caption.
    void writeWorkFile(int number, int width, const RunOptions& options,
                       const std::function<void(TextReport&)>& writeBody);

    // The page-layout path: lays the reports out as one document, page
    // numbers running on, and previews it (returning when the preview closes)
    // or prints it through the print dialog, under the report's title (the
    // form's caption when it is empty).
    void showLayout(const std::vector<bands::Report*>& layouts, const RunOptions& options,
                    const QString& title = {});
    void showLayout(bands::Report& layout, const RunOptions& options, const QString& title = {})
    {
        showLayout(std::vector<bands::Report*>{&layout}, options, title);
    }

private:
    friend class ParameterFieldList;

    QVBoxLayout* m_body;
    ParameterFieldList* m_fields = nullptr;
    bool m_readsOneMoment = true;
};

// A report whose two modes run on one snapshot of its parameters, taken at the
// click: the rows and the layout or text writer read the snapshot, never the
// widgets, so a page layout is only bands over the rows the text mode writes.
template <class Parameters> class ParameterForm : public ReportForm
{
public:
    using ReportForm::ReportForm;

protected:
    // The form's parameters now; none when a field refused what it holds (it
    // has told the user), and the run does not start.
    virtual std::optional<Parameters> parameters() { return Parameters{}; }
    // A report without its page layout yet leaves this as it is: the click
    // then produces nothing.
    virtual void runPageLayout(const Parameters& parameters, const RunOptions& options) {}
    virtual void runText(const Parameters& parameters, const RunOptions& options) = 0;

private:
    void startRun(bool pageLayout, const RunOptions& options) final
    {
        const std::optional<Parameters> snapshot = parameters();
        if (!snapshot)
            return;
        // Others go on posting during the run: its totals still equal its lines.
        std::optional<db::Moment> moment;
        if (readsOneMoment())
            moment.emplace(connection());
        if (pageLayout)
            runPageLayout(*snapshot, options);
        else
            runText(*snapshot, options);
    }
};

// The parameters of a report that has none of its own.
struct NoParameters
{
};

} // namespace reports
