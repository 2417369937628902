/*
 * Builds one LauncherScreen over a ProfileStore rooted at the folder, with fake views, clock,
 * shell, dialogs and child windows, and loads it as at start-up. Each action method makes the same
 * presenter calls as the user's clicks, queuing a Yes answer in FakeDialogs where a confirmation
 * is asked. Editor, move and options presenters are built per call over the same store and
 * dialogs. So every write reaches the folder's files, and every message lands in dialogs.messages
 * for the tests to read.
 */
#pragma once

// The launcher's writing actions as the user reaches them, each through the presenter its
// window or dialog calls, over real profile files: the robustness tests drive these while
// the process is killed or the disk refuses the write.

#include "editor/editor_presenter.h"
#include "editor/editor_view.h"
#include "fakes/fake_child_windows.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_editor_view.h"
#include "fakes/fake_icons.h"
#include "fakes/fake_launcher_view.h"
#include "fakes/fake_move_view.h"
#include "fakes/fake_options_view.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_shell.h"
#include "launcher/launcher_screen.h"
#include "move/move_presenter.h"
#include "options/options_presenter.h"
#include "pages/page_number.h"
#include "profile/profile_store.h"
#include "settings/options.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vnovla::test {

// One launcher over the profile files of a folder, loaded as at start-up.
class UserSession
{
public:
    // store is built first and launcher last, after every fake it is handed. The member
    // declaration order below is what guarantees this.
    explicit UserSession(const std::filesystem::path& folder)
        : store(folder),
          launcher(store, options, launcher::LauncherViews{view},
                   pages::LauncherServices{shell, dialogs, clock, screens, recent, &childWindows})
    {
        // Loading here means every action starts from the pages as the files held them when the
        // session began.
        launcher.Form_Load();
    }

    void deleteLastPage()
    {
        // The answer is queued before the click, so the deletion's confirmation comes back Yes.
        dialogs.setNextAnswer(platform::Answer::Yes);
        launcher.cursor().MnuPageDel_Click();
    }
    void addPage()
    {
        dialogs.setNextAnswer(platform::Answer::Yes);
        launcher.cursor().MnuPagePlus_Click();
    }
    void retitle(int page, const std::string& title)
    {
        // Switching pages first makes page the one the title menu acts on.
        launcher.cursor().ScrNo_Change(page);
        launcher.cursor().MnuTitle_Click();
        launcher.cursor().TxtTitle_Change(title);
        // The title is committed by Enter in the text box, the same path the user takes.
        launcher.cursor().TxtTitle_KeyPress(pages::kEnterKey);
    }
    void clearButton(int page, int slot)
    {
        launcher.cursor().ScrNo_Change(page);
        // Selects slot as the button the clear menu acts on.
        launcher.buttons().setCurrentSlot(slot);
        dialogs.setNextAnswer(platform::Answer::Yes);
        launcher.buttons().MnuBtCls_Click();
    }
    void dropOn(int page, int slot, const std::string& file)
    {
        // Forces Register mode, so the drop takes the registering path whatever the options held.
        options.drop = settings::DropMode::Register;
        launcher.cursor().ScrNo_Change(page);
        launcher.buttons().Bt_OLEDragDrop(slot, {file});
    }
    void editButton(int page, int slot, const std::string& path, const std::string& tooltip,
                    const std::string& iconFile)
    {
        // The view and presenter live only for this call, while store and dialogs outlive them.
        FakeEditorView editorView;
        editor::EditorPresenter editor(editorView,
                                       editor::EditorServices{store, dialogs, &icons, iconFolder});
        editor.open(page, slot);
        editor.TxtPath_Change(path);
        editor.TxtToll_Change(tooltip);
        editor.TIcPath_Change(iconFile);
        editor.BtOK_Click();
    }
    // Copies or moves one button, or with slot -1 every button of the page, in the copy/move
    // dialog.
    void transfer(int fromPage, int toPage, int slot, move::Mode mode)
    {
        FakeMoveView moveView;
        move::MovePresenter mover(store, dialogs, moveView);
        // The dialog gets the launcher's current highest page, so a page added or deleted earlier
        // in the session is counted.
        mover.Form_Load(fromPage, launcher.cursor().highestPage());
        mover.ScrNo_Change(move::Side::Source, fromPage);
        mover.ScrNo_Change(move::Side::Destination, toPage);
        // With slot -1, as in transfer(0, 2, -1, Move), move-all is ticked and no single slot is
        // picked.
        if (slot < 0) {
            mover.ChkMoveAll_Click(true);
        } else {
            mover.Option_Click(move::Side::Source, slot);
            // The same slot is chosen on both sides, so the button keeps its position on the
            // destination page.
            mover.Option_Click(move::Side::Destination, slot);
        }
        if (mode == move::Mode::Copy)
            mover.BtCopy_Click();
        else
            mover.BtMove_Click();
    }
    void makePageInMoveDialog()
    {
        FakeMoveView moveView;
        move::MovePresenter mover(store, dialogs, moveView);
        mover.Form_Load(0, launcher.cursor().highestPage());
        dialogs.setNextAnswer(platform::Answer::Yes);
        mover.BtPageMake_Click();
    }
    // OK in the options dialog with a colour scheme and a pause for ALL.
    void optionsOk(int scheme, int allPause)
    {
        FakeOptionsView optionsView;
        // The dialog opens on the Colour tab with the design colours, and the remaining fields
        // stay empty.
        options::OptionsRequest request{options::OptionsTab::Colour,
                                        launcher.cursor().highestPage(),
                                        options::kDesignColours,
                                        {},
                                        nullptr,
                                        {}};
        options::OptionsPresenter dialog(store, options, optionsView, dialogs, request,
                                         utilities::ProgramVersion{0, 1, 0});
        dialog.Form_Load();
        // optionsOk(2, 5), for example, sets the ALL pause to 5 and scheme 2 before pressing OK.
        dialog.ScrAll_Change(allPause);
        dialog.CmbCol_Click(scheme);
        dialog.BtOK_Click();
    }
    // Returns the WriteStatus instead of showing a message, so the caller decides how a failed
    // exit save appears.
    profile::WriteStatus exit() { return launcher.Form_Unload(platform::PixelPoint{120, 80}); }

    profile::ProfileStore store;
    settings::Options options;
    FakeLauncherView view;
    FakeClock clock;
    // shell keeps the clock's address, so clock must be declared above it.
    FakeShell shell{&clock};
    FakeDialogs dialogs;
    FakeScreenGeometry screens;
    FakeRecentDocuments recent;
    // childWindows is given view, which is declared before it.
    FakeChildWindows childWindows{view};
    FakeIcons icons;
    // Stays empty and is passed to every editor presenter.
    std::string iconFolder;
    // Declared last, so it is constructed after everything its constructor receives.
    launcher::LauncherScreen launcher;
};

} // namespace vnovla::test
