#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QMenuBar;
class QWidget;

// How a menu item opens its form.
enum class OpenMode
{
    Nothing, // separators, submenus, "Esvaziar Arquivos Movimento"
    Beside,  // resident form shown beside the main window
    Modal,   // resident form shown modally
    New,     // created on demand, modal, destroyed on close
    Browse,  // as New, with origem_consulta "Z": the lookup only browses
    Handler, // an action of the main form itself (log-off, end, help...)
};

struct MenuEntry
{
    const char* parent; // objectName of the menu or submenu holding it
    const char* name;   // objectName of the item (QAction) or submenu (QMenu)
    const char* caption;
    bool submenu = false;
    int right = 0; // position in the rights string; 0 = never gated
    OpenMode mode = OpenMode::Nothing;
    const char* form = nullptr; // the form variable it opens
    const char* shortcut = nullptr;
    int helpContext = 0;
};

// The whole menu tree of the main window, in display order, with the items
// handed in by registerMenuItem. Top-level menus have parent "MainMenu1".
const std::vector<MenuEntry>& menuEntries();

// Forms created on demand, by their form variable: the program's top level
// registers one opener per form, so the main window includes none of them.
using FormOpener = std::function<void(QWidget* owner)>;
void registerOnDemandForm(const QString& variable, FormOpener opener);
// Hands the menu the item `name` of a form created on demand: the tree has its
// place, this its caption, its right (0 = never gated) and the form variable
// it opens, whose opener is registered with it. The reports come in this way,
// from the program's table of them. A name without a place in the tree is
// left out. Done before the main window is built.
void registerMenuItem(const char* name, const char* caption, int right, const char* form, FormOpener opener);
// Runs the opener of a form; false when the form does not exist yet.
bool openOnDemandForm(const QString& variable, QWidget* owner);
// Opens a lookup for its caller: the caller's letter (origem_consulta), then
// the lookup's form variable; false when that lookup does not exist yet.
bool openLookup(const QString& letter, const QString& variable, QWidget* caller);

// The form variables that have an opener, sorted.
QStringList onDemandFormNames();

// Whether the rights string grants position p (1-based): a character there
// that comes after "0".
bool rightGranted(const QString& rights, int position);
