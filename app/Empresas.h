#pragma once

#include <QComboBox>
#include <functional>

class QBoxLayout;

// The company list that the entry forms, queries and report forms offer: a
// copy of the main form's hidden list. Choosing a line (the user, not code)
// makes that company the current company of the whole program, unless the
// list only chooses.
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
    // The company chosen: the line shown, or the current company when no line is.
    QString chosenCode() const;
    // Switches the program to the company and selects the line of the company
    // that is then current; false when it was not found.
    bool switchTo(const QString& code);

    // A list at the head of a form's column that Tab and Enter pass over.
    static CompanyList* atHead(QWidget* form, QBoxLayout* column);

    // A list that only chooses whose rows a form shows: the user's choice
    // leaves the current company as it is.
    void setSwitching(bool switching) { m_switching = switching; }
    // Runs after the user chose a line (and after the switch, when the list
    // switches), so the form can clear or read itself again.
    void setOnSwitched(std::function<void()> handler) { m_onSwitched = std::move(handler); }

private:
    void chosen(int index);
    std::function<void()> m_onSwitched;
    bool m_switching = true;
};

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
