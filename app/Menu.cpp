/*
 * Holds the main menu as data, together with the table that leads from a form variable to the
 * function that opens it. A fixed tree gives each item its place, report places stay blank until
 * registerMenuItem fills them, and menuEntries merges the two into the list the main window reads.
 * Openers sit in a map of their own, which openOnDemandForm and openLookup search by form
 * variable. These tables are shared by the whole program and have no lock, so they belong to one
 * thread, and items should be handed in before the window builds its menu.
 */
#include "app/Menu.h"

#include "app/Pneus.h"

#include <QHash>
#include <algorithm>

namespace {

// Where a report's item stands. Its caption, right and form come from the
// report table the program's top level hands in (registerMenuItem): an item
// nobody handed in is left out of the menu.
constexpr MenuEntry reportItem(const char* parent, const char* name)
{
    // The null caption marks an unfilled place: placeHandedItems and registerMenuItem both test
    // for it. OpenMode::New set here is kept when the place is filled, so a report opens through
    // openOnDemandForm.
    return {parent, name, nullptr, false, 0, OpenMode::New, nullptr, nullptr, 0};
}

// The main menu as it stands before the reports are handed in. Separators are
// items captioned "-".
const std::vector<MenuEntry>& menuTree()
{
    // A submenu must stand before its items, because TMenuPrinc::buildMenu goes through the list
    // once and looks a parent up among the submenus already made. Names must be unique, since
    // handed-in items and the window's actions are keyed by them. The number after the submenu
    // flag is the 1-based place in the rights string: menu101 has 1 and reads the first character,
    // menu201 has 21 and reads the twenty-first.
    static const std::vector<MenuEntry> entries = {
        {"MainMenu1", "Cadastro1", "&Cadastro", true, 0, OpenMode::Nothing, nullptr, nullptr, 800},
        {"Cadastro1", "menu101", "Marcas", false, 1, OpenMode::Beside, "T_cad_marc", nullptr, 0},
        {"Cadastro1", "Medidas1", "Medidas", false, 0, OpenMode::Beside, "T_cad_medidas", nullptr, 0},
        {"Cadastro1", "Modelos1", "Modelos", false, 0, OpenMode::Beside, "T_cad_modelos", nullptr, 0},
        {"Cadastro1", "menu102", "Tipos de Borracha", false, 2, OpenMode::Beside, "T_cad_tipo", nullptr, 0},
        {"Cadastro1", "menu103", "Motivos de Troca", false, 3, OpenMode::Beside, "T_cad_troc", nullptr, 0},
        {"Cadastro1", "menu104", "Posições de Pneus", false, 4, OpenMode::Beside, "T_cad_pos", nullptr, 0},
        {"Cadastro1", "menu105", "Associação de Posições de Pneus", false, 5, OpenMode::Modal, "T_cad_ass",
         nullptr, 0},
        {"Cadastro1", "menu106", "Associação de Medidas", false, 6, OpenMode::Modal, "T_cad_ass2", nullptr,
         0},
        {"Cadastro1", "menu107", "Pneus", false, 7, OpenMode::Beside, "T_cad_pneu", nullptr, 0},
        {"Cadastro1", "menu108", "Parâmetros Gerais", false, 8, OpenMode::New, "Cad_param", nullptr, 0},
        {"Cadastro1", "N8", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Cadastro1", "EfetuarLogOff1", "Efetuar LogOff", false, 0, OpenMode::Handler, nullptr, nullptr, 0},
        {"Cadastro1", "finalizar", "Fim", false, 0, OpenMode::Handler, nullptr, "F10", 0},
        {"MainMenu1", "Digitao1", "&Digitação", true, 0, OpenMode::Nothing, nullptr, nullptr, 900},
        {"Digitao1", "menu201", "Trocas", false, 21, OpenMode::New, "T_dig_troc", nullptr, 0},
        {"Digitao1", "menu202", "Reformas e Consertos", false, 22, OpenMode::Beside, "T_dig_refo", nullptr,
         0},
        {"Digitao1", "menu203", "Saída para Reformador", false, 23, OpenMode::Beside, "T_dig_said", nullptr,
         0},
        {"Digitao1", "menu204", "Sucatear / Vender", false, 24, OpenMode::Beside, "T_dig_suca", nullptr, 0},
        {"Digitao1", "N1", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Digitao1", "menu205", "Km por Carro", false, 25, OpenMode::Beside, "T_dig_km", nullptr, 0},
        {"Digitao1", "menu206", "Atualização de Km", false, 26, OpenMode::New, "T_i_kmp", nullptr, 0},
        {"Digitao1", "menu207", "Requisição de Pneus ao Estoque", false, 27, OpenMode::Beside, "T_cad_req",
         nullptr, 0},
        {"Digitao1", "N9", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Digitao1", "menu208", "Alteração Crítica em Pneus", false, 28, OpenMode::New, "T_cad_critico",
         nullptr, 0},
        {"Digitao1", "menu209", "Medidas de Sulco", false, 29, OpenMode::New, "T_dig_sulcos", nullptr, 0},
        {"MainMenu1", "Mensal2", "&Mensal", true, 0, OpenMode::Nothing, nullptr, nullptr, 1000},
        {"Mensal2", "menu301", "Mudança de Número de Fogo", false, 41, OpenMode::New, "pne_mudanca", nullptr,
         0},
        {"Mensal2", "menu302", "Exclusão Total de Pneu", false, 42, OpenMode::New, "pne_exclusao", nullptr,
         0},
        {"MainMenu1", "Consultas1", "Consultas", true, 0, OpenMode::Nothing, nullptr, nullptr, 1100},
        {"Consultas1", "Cadastro3", "Cadastro", true, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Cadastro3", "menu401", "Marcas", false, 61, OpenMode::Browse, "T_con_marc", nullptr, 0},
        {"Cadastro3", "menu402", "Medidas", false, 62, OpenMode::Browse, "T_con_medidas", nullptr, 0},
        {"Cadastro3", "menu403", "Modelos", false, 63, OpenMode::Browse, "T_con_modelos", nullptr, 0},
        {"Cadastro3", "menu404", "Tipos de Borracha", false, 64, OpenMode::Browse, "T_con_tipo", nullptr, 0},
        {"Cadastro3", "menu405", "Motivos de Troca", false, 65, OpenMode::Browse, "T_con_troc", nullptr, 0},
        {"Cadastro3", "menu406", "Posições", false, 66, OpenMode::Browse, "T_con_pos", nullptr, 0},
        {"Cadastro3", "N3", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Cadastro3", "menu407", "Pneus", false, 67, OpenMode::Browse, "T_con_pneu", nullptr, 0},
        {"Consultas1", "Mensal3", "Movimentação", true, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Mensal3", "menu408", "Trocas", false, 68, OpenMode::Browse, "T_con_movt", nullptr, 0},
        {"Mensal3", "menu409", "Reformas", false, 69, OpenMode::Browse, "T_con_movr", nullptr, 0},
        {"Mensal3", "menu410", "Consertos", false, 70, OpenMode::Browse, "T_con_movc", nullptr, 0},
        {"Mensal3", "menu411", "Saída para Reformador", false, 71, OpenMode::Browse, "T_con_said", nullptr,
         0},
        {"Mensal3", "menu412", "Localização por Carro", false, 72, OpenMode::Browse, "T_con_loc", nullptr, 0},
        {"Mensal3", "menu413", "Requisições de Pneus ao Estoque", false, 73, OpenMode::Browse, "T_con_req",
         nullptr, 0},
        {"Mensal3", "menu414", "Análise de Vidas de Pneus", false, 74, OpenMode::New, "T_con_vidas", nullptr,
         0},
        reportItem("Consultas1", "menu415"),
        {"MainMenu1", "Relatrios1", "&Relatórios", true, 0, OpenMode::Nothing, nullptr, nullptr, 1200},
        {"Relatrios1", "Cadastro2", "Cadastro", true, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("Cadastro2", "menu501"),
        reportItem("Cadastro2", "menu502"),
        reportItem("Cadastro2", "menu503"),
        reportItem("Cadastro2", "menu504"),
        reportItem("Cadastro2", "menu505"),
        {"Cadastro2", "N4", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Cadastro2", "menu506", "Pneus", true, 106, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("menu506", "CadastrodePneus1"),
        reportItem("menu506", "HistrioIndividualdoPneu1"),
        {"Relatrios1", "Mensal1", "Movimentação", true, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("Mensal1", "menu507"),
        reportItem("Mensal1", "menu508"),
        reportItem("Mensal1", "menu509"),
        reportItem("Mensal1", "menu510"),
        {"Mensal1", "N5", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("Mensal1", "menu511"),
        reportItem("Mensal1", "menu512"),
        reportItem("Mensal1", "menu513"),
        {"Mensal1", "N6", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Mensal1", "menu514", "Estatistica de Reformas", true, 114, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("menu514", "EstatisticadeReformas1"),
        reportItem("menu514", "EstatisticadeReformasporMarcaMedida1"),
        reportItem("Mensal1", "menu515"),
        reportItem("Mensal1", "menu516"),
        {"Mensal1", "N7", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("Mensal1", "menu517"),
        reportItem("Mensal1", "menu518"),
        reportItem("Mensal1", "menu519"),
        reportItem("Mensal1", "menu520"),
        reportItem("Mensal1", "menu521"),
        reportItem("Mensal1", "menu522"),
        {"Mensal1", "N10", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        reportItem("Mensal1", "menu523"),
        reportItem("Mensal1", "menu524"),
        reportItem("Mensal1", "DemonstrativodeCustodePneus1"),
        reportItem("Relatrios1", "RelatriosGerenciais1"),
        {"MainMenu1", "Anual1", "&Anual", true, 0, OpenMode::Nothing, nullptr, nullptr, 1300},
        {"Anual1", "menu601", "Esvaziar Arquivos Movimento", false, 141, OpenMode::Nothing, nullptr, nullptr,
         0},
        {"MainMenu1", "Help1", "&Help", true, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Help1", "Contedo1", "Conteúdo", false, 0, OpenMode::Handler, nullptr, nullptr, 0},
        {"Help1", "ComoUsaroHelp1", "Como Usar o Help", false, 0, OpenMode::Handler, nullptr, nullptr, 0},
        {"Help1", "VerificaodeTabelasendices1", "Verificação de Tabelas e Índices", false, 0, OpenMode::New,
         "check_tables", nullptr, 0},
        {"Help1", "AtualizaodeVerso1", "Atualização de Versão", false, 0, OpenMode::Handler, nullptr, nullptr,
         0},
        {"Help1", "N2", "-", false, 0, OpenMode::Nothing, nullptr, nullptr, 0},
        {"Help1", "Sobre1", "Sobre...", false, 0, OpenMode::Handler, "T_about", nullptr, 0},
    };
    return entries;
}

// Being local to the function, the map is built on the first call, so registering works even from
// another file's static initialisers, whatever order they run in.
QHash<QString, FormOpener>& openers()
{
    static QHash<QString, FormOpener> map;
    return map;
}

// The handed-in items, by name.
QHash<QString, MenuEntry>& handedItems()
{
    static QHash<QString, MenuEntry> map;
    return map;
}

// The merged list that callers see. Empty means it has to be built again, which is how
// registerMenuItem makes menuEntries pick up a new item.
std::vector<MenuEntry>& entries()
{
    static std::vector<MenuEntry> list;
    return list;
}

// The tree with the handed-in items in their places.
void placeHandedItems()
{
    // Without this a rebuild would append a second copy of the tree to the first.
    entries().clear();
    for (const MenuEntry& e : menuTree()) {
        // A captioned entry is copied as it is; a blank place takes the handed-in item of the same
        // name or is skipped. So menu415, once handed in, lands after the Mensal3 entries and
        // before Relatrios1, whatever the order of registration.
        if (e.caption)
            entries().push_back(e);
        else if (const auto it = handedItems().constFind(QLatin1String(e.name));
                 it != handedItems().constEnd())
            entries().push_back(*it);
    }
}

} // namespace

const std::vector<MenuEntry>& menuEntries()
{
    // The tree has fixed entries, so a built list is never empty and the test is enough to tell
    // that it is stale.
    if (entries().empty())
        placeHandedItems();
    // This is the shared list itself, not a copy. registerMenuItem clears it, so iterators and
    // element references must not be held across a registration.
    return entries();
}

// The entry keeps the bare pointers for name, caption and form, so the strings must live as long
// as the menu is used; string literals do. Handing in the same name again replaces the earlier
// item.
void registerMenuItem(const char* name, const char* caption, int right, const char* form, FormOpener opener)
{
    const auto spot = std::find_if(menuTree().begin(), menuTree().end(), [name](const MenuEntry& e) {
        // Only blank places match, so an item with a fixed caption, such as menu101, cannot be
        // replaced from here.
        return !e.caption && qstrcmp(e.name, name) == 0;
    });
    // Leaving here also skips the opener, so a name without a place changes nothing at all.
    if (spot == menuTree().end())
        return;
    // Works on a copy, which brings along the parent, the name and the mode. The tree keeps its
    // blank place, so a later call for the same name still finds it.
    MenuEntry item = *spot;
    item.caption = caption;
    item.right = right;
    item.form = form;
    handedItems().insert(QLatin1String(name), item);
    // Openers are keyed by form variable, not by item: two items naming the same form share one
    // opener, the one registered last.
    registerOnDemandForm(QLatin1String(form), std::move(opener));
    // Placed again when the menu is next read.
    entries().clear();
}

void registerOnDemandForm(const QString& variable, FormOpener opener)
{
    // An opener already held under this variable is replaced. The menu list is not touched.
    openers().insert(variable, std::move(opener));
}

bool openOnDemandForm(const QString& variable, QWidget* owner)
{
    // constFind leaves the map as it was. Indexing with [] would add an empty opener for an
    // unknown variable, and calling an empty std::function throws.
    const auto it = openers().constFind(variable);
    if (it == openers().constEnd())
        return false;
    (*it)(owner);
    // True says that an opener was found and run, not how the user left the form.
    return true;
}

bool openLookup(const QString& letter, const QString& variable, QWidget* caller)
{
    // Set before the opener runs, so the lookup can already read the letter while it is being
    // created. It stays set afterwards, also when no opener is found.
    origem_consulta = letter;
    return openOnDemandForm(variable, caller);
}

QStringList onDemandFormNames()
{
    // QHash gives its keys in no fixed order, so only the sort makes the result repeatable.
    QStringList names = openers().keys();
    names.sort();
    return names;
}

bool rightGranted(const QString& rights, int position)
{
    // The bounds are tested before the character is read, so a short string grants nothing past
    // its end. With rights "0120", position 3 reads "2" and is granted, position 4 reads "0" and
    // is refused, and position 5 is refused for lack of a character. Position 0 is refused too:
    // callers must treat "never gated" themselves, as applyRights does.
    return position >= 1 && position <= rights.size() && rights[position - 1] > QLatin1Char('0');
}
