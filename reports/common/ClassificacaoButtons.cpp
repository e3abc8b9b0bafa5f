/*
 * Makes the four radio buttons of a classification and reads the checked one back as a
 * Classificacao.
 */
#include "reports/common/ClassificacaoButtons.h"

#include "platform/ui/WindowBuilder.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace reports {

void addClassificacaoButtons(QGroupBox* box, QBoxLayout* row, QRadioButton*& o1, QRadioButton*& o2,
                             QRadioButton*& o3, QRadioButton*& o4)
{
    const auto radio = [&](const char* name, const char* caption) {
        auto* button = ui::namedButton<QRadioButton>(box, name, QString::fromUtf8(caption));
        row->addWidget(button);
        return button;
    };
    o1 = radio("o1", "Marca");
    o2 = radio("o2", "Medida");
    o3 = radio("o3", "Modelo");
    o4 = radio("o4", "Tipo/Desenho");
    // Radio buttons of one parent exclude each other in Qt, so checking another clears this one.
    o1->setChecked(true);
}

Classificacao checkedClassificacao(const QRadioButton* o2, const QRadioButton* o3, const QRadioButton* o4)
{
    // o1 is not asked: Marca is the answer whenever none of the other three is checked.
    return o2->isChecked()   ? Classificacao::Medida
           : o3->isChecked() ? Classificacao::Modelo
           : o4->isChecked() ? Classificacao::Tipo
                             : Classificacao::Marca;
}

} // namespace reports
