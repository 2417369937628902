// The launcher window's input: keys, double-clicks, drops and the mouse on its surface, each
// forwarded to the part of the screen that answers it.
#include "launcher/launcher_screen.h"
#include "ui/launch_button.h"
#include "ui/launcher_window.h"
#include "ui/qt_convert.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

#include <optional>
#include <utility>

namespace vnovla::ui {

namespace {

// The character code the key handlers of the page cursor expect: Enter and Esc by their codes,
// other keys by the one character they type; keys that type nothing have none.
std::optional<int> characterCode(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return pages::kEnterKey;
    case Qt::Key_Escape:
        return pages::kEscapeKey;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() != 1)
        return std::nullopt;
    return static_cast<int>(text.front().unicode());
}

// A drag can be dropped on a launch button when it carries at least one URL; which of them
// count is for the launch buttons to decide.
bool carriesUrls(const QMimeData* mime)
{
    return mime && mime->hasUrls() && !mime->urls().isEmpty();
}

// The dropped files as local paths in their order; other URLs (web addresses) are no files

} // namespace

void LauncherWindow::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 && text.front().unicode() < 0x80)
        screen_->buttons().Form_KeyPress(text.front().unicode());
    // The key goes on to whoever handles it next, as it did before the launcher saw it.
    QWidget::keyPressEvent(event);
}

int LauncherWindow::slotOf(const QObject* watched) const
{
    for (std::size_t slot = 0; slot < launchButtons_.size(); ++slot) {
        if (watched == launchButtons_[slot])
            return static_cast<int>(slot);
    }
    return -1;
}

bool LauncherWindow::filterDoubleClick(QObject* watched)
{
    if (watched == pageNumber_) {
        screen_->cursor().LblNo_DblClick();
        return true;
    }
    if (watched == pageTitle_) {
        screen_->cursor().LblTitle_DblClick();
        return true;
    }
    if (watched == pageNumberEntry_) {
        screen_->cursor().TxtJanp_DblClick();
        return true;
    }
    return false;
}

bool LauncherWindow::filterPopupKey(QObject* watched, const QKeyEvent* key)
{
    const std::optional<int> code = characterCode(key);
    if (!code)
        return false;
    pages::KeyHandling handling = pages::KeyHandling::PassedOn;
    if (watched == pageNumberEntry_)
        handling = screen_->cursor().TxtJanp_KeyPress(*code);
    else if (watched == titleEditor_)
        handling = screen_->cursor().TxtTitle_KeyPress(*code);
    else if (watched == titleList_)
        handling = screen_->cursor().LstJanp_KeyPress(*code, titleList_->currentRow());
    return handling == pages::KeyHandling::Consumed;
}

bool LauncherWindow::filterDrop(QObject* watched, QEvent* event)
{
    const int slot = slotOf(watched);
    if (slot < 0)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (carriesUrls(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        screen_->buttons().Bt_OLEDragDrop(slot, convert::localPaths(drop->mimeData()));
        drop->acceptProposedAction();
        return true;
    }
    default:
        return false;
    }
}

bool LauncherWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (filterDoubleClick(watched)) {
            releaseEndsDoubleClick_ = true;
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // A new click begins; only the release of a double-click is passed over.
        releaseEndsDoubleClick_ = false;
        break;
    case QEvent::KeyPress:
        if (filterPopupKey(watched, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (filterDrop(watched, event))
            return true;
        break;
    default:
        break;
    }
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        for (std::size_t slot = 0; slot < launchButtons_.size(); ++slot) {
            LaunchButton* button = launchButtons_[slot];
            if (watched != button)
                continue;
            screen_->buttons().setCurrentSlot(static_cast<int>(slot));
            popUp(pages::MenuRoot::Button, button->mapToGlobal(button->rect().center()));
            return true;
        }
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    for (std::size_t slot = 0; slot < launchButtons_.size(); ++slot) {
        if (watched != launchButtons_[slot])
            continue;
        screen_->buttons().setCurrentSlot(static_cast<int>(slot));
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::RightButton)
            break;
        // The button menu, not the window's context menu, which the press would reach next.
        popUp(pages::MenuRoot::Button, press->globalPosition().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LauncherWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // A right click has opened its menu on the press already.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->ignore();
        return;
    }
    popUp(pages::MenuRoot::Context, mapToGlobal(rect().center()));
    event->accept();
}

// The surface (the window body, its labels and gauges, which pass their mouse events on
// here) answers the mouse in one way: the left button drags the window, the right button
// opens the context menu, a release dismisses the pop-up controls.
void LauncherWindow::mousePressEvent(QMouseEvent* event)
{
    releaseEndsDoubleClick_ = false;
    if (event->button() == Qt::LeftButton) {
        surfaceDrag_.press();
        event->accept();
        return;
    }
    if (event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    popUp(pages::MenuRoot::Context, event->globalPosition().toPoint());
    event->accept();
}

void LauncherWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!surfaceDrag_.move(*this, *event)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void LauncherWindow::mouseReleaseEvent(QMouseEvent* event)
{
    surfaceDrag_.release();
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (std::exchange(releaseEndsDoubleClick_, false)) {
        event->accept();
        return;
    }
    screen_->cursor().Form_MouseUp();
    event->accept();
}

} // namespace vnovla::ui
