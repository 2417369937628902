#pragma once

#include "pages/child_windows.h"

#include <QString>

class QWidget;

namespace vnovla::platform {
class Applications;
class Icons;
} // namespace vnovla::platform

namespace vnovla::ui {

// What the launcher's dialog windows draw from: the button pictures and the installed
// applications.
struct DialogServices
{
    platform::Icons* icons = nullptr;
    // The installed applications the picker lists; none: the picker lists nothing.
    platform::Applications* applications = nullptr;
};

// Builds each of the launcher's dialog windows over the launcher window when the launcher
// asks for one; the launcher runs it with its presenter.
class DialogWindows : public pages::ChildWindows
{
public:
    explicit DialogWindows(DialogServices services) : services_(services) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::unique_ptr<editor::EditorWindow> editorWindow() override;
    std::unique_ptr<move::MoveWindow> moveWindow() override;
    std::unique_ptr<options::OptionsWindow> optionsWindow() override;
    std::optional<platform::Application> pickApplication() override;

    // A message the launcher does not wait for: shown over the launcher window and closed by
    // the user whenever it suits them.
    void showNotice(const QString& text);

private:
    DialogServices services_;
    QWidget* parent_ = nullptr;
};

} // namespace vnovla::ui
