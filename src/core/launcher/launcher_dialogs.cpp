/*
 * Opens each modal dialog of the launcher through runModal, which takes the window out of the
 * topmost band, marks a dialog open, runs the given function over ChildWindows, then restores the
 * band and gives the page scroll bar the keyboard. Each dialog method returns at once when there
 * is no ChildWindows. After the editor, the copy/move dialog and the options dialog the current
 * page is shown again, since they may have changed the settings file.
 */
#include "launcher/launcher_dialogs.h"

#include "editor/editor_presenter.h"
#include "launcher/launcher_colours.h"
#include "move/move_presenter.h"
#include "pages/button_actions.h"
#include "pages/child_windows.h"
#include "pages/page_cursor.h"
#include "pages/top_band.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vnovla::launcher {

namespace {

constexpr utilities::ProgramVersion kVersion{VNOVLA_VERSION_MAJOR, VNOVLA_VERSION_MINOR,
                                             VNOVLA_VERSION_PATCH};

} // namespace

LauncherDialogs::LauncherDialogs(Parts parts) : parts_(parts) {}

template <typename ShowDialog> void LauncherDialogs::runModal(ShowDialog&& show)
{
    // A dialog of the launcher must not hide behind the window that opened it.
    parts_.top.leave();
    dialogOpen_ = true;
    show(*parts_.services.childWindows);
    dialogOpen_ = false;
    parts_.top.restore();
    parts_.view.focusPageScrollBar();
}

void LauncherDialogs::BtnEdit()
{
    if (!parts_.services.childWindows)
        return;
    const int page = parts_.cursor.currentPage();
    // Page and slot are read before the dialog opens, so the editor works on the button under the
    // cursor at the time of the click.
    const int slot = parts_.buttons.CurrentSlot();
    runModal([&](pages::ChildWindows& windows) {
        // The window is owned here and outlives the presenter declared after it, which works on
        // it; both are gone when the function returns.
        const std::unique_ptr<editor::EditorWindow> window = windows.editorWindow();
        editor::EditorPresenter presenter(*window, {parts_.store, parts_.services.dialogs,
                                                    parts_.services.icons, iconFolder_, &windows});
        presenter.open(page, slot);
        window->run(presenter);
    });
    parts_.cursor.ShowPage();
}

void LauncherDialogs::MnuBtMove_Click()
{
    if (!parts_.services.childWindows)
        return;
    pages::PageCursor& cursor = parts_.cursor;
    // Refreshed first so that Form_Load gets the highest page as the file holds it now.
    cursor.refreshPageRange();
    // The dialog may add pages; the range comes from the file afterwards.
    runModal([&](pages::ChildWindows& windows) {
        const std::unique_ptr<move::MoveWindow> window = windows.moveWindow();
        move::MovePresenter presenter(parts_.store, parts_.services.dialogs, *window);
        presenter.Form_Load(cursor.currentPage(), cursor.highestPage());
        window->run(presenter);
    });
    cursor.refreshPageRange();
    cursor.ShowPage();
}

void LauncherDialogs::MnuBtApp_Click()
{
    if (!parts_.services.childWindows)
        return;
    std::optional<platform::Application> chosen;
    // Only the pick happens inside the modal run; registration follows once the window is back in
    // the band and the dialog flag is cleared.
    runModal([&chosen](pages::ChildWindows& windows) { chosen = windows.pickApplication(); });
    if (chosen)
        parts_.buttons.registerOnFreeSlot(parts_.buttons.CurrentSlot(), chosen->desktopFile,
                                          chosen->name);
}

void LauncherDialogs::MnuOption_Click()
{
    openOptions(options::OptionsTab::Settings1);
}

void LauncherDialogs::MnuVer_Click()
{
    openOptions(options::OptionsTab::Version);
}

void LauncherDialogs::openOptions(options::OptionsTab tab)
{
    if (!parts_.services.childWindows)
        return;
    parts_.cursor.refreshPageRange();
    options::OptionsRequest request;
    request.tab = tab;
    // The highest page comes from the range just re-read, and the colours from those the launcher
    // shows now.
    request.highestPage = parts_.cursor.highestPage();
    request.shownColours = parts_.colours.shown();
    request.readme = utilities::readmePath(helpFolders_);
    request.shell = &parts_.services.shell;
    request.hotKeyProblem = hotKeyProblem_;
    bool confirmed = false;
    runModal([&](pages::ChildWindows& windows) {
        const std::unique_ptr<options::OptionsWindow> window = windows.optionsWindow();
        options::OptionsPresenter presenter(parts_.store, parts_.options, *window,
                                            parts_.services.dialogs, std::move(request), kVersion);
        presenter.Form_Load();
        window->run(presenter);
        confirmed = presenter.confirmed();
    });
    // optionsSaved_ runs before the colours are applied; neither runs when the dialog is
    // cancelled, but the page is shown afresh either way.
    if (confirmed && optionsSaved_)
        optionsSaved_();
    if (confirmed)
        parts_.colours.ApplyColours();
    // Options may have changed; the page shows them afresh.
    parts_.cursor.ShowPage();
}

void LauncherDialogs::MnuReadme_Click()
{
    // Opening a missing file may show nothing at all: a missing guide is said here.
    const auto readme = utilities::readmePath(helpFolders_);
    if (!utilities::guideInstalled(readme)) {
        parts_.services.dialogs.message(std::string(utilities::kGuideMissingMessage),
                                        std::string(pages::kApplicationTitle),
                                        platform::DialogIcon::Information);
        return;
    }
    // The guide is opened as a document, with its own folder as the working folder.
    parts_.services.shell.launch(
        {platform::LaunchAction::OpenDocument, readme.string(), readme.parent_path().string()});
}

} // namespace vnovla::launcher
