/*
 * Fills a form's company combo from the main window and keeps its line in step with
 * codigo_empresa, matching on the first three characters.
 */
#include "movements/ListaEmpresas.h"

#include "app/MenuPrinc.h"
#include "app/Pneus.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace movements {

namespace {

void selectCompany(QComboBox* list, const QString& code)
{
    // Blocked so that setting the line from code does not run the handlers for a user's choice.
    const QSignalBlocker blocker(list);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(3) == code.left(3)) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

void fillCompanyList(QComboBox* list)
{
    const QSignalBlocker blocker(list);
    list->clear();
    if (MenuPrinc) {
        for (int i = 0; i < MenuPrinc->todas_as_empresas->count(); ++i)
            list->addItem(MenuPrinc->todas_as_empresas->itemText(i));
    }
    // Qt selects the first line added to an empty combo; reset so that an unmatched code leaves
    // nothing chosen.
    list->setCurrentIndex(-1);
    selectCompany(list, codigo_empresa);
}

QString chosenCompany(const QComboBox* list)
{
    return list->currentIndex() < 0 ? codigo_empresa.str() : list->currentText().left(3);
}

void switchCompany(QComboBox* list, const QString& code)
{
    codigo_empresa = code.left(3);
    selectCompany(list, code);
}

} // namespace movements
