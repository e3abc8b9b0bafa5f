/*
 * Supplies CadastroForm with the listing of swap reasons, name and caption.
 */
#include "reports/cadastro/Pne_troca.h"

Tpne_troca::Tpne_troca(QWidget* owner)
    : CadastroForm(owner, "pne_troca", "Emissão do Cadastro de Motivos de Troca", reports::listagemMotivos)
{
}
