#pragma once

#include "editor/editor_presenter.h"
#include "fakes/fake_editor_view.h"
#include "fakes/fake_launcher_view.h"
#include "fakes/fake_move_view.h"
#include "fakes/fake_options_view.h"
#include "move/move_presenter.h"
#include "pages/child_windows.h"
#include "profile/profile_store.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {

// Makes fake dialog windows and records which dialog the launcher opened, with what, and
// whether the launcher was still on top then. The launcher's own presenters run in them.
class FakeChildWindows : public pages::ChildWindows
{
public:
    explicit FakeChildWindows(const FakeLauncherView& launcher) : launcher_(launcher) {}

    std::unique_ptr<editor::EditorWindow> editorWindow() override
    {
        auto window = std::make_unique<FakeEditorView>();
        window->running = [this](editor::EditorPresenter& presenter) {
            opened("editor " + presenter.caption().japanese());
            if (inEditor)
                inEditor(presenter);
        };
        return window;
    }
    std::unique_ptr<move::MoveWindow> moveWindow() override
    {
        auto window = std::make_unique<FakeMoveView>();
        window->running = [this](move::MovePresenter& presenter) {
            opened("move " + std::to_string(presenter.page(move::Side::Source)) + " " +
                   std::to_string(presenter.highestPage()));
            // The real dialog stores the pages it adds, as the page list does.
            if (highestAfterMove && store)
                static_cast<void>(
                    store->WriteSetting("Window", "Page", std::to_string(*highestAfterMove)));
        };
        return window;
    }
    std::unique_ptr<options::OptionsWindow> optionsWindow() override
    {
        auto window = std::make_unique<FakeOptionsView>();
        window->running = [this](options::OptionsPresenter& presenter) {
            optionsRequests.push_back(presenter.request());
            if (confirmOptions)
                presenter.BtOK_Click();
            else
                presenter.BtCancel_Click();
            opened(presenter.request().tab == options::OptionsTab::Version ? "options version"
                                                                           : "options");
        };
        return window;
    }

    std::optional<platform::Application> pickApplication() override
    {
        opened("applications");
        return pickedApplication;
    }

    std::vector<std::string> calls;
    std::vector<std::optional<pages::StayOnTop>> stayOnTopWhileOpen;
    // What the application picker answers.
    std::optional<platform::Application> pickedApplication;
    // What the copy/move dialog leaves as the highest page in the file when it closes.
    std::optional<int> highestAfterMove;
    // Where the pages the dialog adds are stored; none: nothing is added.
    profile::ProfileStore* store = nullptr;
    // What the options dialog was opened with, and whether its OK is pressed (else Cancel).
    std::vector<options::OptionsRequest> optionsRequests;
    bool confirmOptions = false;
    // Runs while any dialog is open (after the options dialog's OK or Cancel), as events that
    // arrive meanwhile would.
    std::function<void()> whileOpen;
    // What the user does in the button editor.
    std::function<void(editor::EditorPresenter&)> inEditor;

private:
    void opened(std::string call)
    {
        calls.push_back(std::move(call));
        stayOnTopWhileOpen.push_back(launcher_.stayOnTop);
        if (whileOpen)
            whileOpen();
    }

    const FakeLauncherView& launcher_;
};

} // namespace vnovla::test
