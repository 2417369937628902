/*
 * Builds the launcher window's three pop-up menus as plain MenuItem trees and lets a front end
 * find items in them again. contextMenu, buttonMenu and trayMenu each build a fresh MenuModel from
 * the MenuState passed in, so check marks, greyed items and the tray's slot list follow that state
 * at each call. Small builders set each item's kind, and a submenu greys itself when none of its
 * children can be chosen. findMenuItem and findMenuCommand walk the tree depth first, matching a
 * chosen item by control name or by command.
 */
#include "pages/launcher_menus.h"

#include <algorithm>
#include <utility>

namespace vnovla::pages {

namespace {

// The kind stays the MenuItem default, Item; a caller passes false only to grey the item.
MenuItem item(std::string name, texts::Text caption, MenuCommand command, bool enabled = true)
{
    return MenuItem{.name = std::move(name),
                    .caption = std::move(caption),
                    .enabled = enabled,
                    .command = command};
}

MenuItem separator(std::string name)
{
    // A separator keeps the default monostate command, so a search for a real command never stops
    // on it.
    return MenuItem{.name = std::move(name), .caption = "-", .kind = MenuItemKind::Separator};
}

// The check mark comes from the caller's state; the command only asks for a toggle.
MenuItem check(std::string name, texts::Text caption, LauncherCommand command, bool checked)
{
    return MenuItem{.name = std::move(name),
                    .caption = std::move(caption),
                    .kind = MenuItemKind::Check,
                    .checked = checked,
                    .command = command};
}

// A submenu whose every item is greyed is greyed itself: opening it would offer nothing.
MenuItem submenu(std::string name, texts::Text caption, std::vector<MenuItem> children)
{
    // Greying spreads upward: MnuSonota counts as greyed only when both MnuSfolder and MnuIme are
    // greyed and its four utilities are unavailable.
    const bool offersSomething =
        std::any_of(children.begin(), children.end(), [](const MenuItem& child) {
            // Separators are skipped even though they are enabled, so a submenu holding only
            // separators and greyed items comes out greyed.
            return child.kind != MenuItemKind::Separator && child.enabled;
        });
    return MenuItem{.name = std::move(name),
                    .caption = std::move(caption),
                    .kind = MenuItemKind::Submenu,
                    .enabled = offersSomething,
                    .children = std::move(children)};
}

// The first count characters (code points) of UTF-8 text, never half a character.
std::string leadingCharacters(const std::string& text, int count)
{
    // end is a byte offset. Each pass takes one lead byte and then every continuation byte after
    // it: for "あいう" (three bytes each) and count 2, end goes 0 to 3 to 6, giving "あい". A count of
    // 0 or less gives "", and a count past the end gives the whole text.
    std::size_t end = 0;
    for (int taken = 0; end < text.size() && taken < count; ++taken) {
        ++end;
        // Masking the top two bits and finding 10 marks a continuation byte, which belongs to the
        // character already counted.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// A system command can be chosen when this desktop has something to run it with.
MenuItem utility(std::string name, texts::Text caption, utilities::SystemCommand command,
                 const MenuState& state)
{
    // An empty systemCommands list greys every utility item; the SystemCommand itself becomes the
    // item's command.
    const bool available = std::find(state.systemCommands.begin(), state.systemCommands.end(),
                                     command) != state.systemCommands.end();
    return item(std::move(name), std::move(caption), command, available);
}

const MenuItem* findIn(const std::vector<MenuItem>& items, std::string_view name)
{
    // A parent's name is checked before its children's, so with duplicate names the first in menu
    // order wins.
    for (const MenuItem& candidate : items) {
        if (candidate.name == name)
            return &candidate;
        if (const MenuItem* found = findIn(candidate.children, name))
            return found;
    }
    return nullptr;
}

const MenuItem* findCommandIn(const std::vector<MenuItem>& items, const MenuCommand& command)
{
    for (const MenuItem& candidate : items) {
        // Whole variants are compared: a LaunchSlot matches only with the same slot, and commands
        // of different alternatives never match, even if their enum values coincide.
        if (candidate.command == command)
            return &candidate;
        if (const MenuItem* found = findCommandIn(candidate.children, command))
            return found;
    }
    return nullptr;
}

} // namespace

MenuModel contextMenu(const MenuState& state)
{
    using enum LauncherCommand;
    using System = utilities::SystemCommand;
    // Only the two check marks and the system-command items vary with state; MnuWinEnd sits at the
    // top level, so it greys on its own when shutting down is unavailable.
    return MenuModel{
        "Mnu",
        VNOVLA_TEXT("メニュー"),
        {
            submenu("MnuPage", VNOVLA_TEXT("ページ(&P)"),
                    {
                        item("MnuPageJanp", VNOVLA_TEXT("ページナンバーでジャンプ(&J)"),
                             JumpToPageNumber),
                        item("MnuTitleJanp", VNOVLA_TEXT("ページタイトルでジャンプ(&L)"),
                             JumpToPageTitle),
                        item("MnuTitle", VNOVLA_TEXT("ページタイトル変更(&C)"), EditPageTitle),
                        separator("MnuSep7"),
                        item("MnuPagePlus", VNOVLA_TEXT("ページ追加(&E)"), AddPage),
                        item("MnuPageDel", VNOVLA_TEXT("ページ削除(&D)"), DeletePage),
                    }),
            item("MnuFindBt", VNOVLA_TEXT("ボタンを検索(&F)..."), FindButton),
            separator("MnuSep1"),
            check("mnuTime", VNOVLA_TEXT("タイトルバーに時計を表示(&T)"), ToggleClock,
                  state.clockChecked),
            check("MnuTemae", VNOVLA_TEXT("常に手前に表示(&V)"), ToggleAlwaysOnTop,
                  state.alwaysOnTopChecked),
            item("MnuOption", VNOVLA_TEXT("オプション(&O)"), Options),
            submenu(
                "MnuAlarm", VNOVLA_TEXT("アラーム(&R)"),
                {
                    item("MnuAlarm1m", VNOVLA_TEXT("1分後"), AlarmChoice::InOneMinute),
                    item("MnuAlarm3m", VNOVLA_TEXT("3分後"), AlarmChoice::InThreeMinutes),
                    item("MnuAlarm5m", VNOVLA_TEXT("5分後"), AlarmChoice::InFiveMinutes),
                    item("MnuAlarmSum", VNOVLA_TEXT("時間を指定する"), AlarmChoice::AtChosenTime),
                }),
            submenu("MnuSonota", VNOVLA_TEXT("その他(&A)"),
                    {
                        utility("MnuFind", VNOVLA_TEXT("ﾌｧｲﾙの検索(&F)"), System::FindFiles, state),
                        utility("MnuDate", VNOVLA_TEXT("日付と時刻の設定(&T)"), System::DateAndTime,
                                state),
                        utility("MnuGomi", VNOVLA_TEXT("ごみ箱を空にする(&R)"), System::EmptyTrash,
                                state),
                        utility("MnuSaikin", VNOVLA_TEXT("最近使ったファイルのリストを削除(&S)"),
                                System::ClearRecentDocuments, state),
                        separator("mnusep5"),
                        submenu("MnuSfolder", VNOVLA_TEXT("特殊フォルダを開く(&O)"),
                                {
                                    utility("MnuMyDoc", VNOVLA_TEXT("マイドキュメント(&M)"),
                                            System::OpenDocuments, state),
                                    utility("MnuDeskTopOpen", VNOVLA_TEXT("デスクトップ(&D)"),
                                            System::OpenDesktop, state),
                                    utility("MnuGomiOpen", VNOVLA_TEXT("ゴミ箱(&L)"),
                                            System::OpenTrash, state),
                                    utility("MnuCPanelOpen", VNOVLA_TEXT("コントロールパネル(&C)"),
                                            System::ControlPanel, state),
                                }),
                        submenu("MnuIme", VNOVLA_TEXT("IME(&I)"),
                                {
                                    utility("MnuImePro", VNOVLA_TEXT("IMEのプロパティ(&P)"),
                                            System::ImeProperties, state),
                                    utility("MnuImeJisyo", VNOVLA_TEXT("辞書選択(&D)"),
                                            System::ImeDictionary, state),
                                    utility("MnuImeTango", VNOVLA_TEXT("単語登録(&E)"),
                                            System::ImeWordRegistration, state),
                                }),
                    }),
            utility("MnuWinEnd", VNOVLA_TEXT("Windowsのシャットダウン(Q)"), System::ShutDown,
                    state),
            separator("mnusep2"),
            submenu("MnuHelp", VNOVLA_TEXT("ヘルプ(&H)"),
                    {
                        item("MnuReadme", VNOVLA_TEXT("ReadMe(&R)"), ReadMe),
                        item("MnuVer", VNOVLA_TEXT("ﾊﾞｰｼﾞｮﾝ情報(&V)"), Version),
                    }),
            item("MnuEnd", VNOVLA_TEXT("終了(&W)"), End),
        },
    };
}

MenuModel buttonMenu(const MenuState& state)
{
    using enum LauncherCommand;
    // Only MnuBtApp depends on state. The other items stay enabled on an empty slot, and their
    // actions return early instead: MnuBtCls_Click on the empty caption, MnuBtEnd_Click when the
    // path has no kind extension, and MnuBtnFolder_Click when no usable folder is found.
    return MenuModel{
        "PopBtn",
        VNOVLA_TEXT("Popupボタンの編集"),
        {
            item("PopBtnEdit", VNOVLA_TEXT("ボタンの登録、編集(&E)"), EditButton),
            item("MnuBtApp", VNOVLA_TEXT("アプリから登録(&A)..."), RegisterApplication,
                 state.slotFree),
            item("MnuBtMove", VNOVLA_TEXT("ボタンのコピー/移動(&M)"), CopyOrMoveButton),
            item("MnuBtCls", VNOVLA_TEXT("ボタンのクリア(&D)"), ClearButton),
            item("MnuBtnFolder", VNOVLA_TEXT("フォルダを開く(&O)"), OpenButtonFolder),
            separator("MnuSep6"),
            item("MnuBtEnd", VNOVLA_TEXT("起動後ﾉﾌﾞﾗを閉じる(&C)"), LaunchAndEnd),
        },
    };
}

MenuModel trayMenu(const MenuState& state, const PageFace& face)
{
    using enum LauncherCommand;
    // Items are pushed in display order: the two page steps, one item per slot, a separator, then
    // leaving the tray and ending.
    MenuModel menu{"MnuTray", VNOVLA_TEXT("タスクトレイ用"), {}};
    menu.items.push_back(
        item("MnuTaskBack", VNOVLA_TEXT("← 前のページ"), PreviousPage, state.currentPage != 0));
    // Greyed on the highest page, for example page 15 with the default highestPage of 15.
    menu.items.push_back(item("MnuTaskNext", VNOVLA_TEXT("→ 次のページ"), NextPage,
                              state.currentPage != state.highestPage));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The tooltip is cut to 15 code points, never splitting a character, before it is compared
        // or shown.
        const std::string tooltip = leadingCharacters(
            face.buttons[static_cast<std::size_t>(slot)].tooltip, kTrayTooltipCharacters);
        // A registered slot's caption is its number and the cut tooltip, for example "3: Editor".
        // An unregistered slot gets the pattern text with %1 set to the slot, and it cannot be
        // chosen.
        const bool registered = tooltip != kUnregisteredTooltip;
        menu.items.push_back(item(arrayItemName("MnuApp", slot),
                                  registered
                                      ? texts::Text::verbatim(std::to_string(slot) + ": " + tooltip)
                                      : texts::Text(VNOVLA_TEXT("%1: 未登録")).arg(slot),
                                  LaunchSlot{slot}, registered));
    }
    menu.items.push_back(separator("MnuSep8"));
    menu.items.push_back(item("MnuTrayExit", VNOVLA_TEXT("トレイから出す"), LeaveTray));
    menu.items.push_back(item("MnuTrayEnd", VNOVLA_TEXT("終了"), End));
    return menu;
}

const MenuItem* findMenuItem(const MenuModel& menu, std::string_view name)
{
    return findIn(menu.items, name);
}

const MenuItem* findMenuCommand(const MenuModel& menu, const MenuCommand& command)
{
    // Separators and submenus carry monostate, so a search for it would return the first of them;
    // it gets nullptr before any search.
    if (std::holds_alternative<std::monostate>(command))
        return nullptr;
    return findCommandIn(menu.items, command);
}

std::string arrayItemName(std::string_view arrayName, int index)
{
    // There is no separator between name and index: ("MnuApp", 3) gives "MnuApp3", and index 12
    // gives "MnuApp12".
    return std::string(arrayName) + std::to_string(index);
}

} // namespace vnovla::pages
