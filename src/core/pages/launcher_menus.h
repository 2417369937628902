#pragma once

#include "pages/page_face.h"
#include "pages/timed_commands.h"
#include "texts/text.h"
#include "utilities/system_command.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vnovla::pages {

// The launcher window has no menu bar: all its commands live in three pop-up menus. Their
// items, captions, order and commands are decided here; a front end mirrors the tree and
// reports a chosen item back by its command.
enum class MenuItemKind {
    Item,
    Separator,
    Submenu,
    Check,
};

// The launcher window's own commands.
enum class LauncherCommand {
    JumpToPageNumber,
    JumpToPageTitle,
    EditPageTitle,
    AddPage,
    DeletePage,
    ToggleClock,
    ToggleAlwaysOnTop,
    Options,
    ReadMe,
    Version,
    End,
    EditButton,
    RegisterApplication, // registers an installed application chosen in the picker
    CopyOrMoveButton,
    ClearButton,
    OpenButtonFolder,
    LaunchAndEnd, // starts the button's item, then ends the launcher
    PreviousPage,
    NextPage,
    LeaveTray,
    FindButton, // opens the find pop-up
};

// Starts the item of a slot of the shown page, as its button would.
struct LaunchSlot
{
    int slot = 0;
    bool operator==(const LaunchSlot&) const = default;
};

// What choosing an item does. The alarm and the desktop's commands keep their own ids, so
// that the part that runs them switches over its own commands only. Separators and
// submenus do nothing (monostate).
using MenuCommand = std::variant<std::monostate, LauncherCommand, AlarmChoice,
                                 utilities::SystemCommand, LaunchSlot>;

struct MenuItem
{
    std::string name;    // the control name, e.g. "MnuTemae"; item arrays add the index
    texts::Text caption; // "&" marks the access key
    MenuItemKind kind = MenuItemKind::Item;
    bool enabled = true;
    bool checked = false;
    std::vector<MenuItem> children{}; // Submenu only
    MenuCommand command{};
    bool operator==(const MenuItem&) const = default;
};

struct MenuModel
{
    std::string name; // "Mnu", "PopBtn" or "MnuTray"
    texts::Text caption;
    std::vector<MenuItem> items;
    bool operator==(const MenuModel&) const = default;
};

enum class MenuRoot {
    Context, // Mnu: the right button on the window body
    Button,  // PopBtn: the right button on a launch button
    Tray,    // MnuTray: the task-tray icon
};

// The state the menus show that lives elsewhere: check marks and the page range.
struct MenuState
{
    bool clockChecked = true;
    bool alwaysOnTopChecked = true;
    int currentPage = 0;
    int highestPage = 15;
    // The system commands this desktop can run.
    std::vector<utilities::SystemCommand> systemCommands{};
    // The button the button menu is for holds no item (an application can be registered).
    bool slotFree = true;
};

// The tray menu lists each slot by the start of its tooltip.
inline constexpr int kTrayTooltipCharacters = 15;

MenuModel contextMenu(const MenuState& state);
MenuModel buttonMenu(const MenuState& state = {});
// One item per slot of the shown page, "3: " and the first characters of its tooltip; an
// unregistered slot is listed but cannot be chosen.
MenuModel trayMenu(const MenuState& state, const PageFace& face);

// Depth-first search through every submenu; nullptr when no item has that name.
const MenuItem* findMenuItem(const MenuModel& menu, std::string_view name);
// The first item that runs command; nullptr when none does (always for monostate).
const MenuItem* findMenuCommand(const MenuModel& menu, const MenuCommand& command);

// The name of item index of an item array ("MnuApp3").
std::string arrayItemName(std::string_view arrayName, int index);

} // namespace vnovla::pages
