#pragma once

// A desktop of its own for each end-to-end test: an X server (Xvfb), a window manager
// (openbox) and, when asked, a notification area (trayer), with a home, runtime and profile
// folder below the test's temporary folder, so that nothing reaches the user's desktop or
// files. The helpers act as a user does: keys, clicks at positions on the screen, windows
// found by their names.

#include "e2e/child_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vnovla::test {

inline const char* const kLauncher = VNOVLA_BINARY_DIR "/src/app/vnovla";
// The launcher's caption while the title-bar clock is off.
inline const char* const kCaption = "^VESKA NOVLA Ver\\.";

std::vector<std::string> lines(const std::string& text);
std::vector<std::string> words(const std::string& text);

// Folders (home, runtime, program, records, logs) below dir and the variables that point the
// launcher at them; no window system is chosen yet. VNOVLA_HOME is the program folder.
void isolate(const TempDir& dir, ProcessEnvironment& environment);

// A window's place on the screen, its client area without the window manager's frame.
struct ScreenRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class XDesktopTest : public ::testing::Test
{
protected:
    enum class Tray {
        None,
        Trayer, // a notification area at the top right of the screen
    };

    // screen: Xvfb's one screen, WIDTHxHEIGHTxDEPTH; xrandr may cut it into monitors.
    explicit XDesktopTest(Tray tray = Tray::None, std::string screen = "1024x768x24")
        : tray_(tray), screen_(std::move(screen))
    {}

    // Skips the test, naming the tool, where one of the X tools is not installed.
    void SetUp() override;

    // The built launcher; its standard output and error go to logs/<logName>.out and .err.
    std::unique_ptr<ChildProcess> startLauncher(const std::string& logName);
    std::string log(const std::string& logName) const;

    // Runs xdotool to its end; its standard output, or nothing when it failed.
    std::optional<std::string> xdotool(const std::vector<std::string>& arguments);
    // Runs any program to its end and returns its standard output.
    std::string run(const std::vector<std::string>& argv);

    // The ids of the shown windows whose name matches the pattern (an extended regex).
    std::vector<std::string> visibleWindows(const std::string& namePattern);
    // Waits for exactly one shown window of that name and gives it the keyboard focus.
    std::string focusedWindow(const std::string& namePattern,
                              std::chrono::milliseconds limit = std::chrono::seconds(15));
    std::optional<ScreenRect> placeOf(const std::string& window);
    // Presses and releases a mouse button (1 left, 3 right) at a point of the screen.
    void click(int x, int y, const std::string& button = "1");
    // Types keys (xdotool key names) one after the other, leaving time for menus to open.
    void keys(const std::vector<std::string>& names);

    // The launcher's icons in the notification area that are on the screen.
    std::vector<std::string> shownTrayIcons();
    void clickTrayIcon(const std::string& icon, const std::string& button);

    TempDir dir;
    ProcessEnvironment environment;
    // Declared in start order, so that they are stopped launcher first, X server last.
    std::unique_ptr<ChildProcess> xServer;
    std::unique_ptr<ChildProcess> windowManager;
    std::unique_ptr<ChildProcess> trayHost;
    std::unique_ptr<ChildProcess> launcher;

private:
    void startDesktop();

    Tray tray_;
    std::string screen_;
};

} // namespace vnovla::test
