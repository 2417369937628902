#pragma once

#include "options/options_presenter.h"
#include "settings/options.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vnovla::test {

// Keeps what the options dialog was last told to show; the desktop's system colours are
// silver for the window and one other colour for every other role. Run as the launcher runs
// its window, it hands the presenter to `running`, standing for the user.
class FakeOptionsView : public options::OptionsWindow
{
public:
    void run(options::OptionsPresenter& presenter) override
    {
        if (running)
            running(presenter);
    }
    void showSettings(const settings::Options& options) override { shown = options; }
    void showHotKey(const std::string& text) override { hotKey = text; }
    void showHotKeyProblem(const std::string& text) override { hotKeyProblem = text; }
    void showSwatches(const options::ColourSlots& slots) override { swatches = slots; }
    void showSchemes(const std::vector<std::string>& names) override { schemes = names; }
    void showVersion(const options::VersionFace& face) override { version = face; }
    void selectTab(options::OptionsTab tab) override { this->tab = tab; }
    void closeDialog() override { ++closeCount; }
    std::uint32_t systemColour(options::SystemColourRole role) const override
    {
        return role == options::SystemColourRole::Window ? 0xC0C0C0u : 0x123456u;
    }

    settings::Options shown;
    std::function<void(options::OptionsPresenter&)> running;
    std::string hotKey;
    std::string hotKeyProblem;
    options::ColourSlots swatches{};
    std::vector<std::string> schemes;
    options::VersionFace version;
    std::optional<options::OptionsTab> tab;
    int closeCount = 0;
};

} // namespace vnovla::test
