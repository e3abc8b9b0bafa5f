#include "main/Forms.h"

#include "app/Cad_param.h"
#include "app/Menu.h"
#include "app/MenuPrinc.h"
#include "app/u_check_tables.h"
#include "app/visual.h"
#include "movements/critico/Cad_critico.h"
#include "movements/km/Dig_km.h"
#include "movements/km/Dig_suca.h"
#include "movements/km/I_kmp.h"
#include "movements/mensal/I_exclusao.h"
#include "movements/mensal/I_mudanca.h"
#include "movements/reforma/Con_movc.h"
#include "movements/reforma/Con_movr.h"
#include "movements/reforma/Con_said.h"
#include "movements/reforma/Dig_refo.h"
#include "movements/reforma/Dig_said.h"
#include "movements/req/Cad_req.h"
#include "movements/req/Con_req.h"
#include "movements/sulcos/Con_sulcos.h"
#include "movements/sulcos/Dig_sulcos.h"
#include "movements/troca/Con_loc.h"
#include "movements/troca/Con_movt.h"
#include "movements/troca/Dig_troc.h"
#include "movements/vidas/Con_vidas.h"
#include "platform/ui/Form.h"
#include "registers/Cad_ass.h"
#include "registers/Cad_ass2.h"
#include "registers/Cad_marc.h"
#include "registers/Cad_medidas.h"
#include "registers/Cad_modelos.h"
#include "registers/Cad_pneu.h"
#include "registers/Cad_pneu2.h"
#include "registers/Cad_pos.h"
#include "registers/Cad_tipo.h"
#include "registers/Cad_troc.h"
#include "registers/Con_chas.h"
#include "registers/Con_func.h"
#include "registers/Con_marc.h"
#include "registers/Con_medidas.h"
#include "registers/Con_modelos.h"
#include "registers/Con_pneu.h"
#include "registers/Con_pos.h"
#include "registers/Con_tipo.h"
#include "registers/Con_troc.h"
#include "registers/Con_veic.h"
#include "registers/fornec2.h"
#include "reports/analise/Pne_vidas.h"
#include "reports/analise/Qr_analise.h"
#include "reports/aninhada/Pne_estkm2.h"
#include "reports/cadastro/Pne_marca.h"
#include "reports/cadastro/Pne_medidas.h"
#include "reports/cadastro/Pne_modelos.h"
#include "reports/cadastro/Pne_tipo.h"
#include "reports/cadastro/Pne_troca.h"
#include "reports/classes/Pne_estatistica.h"
#include "reports/classes/Pne_estkm.h"
#include "reports/custo/Pne_estatistica2.h"
#include "reports/emparelhamento/Pne_emparelhamento.h"
#include "reports/estatistica/Pne_estc.h"
#include "reports/estatistica/Pne_estr.h"
#include "reports/estpneu/Pne_estref.h"
#include "reports/ficha/Pne_historico.h"
#include "reports/gerencial/Pne_gerencial.h"
#include "reports/grafico/Graf_est.h"
#include "reports/localizacao/Pne_loc.h"
#include "reports/movimento/Pne_movs.h"
#include "reports/movimento/Pne_req.h"
#include "reports/pneus/Pne_pneus.h"
#include "reports/reformas/Pne_movc.h"
#include "reports/reformas/Pne_movr.h"
#include "reports/resumo/Pne_compras.h"
#include "reports/resumo/Pne_poscar.h"
#include "reports/resumo/Pne_resumo.h"
#include "reports/situacao/Pne_pneus2.h"
#include "reports/situacao/Pne_saida.h"
#include "reports/trocas/Pne_movt.h"

