/*
 * Fakes the launcher window and its find pop-up as one object, so a test checks both through a
 * single instance. Every override only stores its latest argument in a public field, bumps a
 * counter or appends to a list, and none calls back into the presenter. The tray overrides share
 * windowHidden, trayIcons and trayCalls, so a test can check both the final state and the order of
 * enter, remove, restore, front and menu. FakeChildWindows reads stayOnTop at each dialog opening,
 * so a change must reach this fake before a dialog opens.
 */
#pragma once

#include "find/find_view.h"
#include "pages/launcher_view.h"

#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {

// Remembers what the launcher window (with its find pop-up) was last told to show and counts
// what it was told to do.
class FakeLauncherView : public pages::LauncherView, public find::FindView
{
public:
    void showPage(const pages::PageFace& face) override
    {
        // Only the latest face is kept; showPageCount tells how often the page was redrawn in
        // between.
        lastFace = face;
        ++showPageCount;
    }
    void closePopup(pages::PopupControl control) override { closedPopups.push_back(control); }
    void focusPageScrollBar() override { ++focusCount; }
    void showPageRange(int highest, int page) override
    {
        highestPage = highest;
        currentPage = page;
    }
    void setStayOnTop(pages::StayOnTop value) override { stayOnTop = value; }
    void minimise() override { ++minimiseCount; }
    void showRaised() override { ++raiseCount; }
    void close() override { ++closeCount; }
    void openPageNumberBox(const std::string& text) override { pageNumberBoxTexts.push_back(text); }
    void openTitleList(const std::vector<std::string>& titles, int selectedRow) override
    {
        titleList = titles;
        titleListRow = selectedRow;
        ++titleListOpenCount;
    }
    void openTitleEditor(const std::string& text) override { titleEditorTexts.push_back(text); }
    void openFind() override { ++openFindCount; }
    void showMatches(int count) override { matchCount = count; }
    void closeFind() override { ++closeFindCount; }
    void markSlot(int slot) override { markedSlots.push_back(slot); }
    void showTitle(const std::string& title) override { shownTitles.push_back(title); }
    void showHint(int slot, const std::string& text) override
    {
        hints.push_back(std::to_string(slot) + ": " + text);
    }
    void applyColours(const options::WindowColours& colours) override
    {
        appliedColours.push_back(colours);
    }
    // Answers from hasTray, which starts true; set it false to drive the launcher down its no-tray
    // path.
    bool trayAvailable() const override { return hasTray; }
    void enterTray() override
    {
        // The icon count is incremented rather than set to one, so entering the tray twice without
        // a remove leaves two icons showing.
        windowHidden = true;
        ++trayIcons;
        trayCalls.push_back("enter");
    }
    void removeTrayIcon() override
    {
        // Zeroes the count whatever it was, and leaves windowHidden untouched; only restoreWindow
        // shows the window again.
        trayIcons = 0;
        trayCalls.push_back("remove");
    }
    void restoreWindow() override
    {
        windowHidden = false;
        trayCalls.push_back("restore");
    }
    void bringToFront() override { trayCalls.push_back("front"); }
    void popUpTrayMenu() override { trayCalls.push_back("menu"); }

    int openFindCount = 0;
    int matchCount = 0;
    int closeFindCount = 0;
    std::vector<int> markedSlots;
    std::optional<pages::PageFace> lastFace;
    int showPageCount = 0;
    std::vector<pages::PopupControl> closedPopups;
    int focusCount = 0;
    // Both stay -1 until showPageRange is called, so a range never shown differs from page 0.
    int highestPage = -1;
    int currentPage = -1;
    // Empty until setStayOnTop is called, so FakeChildWindows records nothing set for dialogs
    // opened before that.
    std::optional<pages::StayOnTop> stayOnTop;
    int minimiseCount = 0;
    int raiseCount = 0;
    int closeCount = 0;
    std::vector<std::string> pageNumberBoxTexts; // one per opening
    std::vector<std::string> titleList;
    int titleListRow = -1;
    int titleListOpenCount = 0;
    std::vector<std::string> titleEditorTexts; // one per opening
    std::vector<std::string> shownTitles;
    std::vector<std::string> hints; // "slot: text"
    std::vector<options::WindowColours> appliedColours;
    bool hasTray = true;
    bool windowHidden = false;
    int trayIcons = 0;                  // icons shown now
    std::vector<std::string> trayCalls; // enter, remove, restore, front, menu in order
};

} // namespace vnovla::test
