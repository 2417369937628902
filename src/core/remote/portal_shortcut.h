#pragma once

#include "remote/hot_key.h"
#include "texts/text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::remote {

// The global hot-key on a Wayland session, where only the desktop may watch the keyboard:
// the desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts) bind one
// shortcut for the launcher, and the desktop may let the user choose another combination.
inline constexpr std::string_view kPortalShortcutId = "raise";
inline constexpr std::string_view kPortalShortcutDescription =
    VNOVLA_TEXT("VESKA NOVLA を呼び出す");
// Version 1 has everything used here: CreateSession, BindShortcuts and Activated.
inline constexpr std::uint32_t kPortalMinimumVersion = 1;

// The combination in the trigger syntax of the freedesktop shortcuts (XDG shortcuts), which
// the portal takes as the preferred trigger: xkbcommon's modifier names and the key's keysym
// name joined by "+", for example "CTRL+ALT+space".
std::string portalTrigger(const HotKey& hotKey);

// The object path the portal gives a request made with handle token `token` by the bus
// connection `uniqueName` (":1.42"). Known before the call, so that the request's answer can
// be listened for before it can arrive.
std::string portalRequestPath(std::string_view uniqueName, std::string_view token);

// The portal's answer to a request: the code of the Response signal (0 done, 1 cancelled by
// the user, 2 refused otherwise) and what the launcher reads from its results.
struct PortalResponse
{
    std::uint32_t code = 0;
    std::string sessionHandle;            // CreateSession: the session's object path
    std::vector<std::string> shortcutIds; // BindShortcuts: the shortcuts the desktop bound
};

enum class PortalStep { CreateSession, BindShortcuts };

// Why no hot-key will come, in words for the user, each ending with what to do instead; an
// empty text when the step succeeded and the binding goes on.
// `version` is the interface's version property, nothing when the bus has no portal or the
// portal no global shortcuts (`error` then says what the bus answered).
texts::Text portalVersionProblem(std::optional<std::uint32_t> version, std::string_view error);
texts::Text portalResponseProblem(PortalStep step, const PortalResponse& response);
// A call the bus answered with an error instead of a request.
texts::Text portalCallProblem(std::string_view error);

// ---- KDE Plasma's own shortcut service ----

// KDE Plasma binds global shortcuts in its own service (org.kde.kglobalaccel, inside KWin on
// Wayland), which takes a combination at once and lists it in System Settings; its portal
// (Plasma 5.27) binds nothing asked of it and opens System Settings at every start instead.
// The names the service files the shortcut under: component, action, and their names shown.
inline constexpr std::string_view kKdeComponent = "vnovla";
inline constexpr std::string_view kKdeComponentName = "VESKA NOVLA";

enum class WaylandHotKeyService { KdeGlobalAccel, Portal };

// Which service a native Wayland window asks. currentDesktops: XDG_CURRENT_DESKTOP
// ("KDE", "ubuntu:GNOME"). kdeServiceRunning: the service has an owner on the session bus.
// Running is not enough alone: the bus starts the service on demand on any desktop where
// KDE's libraries are installed, and a copy started outside KWin sees no key on Wayland.
WaylandHotKeyService chooseWaylandHotKeyService(std::string_view currentDesktops,
                                                bool kdeServiceRunning);

// The combination in the portable text of KDE's (and Qt's) key sequences, which the service
// takes as key codes: "Ctrl+Alt+Space", "Meta+PgUp".
std::string kdeShortcutText(const HotKey& hotKey);

// The service kept the combination for another shortcut: the keys it answered hold no key.
texts::Text kdeTakenProblem(const HotKey& hotKey);
// A call the service answered with an error.
texts::Text kdeCallProblem(std::string_view error);

} // namespace vnovla::remote
