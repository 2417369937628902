#pragma once

#include "editor/editor_view.h"
#include "platform/icons.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {

// Records what the dialog was told, in order, as "what=value" lines. Run as the launcher runs
// its window, it hands the presenter to `running`, standing for the user.
class FakeEditorView : public editor::EditorWindow
{
public:
    void run(editor::EditorPresenter& presenter) override
    {
        if (running)
            running(presenter);
    }
    void setCaption(const texts::Text& caption) override
    {
        log.push_back("caption=" + caption.japanese());
    }
    void showPath(const std::string& text) override { log.push_back("path=" + text); }
    void showTooltip(const std::string& text) override { log.push_back("tooltip=" + text); }
    void showIconFile(const std::string& text) override { log.push_back("iconFile=" + text); }
    void showIconIndex(int index) override { log.push_back("index=" + std::to_string(index)); }
    void setOkEnabled(bool enabled) override { okEnabled = enabled; }
    void showPreview(const platform::Picture& picture) override
    {
        preview = picture.isEmpty() ? 0 : picture.pixels.front();
    }
    void focusDialog() override { ++focusCount; }
    void finish(editor::EditorOutcome how) override { outcome = how; }

    std::function<void(editor::EditorPresenter&)> running;
    std::vector<std::string> log;
    std::optional<bool> okEnabled;
    std::uint32_t preview = 0; // the one pixel of a FakeIcons picture; 0 for a blank preview
    int focusCount = 0;
    std::optional<editor::EditorOutcome> outcome;
};

} // namespace vnovla::test
