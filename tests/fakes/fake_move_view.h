/*
 * Fakes the copy/move dialog with one SideView per side, each holding the last face, page range,
 * selected slot, title list and focus count it was told about. Every override reaches its side
 * through at(), so both sides are recorded independently.
 */
#pragma once

#include "move/move_view.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {

// Remembers what each side of the copy/move dialog was last told to show. Run as the launcher
// runs its window, it hands the presenter to `running`, standing for the user.
class FakeMoveView : public move::MoveWindow
{
public:
    void run(move::MovePresenter& presenter) override
    {
        if (running)
            running(presenter);
    }
    struct SideView
    {
        std::optional<pages::PageFace> face;
        int drawCount = 0;
        int highestPage = -1;
        int page = -1;
        int slot = -1;
        bool titleListOpen = false;
        std::vector<std::string> titles;
        int titleRow = -1;
        int focusCount = 0;
    };

    void showSide(move::Side side, const pages::PageFace& face) override
    {
        at(side).face = face;
        // drawCount counts every showing, even a repeated one.
        ++at(side).drawCount;
    }
    void showPageRange(move::Side side, int highest, int page) override
    {
        at(side).highestPage = highest;
        at(side).page = page;
    }
    void selectSlot(move::Side side, int slot) override { at(side).slot = slot; }
    void openTitleList(move::Side side, const std::vector<std::string>& titles,
                       int selectedRow) override
    {
        at(side).titleListOpen = true;
        at(side).titles = titles;
        at(side).titleRow = selectedRow;
    }
    // Closing clears only the flag; the titles and row of the last opening stay for inspection.
    void closeTitleList(move::Side side) override { at(side).titleListOpen = false; }
    void focusPageStepper(move::Side side) override { ++at(side).focusCount; }
    void showMoveAll(bool ticked) override { moveAll = ticked; }

    // Source is index 0 and any other side index 1.
    SideView& at(move::Side side) { return sides[side == move::Side::Source ? 0 : 1]; }
    const pages::ButtonFace& button(move::Side side, int slot)
    {
        // Needs showSide to have been called for that side first; at() throws for a slot past the
        // face's buttons.
        return at(side).face->buttons.at(static_cast<std::size_t>(slot));
    }

    std::function<void(move::MovePresenter&)> running;
    std::array<SideView, 2> sides;
    bool moveAll = false;
};

} // namespace vnovla::test
