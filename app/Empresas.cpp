#include "app/Empresas.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/Dialogs.h"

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
    fillCompanyList(this);
}

void CompanyList::selectCompany(const QString& code)
{
    selectCompanyLine(this, code);
}

QString CompanyList::currentCode() const
{
    return currentText().left(3);
}

void CompanyList::chosen(int index)
{
    if (index < 0)
        return;
    switchCompany(itemText(index).left(3));
    if (m_onSwitched)
        m_onSwitched();
}

void fillCompanyList(QComboBox* list)
{
    const QSignalBlocker block(list);
    list->clear();
    if (MenuPrinc) {
        for (int i = 0; i < MenuPrinc->todas_as_empresas->count(); ++i)
            list->addItem(MenuPrinc->todas_as_empresas->itemText(i));
    }
    list->setCurrentIndex(-1);
    selectCompanyLine(list, codigo_empresa.str());
}

void selectCompanyLine(QComboBox* list, const QString& code)
{
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(3) == code.left(3)) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

QString chosenCompany(const QComboBox* list)
{
    return list->currentIndex() < 0 ? codigo_empresa.str() : list->currentText().left(3);
}

bool switchCompany(QComboBox* list, const QString& code)
{
    const bool switched = switchCompany(code);
    selectCompanyLine(list, codigo_empresa.str());
    return switched;
}

bool switchCompany(const QString& code)
{
    MenuPrinc->cod_emp->setText(code);
    MenuPrinc->cod_empExit(MenuPrinc->cod_emp);
    return !MenuPrinc->des_emp->text().isEmpty() && codigo_empresa.str() == code.left(3);
}

void avisaPneuOutraEmpresa(CompanyList* list, const QString& tyreCompany)
{
    ui::warning(QStringLiteral("Atenção ! Pneu pertence a Empresa ") + tyreCompany);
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
    if (!switchCompany(vehicleCompany))
        return false;
    list->selectCompany(vehicleCompany);
    return true;
}
