/*
 * Keeps the company lists of the forms in step with the current company of the program. A user's
 * choice passes through chosen() and switchTo() to switchCompany(), which drives the main form's
 * company field, and the list then shows whichever company is current. The two functions at the
 * end use the same switch when a tyre or vehicle belongs to another company. Companies are matched
 * by the first three characters of a line.
 */
#include "app/Empresas.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

CompanyList::CompanyList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("todas_as_empresas"));
    // activated() comes only from the user's choice, never from code.
    connect(this, &QComboBox::activated, this, &CompanyList::chosen);
}

CompanyList* CompanyList::atHead(QWidget* form, QBoxLayout* column)
{
    auto* list = new CompanyList(form);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setMinimumWidth(260);
    column->addWidget(list);
    return list;
}

void CompanyList::fill()
{
    // Refilling changes the current index several times; with signals blocked, listeners do not
    // see those passing states.
    const QSignalBlocker block(this);
    clear();
    if (MenuPrinc) {
        for (int i = 0; i < MenuPrinc->todas_as_empresas->count(); ++i)
            addItem(MenuPrinc->todas_as_empresas->itemText(i));
    }
    // A combo box selects the first line added to it by itself. Without this reset, a current
    // company that is not in the list would show as that first company.
    setCurrentIndex(-1);
    selectCompany(codigo_empresa.str());
}

void CompanyList::selectCompany(const QString& code)
{
    const QSignalBlocker block(this);
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).left(3) == code.left(3)) {
            setCurrentIndex(i);
            return;
        }
    }
}

QString CompanyList::currentCode() const
{
    return currentText().left(3);
}

QString CompanyList::chosenCode() const
{
    return currentIndex() < 0 ? codigo_empresa.str() : currentCode();
}

// The line is selected from codigo_empresa, not from code, so after a failed switch the list
// returns to the company still in force.
bool CompanyList::switchTo(const QString& code)
{
    const bool switched = switchCompany(code);
    selectCompany(codigo_empresa.str());
    return switched;
}

void CompanyList::chosen(int index)
{
    if (index < 0)
        return;
    // The switch comes first so that the form's handler already finds the new company. The handler
    // runs whether or not the switch succeeded.
    const auto choice = [this, index] {
        if (m_switching)
            switchTo(itemText(index).left(3));
        if (m_onSwitched)
            m_onSwitched();
    };
    // A handler of the form that shows the list: guarded like the others.
    if (auto* form = qobject_cast<ui::Form*>(window()))
        form->run(choice);
    else
        ui::guarded(choice);
}

// The exit handler reads the field, so the text must be set before the call. Success needs both a
// company name shown in des_emp and the requested code as the current one.
bool switchCompany(const QString& code)
{
    MenuPrinc->cod_emp->setText(code);
    MenuPrinc->cod_empExit(MenuPrinc->cod_emp);
    return !MenuPrinc->des_emp->text().isEmpty() && codigo_empresa.str() == code.left(3);
}

void avisaPneuOutraEmpresa(CompanyList* list, const QString& tyreCompany)
{
    ui::warning(QStringLiteral("Atenção ! Pneu pertence a Empresa ") + tyreCompany);
    // The line is selected first because the switch takes its code from the list.
    list->selectCompany(tyreCompany);
    switchCompany(list->currentCode());
}

bool confirmaVeiculoOutraEmpresa(CompanyList* list, const QString& vehicleCompany)
{
    if (vehicleCompany.left(3) == list->currentCode())
        return true;
    if (!ui::warningOkCancel(QStringLiteral("Veículo pertence a empresa ") + vehicleCompany +
                             QStringLiteral(" Confirme !")))
        return false;
    // The list moves only after the switch has succeeded, so a cancelled or failed one leaves it
    // on the company it showed.
    if (!switchCompany(vehicleCompany))
        return false;
    list->selectCompany(vehicleCompany);
    return true;
}
