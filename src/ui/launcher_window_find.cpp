// The launcher window's find pop-up: Ctrl+F opens it over the title area, and what it finds is
// started or shown by the launch buttons of the screen.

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

class FoundButtons : public find::FoundButtonActions
{
public:
    FoundButtons(LauncherWindow& window, pages::ButtonActions& buttons)
        : window_(window), buttons_(buttons)
    {}

    void startFound(int page, int slot) override
    {
        window_.focusPageScrollBar();
        buttons_.startButton(page, slot);
    }
    void showFound(int page, int slot) override { buttons_.showButton(page, slot); }
    void findClosed() override { window_.focusPageScrollBar(); }

private:
    LauncherWindow& window_;
    pages::ButtonActions& buttons_;
};

} // namespace

void LauncherWindow::buildFind()
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    shortcut->setObjectName(QStringLiteral("KeyFind"));
    connect(shortcut, &QShortcut::activated, this, [this] { screen_->cursor().MnuFindBt_Click(); });
}

FindPopup* LauncherWindow::findPopup()
{
    if (findPopup_)
        return findPopup_;
    findPopup_ = new FindPopup(screen_->profile(),
                               std::make_unique<FoundButtons>(*this, screen_->buttons()), this);
    findPopup_->setIcons(icons_);
    findPopup_->setGeometry(place(kFindLeft, kFindTop, kFindWidth, kFindHeight));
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
    findPopup()->presenter().open();
}

void LauncherWindow::markSlot(int slot)
{
    if (slot >= 0 && slot < pages::kSlotCount)
        launchButtons_[static_cast<std::size_t>(slot)]->setFocus(Qt::OtherFocusReason);
}

} // namespace vnovla::ui
