// The launcher window's find pop-up: Ctrl+F opens it over the title area; the screen's
// LauncherFind answers it. The pop-up is built when it first opens.

#include "launcher/launcher_screen.h"
#include "ui/find_popup.h"
#include "ui/launch_button.h"
#include "ui/launcher_window.h"
#include "ui/twips.h"

#include <QKeySequence>
#include <QShortcut>

namespace vnovla::ui {

namespace {

// Over the page title and its "▽" button, down to the bottom of the window, in the window's
// twips: the title list's left edge, the top of the title strip.
constexpr double kFindLeft = 1760;
constexpr double kFindTop = 20;
constexpr double kFindWidth = 3750;
constexpr double kFindHeight = 1100;

} // namespace

void LauncherWindow::buildFind()
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    shortcut->setObjectName(QStringLiteral("KeyFind"));
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (launcher::LauncherFind* find = screen_->find())
            find->MnuFindBt_Click();
    });
}

FindPopup* LauncherWindow::findPopup()
{
    if (findPopup_)
        return findPopup_;
    findPopup_ = new FindPopup(this);
    findPopup_->setIcons(icons_);
    findPopup_->setGeometry(place(kFindLeft, kFindTop, kFindWidth, kFindHeight));
    if (launcher::LauncherFind* find = screen_->find())
        findPopup_->attach(find->presenter());
    return findPopup_;
}

void LauncherWindow::setIcons(platform::Icons* icons)
{
    icons_ = icons;
    if (findPopup_)
        findPopup_->setIcons(icons);
}

void LauncherWindow::openFind()
{
    findPopup()->openFind();
}

void LauncherWindow::showMatches(int count)
{
    findPopup()->showMatches(count);
}

void LauncherWindow::closeFind()
{
    // Never opened: nothing to close.
    if (findPopup_)
        findPopup_->closeFind();
}

void LauncherWindow::markSlot(int slot)
{
    if (slot >= 0 && slot < pages::kSlotCount)
        launchButtons_[static_cast<std::size_t>(slot)]->setFocus(Qt::OtherFocusReason);
}

} // namespace vnovla::ui
