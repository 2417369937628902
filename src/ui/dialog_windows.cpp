#include "ui/dialog_windows.h"

#include "pages/icon_cache.h"
#include "ui/application_picker_dialog.h"
#include "ui/editor_dialog.h"
#include "ui/move_dialog.h"
#include "ui/options_dialog.h"

#include <QApplication>
#include <QMessageBox>

namespace vnovla::ui {

namespace {

class NoApplications : public platform::Applications
{
public:
    std::vector<platform::Application> installed() override { return {}; }
};

} // namespace

void DialogWindows::showEditor(int page, int slot)
{
    EditorDialog dialog({services_.store, services_.dialogs, services_.icons, iconFolder_, this},
                        parent_);
    dialog.presenter().open(page, slot);
    dialog.exec();
}

int DialogWindows::showMove(int page, int highestPage)
{
    MoveDialog dialog(services_.store, services_.dialogs, services_.icons, parent_);
    dialog.load(page, highestPage);
    dialog.exec();
    return dialog.presenter().highestPage();
}

bool DialogWindows::showOptions(const options::OptionsRequest& request)
{
    OptionsDialog dialog(services_.store, services_.options, services_.dialogs, request,
                         {VNOVLA_VERSION_MAJOR, VNOVLA_VERSION_MINOR, VNOVLA_VERSION_PATCH},
                         parent_);
    dialog.showHotKeyProblem(hotKeyProblem_);
    dialog.exec();
    const bool saved = dialog.presenter().confirmed();
    if (saved && optionsSaved_)
        optionsSaved_();
    return saved;
}

std::optional<platform::Application> DialogWindows::pickApplication()
{
    platform::Applications* applications = services_.applications;
    NoApplications none;
    // Over the dialog that asks, the button editor, or else over the launcher.
    QWidget* over = QApplication::activeModalWidget();
    ApplicationPickerDialog dialog(applications ? *applications : none, services_.icons,
                                   over ? over : parent_);
    dialog.exec();
    return dialog.chosen();
}

void DialogWindows::showNotice(const QString& text)
{
    auto* notice = new QMessageBox(QMessageBox::Warning, QStringLiteral("VESKA NOVLA"), text,
                                   QMessageBox::Ok, parent_);
    notice->setObjectName(QStringLiteral("MsgNotice"));
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

} // namespace vnovla::ui
