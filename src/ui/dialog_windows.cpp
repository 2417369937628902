/*
 * Builds each launcher dialog on request, over the widget given through setParent. It also runs
 * the application picker modally and hands back its choice, and shows notices that neither block
 * the launcher nor are waited for.
 */
#include "ui/dialog_windows.h"

#include "ui/application_picker_dialog.h"
#include "ui/editor_dialog.h"
#include "ui/move_dialog.h"
#include "ui/options_dialog.h"

#include <QApplication>
#include <QMessageBox>

namespace vnovla::ui {

namespace {

// An empty application list, so that the picker still opens when no applications service was
// supplied.
class NoApplications : public platform::Applications
{
public:
    std::vector<platform::Application> installed() override { return {}; }
};

} // namespace

std::unique_ptr<editor::EditorWindow> DialogWindows::editorWindow()
{
    return std::make_unique<EditorDialog>(parent_);
}

std::unique_ptr<move::MoveWindow> DialogWindows::moveWindow()
{
    return std::make_unique<MoveDialog>(services_.icons, parent_);
}

std::unique_ptr<options::OptionsWindow> DialogWindows::optionsWindow()
{
    return std::make_unique<OptionsDialog>(parent_);
}

std::optional<platform::Application> DialogWindows::pickApplication()
{
    platform::Applications* applications = services_.applications;
    // Lives on this stack frame, which outlasts the picker built below that holds a reference to
    // it.
    NoApplications none;
    // Over the dialog that asks, the button editor, or else over the launcher.
    QWidget* over = QApplication::activeModalWidget();
    ApplicationPickerDialog dialog(applications ? *applications : none, services_.icons,
                                   over ? over : parent_);
    // Blocks until the picker closes; chosen() stays empty after a cancel.
    dialog.exec();
    return dialog.chosen();
}

void DialogWindows::showNotice(const QString& text)
{
    auto* notice = new QMessageBox(QMessageBox::Warning, QStringLiteral("VESKA NOVLA"), text,
                                   QMessageBox::Ok, parent_);
    notice->setObjectName(QStringLiteral("MsgNotice"));
    // Non-modal, so the launcher stays usable while the notice is up.
    notice->setWindowModality(Qt::NonModal);
    // Nothing keeps the pointer, so Qt frees the box when the user closes it.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

} // namespace vnovla::ui
