/*
 * Configures CadastroForm for rubber types through its constructor arguments alone.
 */
#include "reports/cadastro/Pne_tipo.h"

Tpne_tipo::Tpne_tipo(QWidget* owner)
    : CadastroForm(owner, "pne_tipo", "Emissão do Cadastro de Tipos de Borracha", reports::listagemTipos)
{
}
