#pragma once

#include "reports/common/Classificacao.h"

class QBoxLayout;
class QGroupBox;
class QRadioButton;

namespace reports {

// The four classification buttons of a statistics form, "Marca", "Medida",
// "Modelo" and "Tipo/Desenho", named o1 to o4, put in `row` of `box`; "Marca"
// checked.
void addClassificacaoButtons(QGroupBox* box, QBoxLayout* row, QRadioButton*& o1, QRadioButton*& o2,
                             QRadioButton*& o3, QRadioButton*& o4);

// The classification the checked button stands for.
Classificacao checkedClassificacao(const QRadioButton* o2, const QRadioButton* o3, const QRadioButton* o4);

} // namespace reports
