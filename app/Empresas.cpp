#include "app/Empresas.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"
#include "controls/CharEdit.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>

CompanyList::CompanyList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("todas_as_empresas"));
    // activated() comes only from the user's choice, never from code.
    connect(this, &QComboBox::activated, this, &CompanyList::chosen);
}

void CompanyList::fill()
{
    const QSignalBlocker block(this);
    clear();
    QComboBox* source = MenuPrinc->todas_as_empresas;
    for (int i = 0; i < source->count(); ++i)
        addItem(source->itemText(i));
    setCurrentIndex(-1);
    selectCompany(codigo_empresa.str());
}

void CompanyList::selectCompany(const QString& code)
{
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

void CompanyList::chosen(int index)
{
    if (index < 0)
        return;
    switchCompany(itemText(index).left(3));
    if (m_onSwitched)
        m_onSwitched();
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
    if (!ui::warningOkCancel(QStringLiteral("Veículo pertence a empresa ") + vehicleCompany + QStringLiteral(" Confirme !")))
        return false;
    if (!switchCompany(vehicleCompany))
        return false;
    list->selectCompany(vehicleCompany);
    return true;
}
