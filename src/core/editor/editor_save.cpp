// What OK writes: the four values of the slot's registration, each file replaced once.

#include "editor/editor_presenter.h"

#include "pages/launcher_services.h"
#include "pages/page_face.h"
#include "profile/profile_store.h"
#include "texts/write_texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace vnovla::editor {

bool EditorPresenter::save()
{
    const std::string key = pages::entryKey(page_, slot_);
    const std::vector<profile::ProfileWrite> writes = {
        {"Path", key, path_},
        {"PopUp", key, tooltip_},
        {"Icon", key, std::to_string(iconIndex_)},
    };
    // Written also when empty, so that an emptied field drops the icon file registered before.
    const std::vector<profile::ProfileWrite> iconWrites = {{"IconPath", key, iconFile_}};
    // Kept in both files' backups by the same rule, so that a restore of both files brings the
    // button back with its picture.
    const auto backup = services_.store.ReadSetting("Path", key).empty() ? profile::Backup::No
                                                                         : profile::Backup::First;
    // The registration is all or nothing: without its icon file the button would show a
    // picture the user did not choose.
    const auto status = profile::writeTogether(services_.store.settingsFile(), writes,
                                               services_.store.iconFile(), iconWrites, backup);
    if (!texts::reportWrite(services_.dialogs, status, texts::RefusalNaming::Field,
                            pages::kApplicationTitle))
        return false;
    services_.iconFolder = (services_.store.programFolder() / "icon").string();
    return true;
}

} // namespace vnovla::editor
