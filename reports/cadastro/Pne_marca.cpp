/*
 * Builds the brand register by handing CadastroForm its name, caption and listing.
 */
#include "reports/cadastro/Pne_marca.h"

Tpne_marca::Tpne_marca(QWidget* owner)
    : CadastroForm(owner, "pne_marca", "Emissão do Cadastro de Marcas", reports::listagemMarcas)
{
}
