#pragma once

#include "pages/child_windows.h"

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace vnovla::profile {
class ProfileStore;
}
namespace vnovla::settings {
struct Options;
}
namespace vnovla::platform {
class Applications;
class Dialogs;
} // namespace vnovla::platform
namespace vnovla::pages {
class IconCache;
}

namespace vnovla::ui {

// What the launcher's dialogs share with the launcher: the profile files, the live options,
// the message boxes and the button pictures.
struct DialogServices
{
    profile::ProfileStore& store;
    settings::Options& options;
    platform::Dialogs& dialogs;
    pages::IconCache* icons = nullptr;
    // The installed applications the picker lists; none: the picker lists nothing.
    platform::Applications* applications = nullptr;
};

// Builds each of the launcher's dialogs when the launcher asks for it and runs it modally
// over the launcher window.
class DialogWindows : public pages::ChildWindows, public platform::ApplicationPicker
{
public:
    explicit DialogWindows(DialogServices services) : services_(services) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showEditor(int page, int slot) override;

    int showMove(int page, int highestPage) override;

    bool showOptions(const options::OptionsRequest& request) override;

    // The application picker, for the launcher's button menu and the button editor.
    std::optional<platform::Application> pickApplication() override;
    // Called after the options dialog's OK has stored the options (the hot-key among them).
    void setOptionsSaved(std::function<void()> saved) { optionsSaved_ = std::move(saved); }
    // Why the stored hot-key does not work (empty when it does): the options dialog shows it
    // in its hot-key field.
    void setHotKeyProblem(QString problem) { hotKeyProblem_ = std::move(problem); }
    // A message the launcher does not wait for: shown over the launcher window and closed by
    // the user whenever it suits them.
    void showNotice(const QString& text);

private:
    std::function<void()> optionsSaved_;
    QString hotKeyProblem_;
    // IconFolder: set by the button editor's OK and shared by every editor opened later.
    std::string iconFolder_;
    DialogServices services_;
    QWidget* parent_ = nullptr;
};

} // namespace vnovla::ui
