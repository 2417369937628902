/*
 * Builds what the launcher sends to the Wayland shortcut services, and the user's texts for their
 * failures. portalTrigger and kdeShortcutText spell a HotKey for the portal and for KDE's service,
 * and portalRequestPath predicts a request's object path. The Problem functions turn a version, a
 * response or a bus error into a text that is empty when the step succeeded.
 * chooseWaylandHotKeyService picks which service is asked.
 */
#include "remote/portal_shortcut.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vnovla::remote {

namespace {

// What to do instead, filled in as the last value of each problem: each language puts the two
// sentences together its own way.
texts::Text instead()
{
    // Every problem text except kdeTakenProblem receives this as its last argument.
    return VNOVLA_TEXT(
        "デスクトップのショートカット設定で「vnovla --raise」を割り当てれば、キーで呼び出せます。");
}

} // namespace

std::string portalTrigger(const HotKey& hotKey)
{
    // The shortcut syntax's names, which are xkbcommon's: Super is the logo key.
    constexpr std::array<std::pair<unsigned, std::string_view>, 4> kOrder{{
        {kControl, "CTRL+"},
        {kAlt, "ALT+"},
        {kShift, "SHIFT+"},
        {kSuper, "LOGO+"},
    }};
    std::string trigger;
    // Modifiers go in a fixed order whatever order was stored, then the keysym as stored:
    // Control|Alt with "space" gives "CTRL+ALT+space".
    for (const auto& [modifier, name] : kOrder)
        if ((hotKey.modifiers & modifier) != 0)
            trigger += name;
    // HotKey keeps the keysym name already ("space", "a", "F1", "Prior"), which is the
    // identifier the portal takes.
    return trigger + hotKey.key;
}

std::string portalRequestPath(std::string_view uniqueName, std::string_view token)
{
    // One leading colon is dropped and each dot becomes an underscore: ":1.42" with token "t"
    // gives "/org/freedesktop/portal/desktop/request/1_42/t".
    std::string sender(uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName);
    std::replace(sender.begin(), sender.end(), '.', '_');
    std::string path = "/org/freedesktop/portal/desktop/request/";
    path += sender;
    path += '/';
    path += token;
    return path;
}

texts::Text portalVersionProblem(std::optional<std::uint32_t> version, std::string_view error)
{
    if (!version)
        return texts::Text(
                   VNOVLA_TEXT("デスクトップにグローバルショートカットのポータルがないため、"
                               "ホットキーを登録できません（%1）。%2"))
            .arg(error)
            .arg(instead());
    // With the minimum at 1, only a reported version of 0 is refused here.
    if (*version < kPortalMinimumVersion)
        return texts::Text(VNOVLA_TEXT("デスクトップのグローバルショートカットのポータルが古い版"
                                       "（%1）のため、ホットキーを登録できません。%2"))
            .arg(*version)
            .arg(instead());
    return {};
}

texts::Text portalResponseProblem(PortalStep step, const PortalResponse& response)
{
    // The code is checked before the step: any non-zero code fails, 1 as a cancellation and any
    // other value with the code quoted.
    switch (response.code) {
    case 0:
        break;
    case 1:
        return texts::Text(VNOVLA_TEXT("ホットキーの登録はデスクトップで取り消されました。%1"))
            .arg(instead());
    default:
        return texts::Text(VNOVLA_TEXT("デスクトップがホットキーの登録を断りました（応答 %1）。%2"))
            .arg(response.code)
            .arg(instead());
    }
    // A code of 0 is not enough: CreateSession must also return a session handle, and
    // BindShortcuts must list kPortalShortcutId among the bound ids.
    switch (step) {
    case PortalStep::CreateSession:
        if (response.sessionHandle.empty())
            return texts::Text(
                       VNOVLA_TEXT(
                           "デスクトップのポータルがホットキーのセッションを返しませんでした。%1"))
                .arg(instead());
        break;
    case PortalStep::BindShortcuts:
        // The user may have left the shortcut without a key in the desktop's dialog.
        if (std::find(response.shortcutIds.begin(), response.shortcutIds.end(),
                      kPortalShortcutId) == response.shortcutIds.end())
            return texts::Text(VNOVLA_TEXT("デスクトップがホットキーを割り当てませんでした。%1"))
                .arg(instead());
        break;
    }
    return {};
}

texts::Text portalCallProblem(std::string_view error)
{
    return texts::Text(VNOVLA_TEXT("デスクトップのポータルにホットキーを登録できません（%1）。%2"))
        .arg(error)
        .arg(instead());
}

WaylandHotKeyService chooseWaylandHotKeyService(std::string_view currentDesktops,
                                                bool kdeServiceRunning)
{
    bool kde = false;
    while (!kde && !currentDesktops.empty()) {
        // find gives npos on the last element, so min keeps colon within the text, and
        // remove_prefix likewise stops at the end. The loop ends at the first element exactly
        // equal to "KDE", where case matters.
        const std::size_t colon = std::min(currentDesktops.find(':'), currentDesktops.size());
        kde = currentDesktops.substr(0, colon) == "KDE";
        currentDesktops.remove_prefix(std::min(colon + 1, currentDesktops.size()));
    }
    // Both conditions are needed: "KDE" with no running service, or a running service under
    // "ubuntu:GNOME", falls back to the portal.
    return kde && kdeServiceRunning ? WaylandHotKeyService::KdeGlobalAccel
                                    : WaylandHotKeyService::Portal;
}

std::string kdeShortcutText(const HotKey& hotKey)
{
    constexpr std::array<std::pair<unsigned, std::string_view>, 4> kOrder{{
        {kControl, "Ctrl+"},
        {kAlt, "Alt+"},
        {kShift, "Shift+"},
        {kSuper, "Meta+"},
    }};
    // The keysym names whose portable spelling differs; letters are written upper case.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kRenamed{{
        {"space", "Space"},
        {"Escape", "Esc"},
        {"Insert", "Ins"},
        {"Delete", "Del"},
        {"Prior", "PgUp"},
        {"Next", "PgDown"},
        {"BackSpace", "Backspace"},
    }};
    std::string text;
    for (const auto& [modifier, name] : kOrder)
        if ((hotKey.modifiers & modifier) != 0)
            text += name;
    std::string key = hotKey.key;
    for (const auto& [keysym, portable] : kRenamed)
        if (key == keysym)
            key = portable;
    // Only one-character keys are upper-cased, so renamed names keep their case: Alt|Super with
    // "Prior" gives "Alt+Meta+PgUp".
    if (key.size() == 1)
        key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return text + key;
}

texts::Text kdeTakenProblem(const HotKey& hotKey)
{
    // The combination is named in formatHotKey's spelling, Super rather than Meta, and this text
    // alone gets no instead() suffix.
    return texts::Text(
               VNOVLA_TEXT("ホットキー %1 を登録できません（デスクトップの他のショートカットが"
                           "使っています）。オプションで別のキーを選んでください。"))
        .arg(formatHotKey(hotKey));
}

texts::Text kdeCallProblem(std::string_view error)
{
    return texts::Text(
               VNOVLA_TEXT(
                   "デスクトップのショートカットの設定にホットキーを登録できません（%1）。%2"))
        .arg(error)
        .arg(instead());
}

} // namespace vnovla::remote
