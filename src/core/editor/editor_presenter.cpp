#include "editor/editor_presenter.h"

#include "pages/file_title.h"
#include "pages/item_kind.h"
#include "pages/page_face.h"
#include "platform/applications.h"
#include "platform/icons.h"
#include "profile/profile_store.h"
#include "texts/text_mark.h"
#include "windows_paths/windows_path.h"

#include <algorithm>
#include <utility>

namespace vnovla::editor {

namespace {

// "All files" matches every name: "*.*" would leave out the names without a dot.
const platform::FileFilter kAllFiles{VNOVLA_TEXT("すべてのﾌｧｲﾙ(*.*)"), {"*"}};

} // namespace

std::vector<platform::FileFilter> pathFilters()
{
    return {
        // What the launcher starts as a program: executables, desktop entries and Windows
        // programs.
        {VNOVLA_TEXT("実行ﾌｧｲﾙ(*.exe)"), {"*.exe", "*.desktop"}, platform::FileKinds::Executables},
        {VNOVLA_TEXT("ﾃｷｽﾄﾌｧｲﾙ(*.txt)"), {"*.txt"}},
        kAllFiles,
    };
}

std::vector<platform::FileFilter> iconFileFilters()
{
    std::vector<platform::FileFilter> filters;
    // Every kind of file the launcher takes icons from: Windows icon resources first, then the
    // images it draws.
    for (const char* pattern : {"*.dll", "*.exe", "*.ico", "*.bmp", "*.png", "*.svg", "*.xpm"})
        filters.push_back({pattern, {pattern}});
    filters.push_back(kAllFiles);
    return filters;
}

EditorPresenter::EditorPresenter(EditorView& view, EditorServices services)
    : view_(view), services_(services)
{}

void EditorPresenter::open(int page, int slot)
{
    page_ = page;
    slot_ = slot;
    caption_ = texts::Text(VNOVLA_TEXT("Page %1 :  ボタンNo. %2")).arg(page).arg(slot);
    view_.setCaption(caption_);
    // The stored index is not loaded: the editor always opens at index 0.
    setIconIndex(0);
    const std::string key = pages::entryKey(page, slot);
    // The path first: its change handling overwrites the tooltip field with the file title,
    // and the stored tooltip must win.
    setPath(services_.store.ReadSetting("Path", key));
    setTooltip(services_.store.ReadSetting("PopUp", key));
    setIconFile(services_.store.ReadIconSetting("IconPath", key));
}

void EditorPresenter::TxtPath_Change(std::string text)
{
    if (text == path_)
        return;
    path_ = std::move(text);
    pathChanged();
}

void EditorPresenter::TxtToll_Change(std::string text)
{
    tooltip_ = std::move(text);
    applyOkRule();
}

void EditorPresenter::TIcPath_Change(std::string text)
{
    if (text == iconFile_)
        return;
    iconFile_ = std::move(text);
    DIcon();
}

void EditorPresenter::ScrIcon_Change(int index)
{
    index = std::clamp(index, kIconIndexMinimum, kIconIndexMaximum);
    if (index == iconIndex_)
        return;
    iconIndex_ = index;
    DIcon();
}

void EditorPresenter::btOpen_Click()
{
    const auto chosen =
        services_.dialogs.openFile({std::string(kBrowseTitle), pathFilters(), usable(path_)});
    if (chosen) {
        setPath(*chosen);
        TollFromPath();
        setIconIndex(0);
    }
    view_.focusDialog();
}

void EditorPresenter::BtApps_Click()
{
    const std::optional<platform::Application> chosen =
        services_.applications ? services_.applications->pickApplication() : std::nullopt;
    if (chosen) {
        setPath(chosen->desktopFile);
        setIconIndex(0);
        setTooltip(chosen->name);
    }
    view_.focusDialog();
}

void EditorPresenter::BtIcpath_Click()
{
    const std::string& start = iconFile_.empty() ? path_ : iconFile_;
    const auto chosen =
        services_.dialogs.openFile({std::string(kBrowseTitle), iconFileFilters(), usable(start)});
    if (chosen) {
        setIconFile(*chosen);
        // Choosing an icon file puts the path's own title back into the tooltip field.
        TollFromPath();
        setIconIndex(0);
    }
    view_.focusDialog();
}

void EditorPresenter::Command1_Click()
{
    AppIcon(path_);
}

void EditorPresenter::btCan_Click()
{
    view_.finish(EditorOutcome::Cancelled);
}

void EditorPresenter::Form_OLEDragDrop(const std::vector<std::string>& paths)
{
    setPath(paths.empty() ? std::string() : paths.front());
    TollFromPath();
}

void EditorPresenter::BtIcpath_OLEDragDrop(const std::vector<std::string>& paths)
{
    // Unlike browsing, a dropped icon file keeps the index and the tooltip.
    setIconFile(paths.empty() ? std::string() : paths.front());
}

void EditorPresenter::setPath(std::string text)
{
    if (text == path_)
        return;
    path_ = std::move(text);
    view_.showPath(path_);
    pathChanged();
}

void EditorPresenter::setTooltip(std::string text)
{
    tooltip_ = std::move(text);
    view_.showTooltip(tooltip_);
    applyOkRule();
}

void EditorPresenter::setIconFile(std::string text)
{
    if (text == iconFile_)
        return;
    iconFile_ = std::move(text);
    view_.showIconFile(iconFile_);
    DIcon();
}

void EditorPresenter::setIconIndex(int index)
{
    view_.showIconIndex(index);
    if (index == iconIndex_)
        return;
    iconIndex_ = index;
    DIcon();
}

void EditorPresenter::pathChanged()
{
    DIcon();
    TollFromPath();
    applyOkRule();
}

void EditorPresenter::TollFromPath()
{
    setTooltip(pages::fileTitle(path_));
}

void EditorPresenter::applyOkRule()
{
    okEnabled_ = !path_.empty() && !tooltip_.empty();
    view_.setOkEnabled(okEnabled_);
}

void EditorPresenter::DIcon()
{
    const std::string& source = iconFile_.empty() ? path_ : iconFile_;
    if (source.empty() || !services_.icons) {
        view_.showPreview({});
        return;
    }
    // The preview shows icon N of the source itself, never the associated program: that one
    // is what "関連ｱｲｺﾝ" is for.
    const pages::IconRequest request{iconFile_.empty() ? pages::IconSource::RegisteredItem
                                                       : pages::IconSource::IconFile,
                                     usable(source), iconIndex_};
    view_.showPreview(services_.icons->picture(request, view_.previewPixels()));
}

void EditorPresenter::AppIcon(const std::string& path)
{
    if (path.empty() || !services_.icons) {
        view_.showPreview({});
        return;
    }
    view_.showPreview(services_.icons->picture(
        {pages::IconSource::AssociatedProgram, usable(path), 0}, view_.previewPixels()));
}

std::string EditorPresenter::usable(const std::string& registered) const
{
    // A path written on Windows shows its file and starts the browsing where it is; the
    // text in the field stays as written.
    if (registered.empty() || !windows_paths::isWindowsPath(registered))
        return registered;
    return pages::ItemClassifier(services_.store).usablePath(registered);
}

void EditorPresenter::BtOK_Click()
{
    // Enter reaches OK even when the rule has it disabled in a front end that does not check.
    if (!okEnabled_)
        return;
    if (!save())
        return;
    view_.finish(EditorOutcome::Saved);
}

} // namespace vnovla::editor
