// What the launcher asks the desktop portal for and what it makes of the answers.

#include "remote/portal_shortcut.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vnovla {
namespace {

using remote::PortalResponse;
using remote::PortalStep;

// Modifiers come out in a fixed order, CTRL, ALT, SHIFT, LOGO, whatever their stored order or
// case. super, Win and Meta all become LOGO, PageDown becomes Next, Enter becomes Return and Space
// becomes space.
TEST(PortalShortcut, theStoredCombinationBecomesThePortalsTrigger)
{
    const struct
    {
        const char* stored;
        const char* trigger;
    } rows[] = {
        {"Ctrl+Alt+Space", "CTRL+ALT+space"},
        {"shift+super+k", "SHIFT+LOGO+k"},
        {"Win+Ctrl+F12", "CTRL+LOGO+F12"},
        {"Alt+PageDown", "ALT+Next"},
        {"Ctrl+Alt+Shift+Meta+Enter", "CTRL+ALT+SHIFT+LOGO+Return"},
        {"Alt+7", "ALT+7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const auto hotKey = remote::parseHotKey(row.stored);
        // Each stored string must parse before it can be converted.
        ASSERT_TRUE(hotKey);
        EXPECT_EQ(remote::portalTrigger(*hotKey), row.trigger);
    }
}

TEST(PortalShortcut, theRequestPathIsTheOneThePortalWillUse)
{
    // The leading colon of the bus name is dropped and its dots become underscores before the
    // token is appended, so ":1.42" with "vnovla1" ends in 1_42/vnovla1.
    EXPECT_EQ(remote::portalRequestPath(":1.42", "vnovla1"),
              "/org/freedesktop/portal/desktop/request/1_42/vnovla1");
    EXPECT_EQ(remote::portalRequestPath(":12.3.4", "t"),
              "/org/freedesktop/portal/desktop/request/12_3_4/t");
}

// A problem text is empty on success and otherwise names the detail. Version 0 is refused while 1
// and 2 pass, response 1 means cancelled, other nonzero responses are quoted by number, and
// binding must return the raise shortcut.
TEST(PortalShortcut, everyRefusalIsToldWithTheWayAroundAndSuccessIsSilent)
{
    const struct
    {
        const char* name;
        texts::Text problem;
        const char* mentions;
    } rows[] = {
        {"no portal", remote::portalVersionProblem(std::nullopt, "ServiceUnknown"),
         "ServiceUnknown"},
        {"version 0", remote::portalVersionProblem(0, ""), "（0）"},
        {"version 1", remote::portalVersionProblem(1, ""), nullptr},
        {"version 2", remote::portalVersionProblem(2, ""), nullptr},
        {"session made", remote::portalResponseProblem(PortalStep::CreateSession, {0, "/s/1", {}}),
         nullptr},
        {"session without handle",
         remote::portalResponseProblem(PortalStep::CreateSession, {0, "", {}}), "セッション"},
        {"user cancelled", remote::portalResponseProblem(PortalStep::BindShortcuts, {1, "", {}}),
         "取り消され"},
        {"refused otherwise",
         remote::portalResponseProblem(PortalStep::CreateSession, {2, "/s/1", {}}), "応答 2"},
        {"bound", remote::portalResponseProblem(PortalStep::BindShortcuts, {0, "", {"raise"}}),
         nullptr},
        {"bound something else",
         remote::portalResponseProblem(PortalStep::BindShortcuts, {0, "", {"other"}}),
         "割り当てませんでした"},
        {"call failed", remote::portalCallProblem("AccessDenied"), "AccessDenied"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string problem = row.problem.japanese();
        if (row.mentions == nullptr) {
            EXPECT_EQ(problem, "");
            continue;
        }
        EXPECT_NE(problem.find(row.mentions), std::string::npos) << problem;
        // Every non-empty problem must point the user at vnovla --raise as the way around the
        // refusal.
        EXPECT_NE(problem.find("vnovla --raise"), std::string::npos) << problem;
    }
}

// KDE's own service only on KDE and only when running: the bus would start a copy of it on any
// desktop, which sees no key there.
TEST(PortalShortcut, aNativeWaylandWindowOnKdeAsksKdesOwnServiceAndEveryOtherThePortal)
{
    using enum remote::WaylandHotKeyService;
    // The desktop list is split on colons and KDE must be a whole entry, so ubuntu:KDE matches and
    // KDEX:GNOME does not.
    const struct
    {
        const char* desktops;
        bool running;
        remote::WaylandHotKeyService service;
    } rows[] = {
        {"KDE", true, KdeGlobalAccel},        {"KDE", false, Portal},
        {"ubuntu:KDE", true, KdeGlobalAccel}, {"GNOME", true, Portal},
        {"KDEX:GNOME", true, Portal},         {"", true, Portal},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.desktops) + (row.running ? " running" : ""));
        EXPECT_EQ(remote::chooseWaylandHotKeyService(row.desktops, row.running), row.service);
    }
}

TEST(PortalShortcut, theStoredCombinationBecomesKdesKeySequence)
{
    // Names are capitalised, the key letter is upper-cased, super and Win become Meta, and page
    // keys, Delete and Enter take the short names shown.
    const struct
    {
        const char* stored;
        const char* text;
    } rows[] = {
        {"Ctrl+Alt+Space", "Ctrl+Alt+Space"},
        {"shift+super+k", "Shift+Meta+K"},
        {"Alt+PageUp", "Alt+PgUp"},
        {"Ctrl+Next", "Ctrl+PgDown"},
        {"Ctrl+Esc", "Ctrl+Esc"},
        {"Alt+Delete", "Alt+Del"},
        {"Alt+Backspace", "Alt+Backspace"},
        {"Win+F12", "Meta+F12"},
        {"Alt+7", "Alt+7"},
        {"Ctrl+Enter", "Ctrl+Return"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        const auto hotKey = remote::parseHotKey(row.stored);
        ASSERT_TRUE(hotKey);
        EXPECT_EQ(remote::kdeShortcutText(*hotKey), row.text);
    }
}

} // namespace
} // namespace vnovla
