#include "ui/launcher_window.h"

#include "launcher/launcher_screen.h"
#include "pages/page_face.h"
#include "platform/dialogs.h"
#include "profile/write_status.h"
#include "ui/colour_values.h"
#include "ui/dialog_keys.h"
#include "ui/gauge_row.h"
#include "ui/launch_button.h"
#include "ui/launcher_alarm.h"
#include "ui/launcher_ticks.h"
#include "ui/menu_builder.h"
#include "ui/normal_position_tracker.h"
#include "ui/qt_convert.h"
#include "ui/translation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolTip>
#include <QWindow>

#include <initializer_list>

namespace vnovla::ui {

namespace {

using convert::fromUtf8;

// How long a note beside a launch button stays when nothing else takes it away.
constexpr int kHintMilliseconds = 10000;

// The page number and the title stand out in their pair of colours; so do the slot numbers.
void setLabelColours(QLabel* label, const QColor& text, const QColor& background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setAutoFillBackground(true);
    label->setPalette(palette);
}

double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

std::string caption()
{
    return pages::versionedCaption(VNOVLA_VERSION_MAJOR, VNOVLA_VERSION_MINOR,
                                   VNOVLA_VERSION_PATCH);
}

} // namespace

void LauncherWindow::closeControl(QWidget* control)
{
    control->hide();
    control->setEnabled(false);
}

void LauncherWindow::openControl(QWidget* control)
{
    control->setEnabled(true);
    control->show();
    control->raise();
}

LauncherWindow::LauncherWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      dpi_(logicalDpi()), normalPosition_(new NormalPositionTracker(this))
{
    buildLayout();
    ticks_ = new LauncherTicks(this);
    alarm_ = new LauncherAlarm(*this, *ticks_);
    // The caption until the clock, if any, takes it over.
    setWindowTitle(fromUtf8(caption()));
    addContextMenuKey(this);
}

LauncherWindow::~LauncherWindow()
{
    // The controls going with the window report nothing more to the screen.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

launcher::LauncherViews LauncherWindow::views()
{
    return {*this, gauges_, alarm_, launcherWording(caption()), this};
}

void LauncherWindow::attach(launcher::LauncherScreen& screen)
{
    screen_ = &screen;
    ticks_->attach(screen);
    if (monitors::MonitorsPresenter* monitors = screen.monitors())
        gauges_->attach(*monitors);
    if (alarm::AlarmPresenter* alarm = screen.alarm())
        alarm_->attach(*alarm);
    buildFind();
}

void LauncherWindow::buildEveryControl()
{
    pageNumberEntry();
    titleEditor();
    titleList();
    gauges_->driveList();
    if (screen_) {
        findPopup();
        for (const pages::MenuRoot root :
             {pages::MenuRoot::Context, pages::MenuRoot::Button, pages::MenuRoot::Tray})
            menu(root);
    }
}

QMenu* LauncherWindow::menu(pages::MenuRoot root)
{
    QMenu*& built = menus_.at(static_cast<std::size_t>(root));
    if (built)
        return built;
    // Built from the model as it is now; aboutToShow brings it up to date at each opening.
    built = buildMenu(screen_->menu(root), this, [this](const pages::MenuCommand& command) {
        screen_->menuItem_Click(command);
        syncMenus();
    });
    connect(built, &QMenu::aboutToShow, this, &LauncherWindow::syncMenus);
    // Whatever was chosen, the keyboard goes back to the page scroll bar.
    if (root != pages::MenuRoot::Tray)
        connect(built, &QMenu::aboutToHide, this, &LauncherWindow::focusPageScrollBar);
    return built;
}

void LauncherWindow::syncMenus()
{
    // The page items follow the pages the file holds now.
    screen_->cursor().refreshPageRange();
    for (const pages::MenuRoot root :
         {pages::MenuRoot::Context, pages::MenuRoot::Button, pages::MenuRoot::Tray}) {
        if (QMenu* built = menus_.at(static_cast<std::size_t>(root)))
            syncMenu(built, screen_->menu(root));
    }
}

void LauncherWindow::popUp(pages::MenuRoot root, const QPoint& globalPosition)
{
    // Not exec(): the menu must not hold the event loop, so that timers keep running.
    menu(root)->popup(globalPosition);
}

void LauncherWindow::load()
{
    const pages::WindowStart start = screen_->Form_Load();
    syncMenus();
    ticks_->start();
    if (start.position)
        move(start.position->x, start.position->y);
    // The font configuration is read and the window's face opened before the window is
    // mapped, not by its first paint: the window manager would show it empty meanwhile.
    QFontMetrics(font()).height();
    if (start.startMinimised)
        showMinimized();
    else
        show();
}

void LauncherWindow::showPage(const pages::PageFace& face)
{
    pageNumber_->setText(fromUtf8(face.pageNumber));
    pageTitle_->setText(fromUtf8(face.title));
    for (std::size_t slot = 0; slot < launchButtons_.size(); ++slot)
        launchButtons_[slot]->showFace(face.buttons[slot], icons_);
}

void LauncherWindow::closePopup(pages::PopupControl control)
{
    QLineEdit* editor = nullptr;
    switch (control) {
    case pages::PopupControl::TxtJanp:
        editor = pageNumberEntry_;
        break;
    case pages::PopupControl::TxtTitle:
        editor = titleEditor_;
        break;
    case pages::PopupControl::LstJanp:
        // Its rows stay until it opens again, which fills it afresh.
        if (titleList_)
            closeControl(titleList_);
        return;
    }
    // One never opened is closed already.
    if (!editor)
        return;
    closeControl(editor);
    // Dropping the unfinished entry is housekeeping, not an edit of the user's.
    const QSignalBlocker blocker(editor);
    editor->clear();
}

void LauncherWindow::focusPageScrollBar()
{
    pageScrollBar_->setFocus(Qt::OtherFocusReason);
}

void LauncherWindow::showPageRange(int highestPage, int page)
{
    // The page cursor draws the page itself; a value change here must not draw it twice.
    const QSignalBlocker blocker(pageScrollBar_);
    pageScrollBar_->setRange(0, highestPage);
    pageScrollBar_->setValue(page);
}

void LauncherWindow::setStayOnTop(pages::StayOnTop stayOnTop)
{
    const bool onTop = stayOnTop == pages::StayOnTop::On;
    // Setting the flag it has already would do nothing but disturb a window just back from the
    // tray: bring it forward instead.
    if (testAttribute(Qt::WA_WState_Created) &&
        windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        if (isVisible())
            raise();
        return;
    }
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    // QWidget::setWindowFlags would replace the native window (a new taskbar entry, a
    // flicker); the native window takes the change in place, in the window manager's state.
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

void LauncherWindow::minimise()
{
    showMinimized();
}

void LauncherWindow::showRaised()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    QWidget* focus = QApplication::activeModalWidget();
    (focus != nullptr ? focus : this)->activateWindow();
    if (focus != nullptr)
        focus->raise();
}

void LauncherWindow::close()
{
    QWidget::close();
}

void LauncherWindow::openPageNumberBox(const std::string& text)
{
    QLineEdit* entry = pageNumberEntry();
    entry->setText(fromUtf8(text));
    // Over the button row, which it overlaps.
    openControl(entry);
    entry->setFocus(Qt::OtherFocusReason);
    // Typing replaces the shown number instead of adding to it.
    entry->selectAll();
}

void LauncherWindow::openTitleList(const std::vector<std::string>& titles, int selectedRow)
{
    QListWidget* list = titleList();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(titles.size()));
    for (const std::string& title : titles)
        rows.append(fromUtf8(title));
    {
        // Filling the list and selecting the current page is no choice of the user's: with the
        // signals on, it would jump and close the list at once.
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(rows);
        list->setCurrentRow(selectedRow);
    }
    openControl(list);
    list->scrollToItem(list->currentItem());
    list->setFocus(Qt::OtherFocusReason);
}

void LauncherWindow::openTitleEditor(const std::string& text)
{
    QLineEdit* editor = titleEditor();
    editor->setText(fromUtf8(text));
    openControl(editor);
    editor->setFocus(Qt::OtherFocusReason);
}

void LauncherWindow::showTitle(const std::string& title)
{
    pageTitle_->setText(fromUtf8(title));
}

void LauncherWindow::showHint(int slot, const std::string& text)
{
    LaunchButton* button = launchButtons_.at(static_cast<std::size_t>(slot));
    QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), translated(text), button,
                       {}, kHintMilliseconds);
}

void LauncherWindow::applyColours(const options::WindowColours& colours)
{
    const auto paint = [this](QLabel* label, const options::ColourPair& pair) {
        setLabelColours(label, toQColor(pair.text, palette()),
                        toQColor(pair.background, palette()));
    };
    paint(pageNumber_, colours.pageNumber);
    paint(pageTitle_, colours.title);
    for (QLabel* number : slotNumbers_)
        paint(number, colours.slotNumbers);
    gauges_->applyColours(colours.gauges);
}

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the window ends the program: the state is saved once, however often Qt asks.
    if (unloaded_ || !screen_)
        return;
    unloaded_ = true;
    const profile::WriteStatus status = screen_->Form_Unload(normalPosition_->position());
    if (!status.ok()) {
        // The cause in the interface's language too, not only the sentence around it.
        screen_->messages().message(
            texts::Text(VNOVLA_TEXT("ウィンドウの状態を保存できませんでした。\n%1"))
                .arg(status.text()),
            std::string(pages::kApplicationTitle), platform::DialogIcon::Critical);
    }
    Q_EMIT unloaded();
}

} // namespace vnovla::ui
