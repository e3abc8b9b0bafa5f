#pragma once

#include <QComboBox>
#include <functional>

class QBoxLayout;

// The company list that the entry forms, queries and report forms offer: a
// copy of the main form's hidden list. Choosing a line (the user, not code)
// makes that company the current company of the whole program.
class CompanyList : public QComboBox
{
    Q_OBJECT
public:
    explicit CompanyList(QWidget* parent = nullptr);

    // Copies the main form's list and selects the current company (nothing
    // selected when it is not there). Forms call it on activation.
    void fill();
    // Selects the line of a company code; the selection stays when none matches.
    void selectCompany(const QString& code);
    // The code of the line shown (first three characters).
    QString currentCode() const;

    // A list at the head of a form's column that Tab and Enter pass over.
    static CompanyList* atHead(QWidget* form, QBoxLayout* column);

    // Runs after a switch the user made, so the form can clear itself.
    void setOnSwitched(std::function<void()> handler) { m_onSwitched = std::move(handler); }

private:
    void chosen(int index);
    std::function<void()> m_onSwitched;
};

// The same steps for a plain drop-down list of a form.
void fillCompanyList(QComboBox* list);
void selectCompanyLine(QComboBox* list, const QString& code);
// The company chosen in the list (its first three characters); the current
// company when no line is chosen.
QString chosenCompany(const QComboBox* list);
// Switches to the company and selects its line; false when it was not found.
bool switchCompany(QComboBox* list, const QString& code);

// Switches the program to a company: writes the code into the main form's
// company field and runs its exit. A code that is not found leaves the current
// company as it was. Returns whether the company is now current.
bool switchCompany(const QString& code);

// A tyre of another company: "Atenção ! Pneu pertence a Empresa " + its company,
// then the switch to it through the form's list.
void avisaPneuOutraEmpresa(CompanyList* list, const QString& tyreCompany);

// A vehicle of another company, compared with the company shown in the form's
// list: asks "Veículo pertence a empresa ... Confirme !". True when the vehicle
// may be loaded (same company, or the user confirmed and the switch succeeded);
// false when the user cancelled or its company cannot be switched to.
bool confirmaVeiculoOutraEmpresa(CompanyList* list, const QString& vehicleCompany);
