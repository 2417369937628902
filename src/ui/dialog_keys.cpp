#include "ui/dialog_keys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QObject>
#include <QShortcut>
#include <QWidget>

namespace vnovla::ui {

namespace {

// Where a keyboard menu opens: at the text cursor of a field, as for the Menu key, else in the
// middle of the control.
QPoint menuPoint(QWidget* target)
{
    const QRect cursor = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return cursor.isValid() ? cursor.center() : target->rect().center();
}

// An access key reaches a field only when no enabled control took it as its shortcut first.
class AccessKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Alt is AltGr on some keyboards, which types characters.
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
               !modifiers.testFlag(Qt::MetaModifier) && !key->text().isEmpty();
    }
};

} // namespace

void addContextMenuKey(QWidget* window)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        const QPoint at = menuPoint(target);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &menu);
    });
}

void swallowUnansweredAccessKeys(QWidget* window)
{
    auto* filter = new AccessKeyFilter(window);
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        field->installEventFilter(filter);
}

} // namespace vnovla::ui
