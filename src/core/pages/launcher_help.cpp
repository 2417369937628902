/*
 * Keeps the launcher's colours in step with the profile, opens the installed guide and shows the
 * version tab of the options dialog.
 */
#include "pages/launcher_presenter.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

#include <string>

namespace vnovla::pages {

void LauncherPresenter::ApplyColours()
{
    // The result is kept in shownColours_ because openOptions hands it to the next options dialog
    // as the colours on screen.
    shownColours_ = options::appliedColours(store_, shownColours_);
    view_.applyColours(shownColours_);
}

void LauncherPresenter::MnuReadme_Click()
{
    // Opening a missing file may show nothing at all: a missing guide is said here.
    const auto readme = utilities::readmePath(helpFolders_);
    if (!utilities::guideInstalled(readme)) {
        services_.dialogs.message(std::string(utilities::kGuideMissingMessage),
                                  std::string(kApplicationTitle),
                                  platform::DialogIcon::Information);
        return;
    }
    services_.shell.launch(
        {platform::LaunchAction::OpenDocument, readme.string(), readme.parent_path().string()});
}

void LauncherPresenter::MnuVer_Click()
{
    openOptions(options::OptionsTab::Version);
}

} // namespace vnovla::pages
