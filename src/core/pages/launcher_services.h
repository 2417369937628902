#pragma once

#include "pages/launcher_view.h"
#include "platform/pixel_geometry.h"
#include "texts/text_mark.h"

#include <optional>
#include <string>
#include <string_view>

namespace vnovla::utilities {
class SystemCommands;
}
namespace vnovla::platform {
class Clock;
class Dialogs;
class Icons;
class RecentDocuments;
class ScreenGeometry;
class Shell;
class Sound;
class SystemReadings;
class WallClock;
} // namespace vnovla::platform

namespace vnovla::pages {

class ChildWindows;

// What the parts of the launcher window share: its texts, the answers of its handlers and the
// services it is built with.

inline constexpr std::string_view kApplicationTitle = "VESKA NOVLA";
inline constexpr std::string_view kAllConfirmation =
    VNOVLA_TEXT("現在のページの登録ボタンをすべて実行しますか？");

// The window caption while the title-bar clock is off: the minor version and the revision
// run together, so 0.2.9 reads "VESKA NOVLA Ver.0.29".
std::string versionedCaption(int major, int minor, int revision);

inline constexpr std::string_view kPageLimitMessage = VNOVLA_TEXT("これ以上登録できません");
inline constexpr std::string_view kOnlyPageMessage =
    VNOVLA_TEXT("ページが1つしかないため削除できません。");
inline constexpr std::string_view kAlreadyRegisteredMessage = VNOVLA_TEXT("登録済みです");
inline constexpr std::string_view kClearConfirmation =
    VNOVLA_TEXT("このボタンの登録内容をクリアしますか？");
// Said beside an empty button that a file was dropped on while drops open files with the
// registered program: the drop did nothing, and this is how the user registers the button.
inline constexpr std::string_view kDropOnEmptyHint =
    VNOVLA_TEXT("未登録のボタンです。右クリックの「ボタンの登録、編集」で登録するか、オプションの"
                "「ドロップしたボタンに登録する」を選んでからドロップしてください。");

// The keys the pop-up controls act on.
inline constexpr int kEnterKey = 13;
inline constexpr int kEscapeKey = 27;

// Whether a key press was used up by its handler or still reaches the control as typed.
enum class KeyHandling {
    PassedOn,
    Consumed,
};

enum class PopupState {
    Closed,
    Open,
};

// The tip of the task-tray icon: the minor version and the revision run together, as in the
// caption ("VESKA NOVLA 0.29" for 0.2.9).
std::string trayTip(int major, int minor, int revision);

// The window's state as its size and state handling sees it.
enum class WindowState {
    Normal,
    Minimised,
};

// Mouse activity on the task-tray icon that the launcher answers.
enum class TrayMouse {
    LeftRelease,
    RightPress,
};

enum class RaiseResult {
    Done,
    NoSuchPage, // the window came up all the same
    DialogOpen, // the window came up; a page asked for was not shown
};

enum class HotKeyAnswer {
    Raised,
    ReturnFocus,
};

// What the window applies before it shows itself for the first time.
struct WindowStart
{
    std::optional<platform::PixelPoint> position; // nothing: let the window system place it
    bool clock = true;                            // start the title-bar clock
    StayOnTop stayOnTop = StayOnTop::On;
    bool startMinimised = false; // show minimised (to the tray, with the tray option)
    bool operator==(const WindowStart&) const = default;
};

struct LauncherServices
{
    platform::Shell& shell;
    platform::Dialogs& dialogs;
    platform::Clock& clock;
    platform::ScreenGeometry& screens;
    platform::RecentDocuments& recentDocuments;
    // The dialogs the menus open; none in tests that do not open them.
    ChildWindows* childWindows = nullptr;
    // The desktop commands of the context menu; none: they cannot be chosen.
    utilities::SystemCommands* systemCommands = nullptr;
    // The gauges' readings, the alarm's sound and the clock's time; without all three the
    // window has no gauge readings, alarm or clock (tests that do not need them).
    platform::SystemReadings* readings = nullptr;
    platform::Sound* sound = nullptr;
    platform::WallClock* wallClock = nullptr;
    // The button pictures the button editor previews; none shows every preview blank.
    platform::Icons* icons = nullptr;
};

} // namespace vnovla::pages