// The forms that live for the whole run, in the order the start-up creates them.
QList<ResidentForm> residentForms()
{
    return {
        {QStringLiteral("T_cad_pneu"), [] { return T_cad_pneu = new TT_cad_pneu(MenuPrinc); }},
        {QStringLiteral("T_cad_troc"), [] { return T_cad_troc = new TT_cad_troc(MenuPrinc); }},
        {QStringLiteral("T_cad_marc"), [] { return T_cad_marc = new TT_cad_marc(MenuPrinc); }},
        {QStringLiteral("T_dig_refo"), [] { return T_dig_refo = new TT_dig_refo(MenuPrinc); }},
        {QStringLiteral("T_cad_tipo"), [] { return T_cad_tipo = new TT_cad_tipo(MenuPrinc); }},
        {QStringLiteral("T_dig_said"), [] { return T_dig_said = new TT_dig_said(MenuPrinc); }},
        {QStringLiteral("T_dig_km"), [] { return T_dig_km = new TT_dig_km(MenuPrinc); }},
        {QStringLiteral("T_Visualizar"), criaVisualizar},
        {QStringLiteral("T_dig_suca"), [] { return T_dig_suca = new TT_dig_suca(MenuPrinc); }},
        {QStringLiteral("T_cad_pos"), [] { return T_cad_pos = new TT_cad_pos(MenuPrinc); }},
        {QStringLiteral("T_cad_ass"), [] { return T_cad_ass = new TT_cad_ass(MenuPrinc); }},
        {QStringLiteral("T_cad_ass2"), [] { return T_cad_ass2 = new TT_cad_ass2(MenuPrinc); }},
        {QStringLiteral("T_cad_req"), [] { return T_cad_req = new TT_cad_req(MenuPrinc); }},
        {QStringLiteral("T_cad_medidas"), [] { return T_cad_medidas = new TT_cad_medidas(MenuPrinc); }},
        {QStringLiteral("T_cad_modelos"), [] { return T_cad_modelos = new TT_cad_modelos(MenuPrinc); }},
        {QStringLiteral("qr_analise"), [] { return qr_analise = new Tqr_analise(MenuPrinc); }},
    };
}

// A form created on demand into its form variable, by the name the menu gives it.
template <class T> static void onDemand(const char* variable, T*& form)
{
    registerOnDemandForm(QLatin1String(variable),
                         [&form](QWidget* owner) { ui::showOnDemandAs(form, owner); });
}

// The forms created on demand, by the form variable the menu names.
void registerOnDemandForms()
{
    onDemand("Cad_param", Cad_param);
    registerOnDemandForm(QStringLiteral("check_tables"), abrirCheckTables);
    onDemand("T_dig_troc", T_dig_troc);
    onDemand("T_con_movt", T_con_movt);
    onDemand("T_con_loc", T_con_loc);
    onDemand("T_i_kmp", T_i_kmp);
    onDemand("T_con_said", T_con_said);
    onDemand("T_con_movr", T_con_movr);
    onDemand("T_con_movc", T_con_movc);
    registerOnDemandForm(QStringLiteral("T_cad_pneu2"), openTyreHistory);
    onDemand("T_con_pneu", T_con_pneu);
    onDemand("T_fornec2", T_fornec2);
    onDemand("T_con_veic", T_con_veic);
    onDemand("T_con_func", T_con_func);
    onDemand("T_con_chas", T_con_chas);
    onDemand("T_con_pos", T_con_pos);
    onDemand("T_con_medidas", T_con_medidas);
    onDemand("T_con_modelos", T_con_modelos);
    onDemand("T_con_marc", T_con_marc);
    onDemand("T_con_tipo", T_con_tipo);
    onDemand("T_con_troc", T_con_troc);
    onDemand("T_con_req", T_con_req);
    onDemand("T_cad_critico", T_cad_critico);
    onDemand("T_dig_sulcos", T_dig_sulcos);
    onDemand("T_con_vidas", T_con_vidas);
    onDemand("T_con_sulcos", T_con_sulcos);
    onDemand("pne_mudanca", pne_mudanca);
    onDemand("pne_exclusao", pne_exclusao);
    onDemand("pne_marca", pne_marca);
    onDemand("pne_medidas", pne_medidas);
    onDemand("pne_modelos", pne_modelos);
    onDemand("pne_tipo", pne_tipo);
    onDemand("pne_troca", pne_troca);
    onDemand("pne_pneus", pne_pneus);
    onDemand("pne_saida", pne_saida);
    onDemand("pne_pneus2", pne_pneus2);
    onDemand("pne_resumo", pne_resumo);
    onDemand("pne_compras", pne_compras);
    onDemand("pne_poscar", pne_poscar);
    onDemand("pne_movr", pne_movr);
    onDemand("pne_movc", pne_movc);
    onDemand("pne_movs", pne_movs);
    onDemand("pne_req", pne_req);
    onDemand("pne_loc", pne_loc);
    onDemand("pne_historico", pne_historico);
    onDemand("pne_estkm2", pne_estkm2);
    onDemand("pne_estr", pne_estr);
    onDemand("pne_estc", pne_estc);
    onDemand("pne_estatistica", pne_estatistica);
    onDemand("pne_estkm", pne_estkm);
    onDemand("pne_estref", pne_estref);
    onDemand("pne_movt", pne_movt);
    onDemand("pne_estatistica2", pne_estatistica2);
    onDemand("T_graf_Est", T_graf_Est);
    onDemand("pne_gerencial", pne_gerencial);
    onDemand("pne_emparelhamento", pne_emparelhamento);
    onDemand("pne_vidas", pne_vidas);
}
