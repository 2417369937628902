#pragma once

#include "editor/editor_view.h"
#include "move/move_view.h"
#include "options/options_presenter.h"
#include "platform/applications.h"

#include <memory>
#include <optional>

namespace vnovla::pages {

// The windows of the launcher's modal dialogs. Each call builds a dialog's window over the
// launcher window, not yet shown; the launcher builds the dialog's presenter over it and runs
// it. The launcher takes its window out of the topmost band meanwhile and redraws its page
// afterwards, so a dialog needs nothing of the launcher window itself.
class ChildWindows : public platform::ApplicationPicker
{
public:
    // The button editor.
    virtual std::unique_ptr<editor::EditorWindow> editorWindow() = 0;
    // The copy/move dialog.
    virtual std::unique_ptr<move::MoveWindow> moveWindow() = 0;
    // The options dialog.
    virtual std::unique_ptr<options::OptionsWindow> optionsWindow() = 0;

    // The application picker, over the dialog that asks or else over the launcher: the
    // installed application chosen, or nothing.
    std::optional<platform::Application> pickApplication() override { return std::nullopt; }
};

} // namespace vnovla::pages
