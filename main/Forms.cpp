/*
 * Connects the names used by the start-up and the menu with the code that creates each form.
 * Resident forms are handed out as a list of factories, while the others are registered as openers
 * that run when asked for. Reports are described in one static table, which registerReports walks
 * to register their menu items. All three ways work on the global form variables: a factory
 * assigns its variable directly, and an opener holds a reference to it, so the rest of the program
 * reaches an open form through the same variable.
 */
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
    // Building the list creates no form; each one appears when its factory is called. The lambdas
    // capture nothing and read MenuPrinc at that moment, so the main menu form must exist before
    // the first factory runs, though not before this list is built. Each factory both stores the
    // new form in its global variable and returns it. T_Visualizar has a creating function of its
    // own instead of a lambda.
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
    // The lambda outlives this call, which is sound because the reference leads to the global form
    // variable and not to a local. It has to be a reference: a copied pointer would keep the value
    // from registration time, and the opener could not store the new form where other code looks
    // for it. T is deduced from the variable, so each opener creates the right class.
    registerOnDemandForm(QLatin1String(variable),
                         [&form](QWidget* owner) { ui::showOnDemandAs(form, owner); });
}

// The forms created on demand, by the form variable the menu names; the
// reports come with their menu items from their own table.
void registerOnDemandForms()
{
    // Reports are registered with a menu item, caption and right, whereas the calls below register
    // only a name and an opener.
    registerReports();
    // The text and the variable are written separately and the compiler does not compare them.
    // When renaming a form variable, keep the text equal to the name the menu uses.
    onDemand("Cad_param", Cad_param);
    // This name has its own opening function, so no form variable is bound here.
    registerOnDemandForm(QStringLiteral("check_tables"), abrirCheckTables);
    onDemand("T_dig_troc", T_dig_troc);
    onDemand("T_con_movt", T_con_movt);
    onDemand("T_con_loc", T_con_loc);
    onDemand("T_i_kmp", T_i_kmp);
    onDemand("T_con_said", T_con_said);
    onDemand("T_con_movr", T_con_movr);
    onDemand("T_con_movc", T_con_movc);
    // Goes through openTyreHistory rather than the generic opener, although the name looks like
    // that of a form variable.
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
    // In spite of their prefix, these two come from movements/mensal and are plain on-demand
    // forms, so they have no row in the report table.
    onDemand("pne_mudanca", pne_mudanca);
    onDemand("pne_exclusao", pne_exclusao);
}

namespace {

// A report's row: its form opens modally into the form variable, which is
// cleared again when the form closes.
template <class T>
ReportEntry report(const char* item, const char* caption, int right, const char* variable, T*& form,
                   const char* folder)
{
    // The values are positional and must follow the field order of ReportEntry. The first lambda
    // reads the form variable each time it is called, so it reports the form open at that moment
    // and not the one present when the table was built. Both lambdas hold a reference to the
    // variable, which must therefore be a global that lives as long as the table.
    return {item,
            caption,
            right,
            variable,
            folder,
            [&form]() -> QWidget* { return form; },
            [&form](QWidget* owner) { ui::showOnDemandAs(form, owner); }};
}

} // namespace

// The table is built on the first call and shared by later ones; it only binds the form variables,
// so no report form needs to exist yet. Identify a row by its item or variable, not its caption:
// "Estatistica de Reformas por Pneu" stands on both EstatisticadeReformas1 and menu518. The right
// cannot be worked out from the item either: menu501 has 101, but menu415 has 75 and menu522 has
// 0.
const std::vector<ReportEntry>& reportEntries()
{
    // item, caption, right, form variable, folder
    static const std::vector<ReportEntry> entries = {
        report("menu501", "Marcas", 101, "pne_marca", pne_marca, "reports/cadastro"),
        report("menu502", "Medidas", 102, "pne_medidas", pne_medidas, "reports/cadastro"),
        report("menu503", "Modelos", 103, "pne_modelos", pne_modelos, "reports/cadastro"),
        report("menu504", "Tipos de Borracha", 104, "pne_tipo", pne_tipo, "reports/cadastro"),
        report("menu505", "Motivos de Troca", 105, "pne_troca", pne_troca, "reports/cadastro"),
        report("CadastrodePneus1", "Cadastro de Pneus", 0, "pne_pneus", pne_pneus, "reports/pneus"),
        report("HistrioIndividualdoPneu1", "Histório Individual do Pneu", 0, "pne_historico", pne_historico,
               "reports/ficha"),
        report("menu507", "Localização por Carro", 107, "pne_loc", pne_loc, "reports/localizacao"),
        report("menu508", "Posição do Cadastro", 108, "pne_poscar", pne_poscar, "reports/resumo"),
        report("menu509", "Resumo do Cadastro", 109, "pne_resumo", pne_resumo, "reports/resumo"),
        report("menu510", "Pneus no Reformador", 110, "pne_saida", pne_saida, "reports/situacao"),
        report("menu511", "Trocas", 111, "pne_movt", pne_movt, "reports/trocas"),
        report("menu512", "Reformas", 112, "pne_movr", pne_movr, "reports/reformas"),
        report("menu513", "Consertos", 113, "pne_movc", pne_movc, "reports/reformas"),
        report("EstatisticadeReformas1", "Estatistica de Reformas por Pneu", 0, "pne_estr", pne_estr,
               "reports/estatistica"),
        report("EstatisticadeReformasporMarcaMedida1", "Estatistica de Reformas por Marca/Medida", 0,
               "pne_estatistica", pne_estatistica, "reports/classes"),
        report("menu515", "Estatistica de Conserto", 115, "pne_estc", pne_estc, "reports/estatistica"),
        report("menu516", "Média Km de Pneus", 116, "pne_estkm", pne_estkm, "reports/classes"),
        report("menu517", "Última Troca Realizada", 117, "pne_pneus2", pne_pneus2, "reports/situacao"),
        report("menu518", "Estatistica de Reformas por Pneu", 118, "pne_estref", pne_estref,
               "reports/estpneu"),
        report("menu519", "Requisições de Pneus ao Estoque", 119, "pne_req", pne_req, "reports/movimento"),
        report("menu520", "Análise de Vidas de Pneus", 120, "pne_vidas", pne_vidas, "reports/analise"),
        report("menu521", "Compras de Pneus", 121, "pne_compras", pne_compras, "reports/resumo"),
        report("menu522", "Medidas de Sulcos", 0, "pne_movs", pne_movs, "reports/movimento"),
        report("menu523", "Estatística de Km", 0, "pne_estkm2", pne_estkm2, "reports/aninhada"),
        report("menu524", "Emparelhamento Medida de Sulco", 0, "pne_emparelhamento", pne_emparelhamento,
               "reports/emparelhamento"),
        report("DemonstrativodeCustodePneus1", "Demonstrativo de Custo de Pneus", 0, "pne_estatistica2",
               pne_estatistica2, "reports/custo"),
        report("RelatriosGerenciais1", "Relatórios Gerenciais", 0, "pne_gerencial", pne_gerencial,
               "reports/gerencial"),
        report("menu415", "Gráficos", 75, "T_graf_Est", T_graf_Est, "reports/grafico"),
    };
    return entries;
}

void registerReports()
{
    // The first row, for example, registers menu501 with caption "Marcas", right 101, variable
    // pne_marca and its opener. The folder and the lambda that returns the current form are not
    // passed on; they are reached through reportEntries().
    for (const ReportEntry& e : reportEntries())
        registerMenuItem(e.item, e.caption, e.right, e.variable, e.open);
}
