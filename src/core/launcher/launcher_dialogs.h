#pragma once

#include "options/options_presenter.h"
#include "pages/launcher_services.h"
#include "utilities/help.h"

#include <functional>
#include <string>
#include <utility>

namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::settings {
struct Options;
}
namespace vnovla::pages {
class ButtonActions;
class ChildWindows;
class PageCursor;
class TopBand;
} // namespace vnovla::pages

namespace vnovla::launcher {

class LauncherColours;

// The launcher's modal dialogs (the button editor, copy/move, the options) and its help. Each
// dialog's presenter is built here over the window ChildWindows makes, and runs while the
// dialog is open. The window leaves the topmost band while a dialog is open and shows the page
// afresh after it.
class LauncherDialogs
{
public:
    struct Parts
    {
        profile::ProfileStore& store;
        // The live options, which the options dialog edits.
        settings::Options& options;
        pages::LauncherView& view;
        const pages::LauncherServices& services;
        pages::PageCursor& cursor;
        pages::ButtonActions& buttons;
        pages::TopBand& top;
        LauncherColours& colours;
    };
    explicit LauncherDialogs(Parts parts);

    // Opens the button editor for CurrentSlot of the current page.
    void BtnEdit();
    void PopBtnEdit_Click() { BtnEdit(); }
    // "アプリから登録(&A)...": an installed application chosen in the picker is registered on
    // CurrentSlot as a drop registers a file (refused when the slot is taken), named by its
    // name.
    void MnuBtApp_Click();
    // Opens the copy/move dialog on the current page.
    void MnuBtMove_Click();
    // Opens the options dialog; its OK applies the stored colours at once.
    void MnuOption_Click();
    // Opens the options dialog on its version tab.
    void MnuVer_Click();
    // Opens the user guide.
    void MnuReadme_Click();
    // Where the user guide is looked for.
    void setHelpFolders(utilities::HelpFolders folders) { helpFolders_ = std::move(folders); }
    // Why the stored hot-key does not work (empty when it does): the options dialog shows it
    // in its hot-key field.
    void setHotKeyProblem(std::string problem) { hotKeyProblem_ = std::move(problem); }
    // Called after the options dialog's OK has stored the options (the hot-key among them).
    void setOptionsSaved(std::function<void()> saved) { optionsSaved_ = std::move(saved); }
    // One of the dialogs is open (a request from outside then leaves the page alone).
    bool dialogOpen() const { return dialogOpen_; }

private:
    // Runs a modal dialog below the topmost band and puts the window back into the band
    // afterwards when "always on top" is checked.
    template <typename ShowDialog> void runModal(ShowDialog&& show);
    void openOptions(options::OptionsTab tab);

    Parts parts_;
    utilities::HelpFolders helpFolders_{{}, utilities::installedDocumentationFolder()};
    // IconFolder: set by the button editor's OK and shared by every editor opened later.
    std::string iconFolder_;
    std::string hotKeyProblem_;
    std::function<void()> optionsSaved_;
    bool dialogOpen_ = false;
};

} // namespace vnovla::launcher
