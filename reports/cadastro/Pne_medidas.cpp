/*
 * Supplies CadastroForm with the size listing, its name and its caption.
 */
#include "reports/cadastro/Pne_medidas.h"

Tpne_medidas::Tpne_medidas(QWidget* owner)
    : CadastroForm(owner, "pne_medidas", "Emissão do Cadastro de Medidas", reports::listagemMedidas)
{
}
