#include "remote/portal_shortcut.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vnovla::remote {

namespace {

constexpr std::string_view kInstead =
    "デスクトップのショートカット設定で「vnovla --raise」を割り当てれば、キーで呼び出せます。";

std::string problem(std::string text)
{
    text += kInstead;
    return text;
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
    for (const auto& [modifier, name] : kOrder)
        if ((hotKey.modifiers & modifier) != 0)
            trigger += name;
    // HotKey keeps the keysym name already ("space", "a", "F1", "Prior"), which is the
    // identifier the portal takes.
    return trigger + hotKey.key;
}

std::string portalRequestPath(std::string_view uniqueName, std::string_view token)
{
    std::string sender(uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName);
    std::replace(sender.begin(), sender.end(), '.', '_');
    std::string path = "/org/freedesktop/portal/desktop/request/";
    path += sender;
    path += '/';
    path += token;
    return path;
}

std::string portalVersionProblem(std::optional<std::uint32_t> version, std::string_view error)
{
    if (!version)
        return problem("デスクトップにグローバルショートカットのポータルがないため、ホットキーを"
                       "登録できません（" +
                       std::string(error) + "）。");
    if (*version < kPortalMinimumVersion)
        return problem("デスクトップのグローバルショートカットのポータルが古い版（" +
                       std::to_string(*version) + "）のため、ホットキーを登録できません。");
    return {};
}

std::string portalResponseProblem(PortalStep step, const PortalResponse& response)
{
    switch (response.code) {
    case 0:
        break;
    case 1:
        return problem("ホットキーの登録はデスクトップで取り消されました。");
    default:
        return problem("デスクトップがホットキーの登録を断りました（応答 " +
                       std::to_string(response.code) + "）。");
    }
    switch (step) {
    case PortalStep::CreateSession:
        if (response.sessionHandle.empty())
            return problem("デスクトップのポータルがホットキーのセッションを返しませんでした。");
        break;
    case PortalStep::BindShortcuts:
        // The user may have left the shortcut without a key in the desktop's dialog.
        if (std::find(response.shortcutIds.begin(), response.shortcutIds.end(),
                      kPortalShortcutId) == response.shortcutIds.end())
            return problem("デスクトップがホットキーを割り当てませんでした。");
        break;
    }
    return {};
}

std::string portalCallProblem(std::string_view error)
{
    return problem("デスクトップのポータルにホットキーを登録できません（" + std::string(error) +
                   "）。");
}

} // namespace vnovla::remote
