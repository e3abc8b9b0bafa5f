/*
 * Configures CadastroForm for models; this class adds no behaviour of its own.
 */
#include "reports/cadastro/Pne_modelos.h"

Tpne_modelos::Tpne_modelos(QWidget* owner)
    : CadastroForm(owner, "pne_modelos", "Emissão do Cadastro de Modelos", reports::listagemModelos)
{
}
