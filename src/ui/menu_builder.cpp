#include "ui/menu_builder.h"

#include "qt/qt_convert.h"
#include "qt/qt_text.h"

#include "ui/translation.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>

namespace vnovla::ui {

namespace {

QString itemName(const std::string& name)
{
    return qt::fromUtf8(name);
}

// The captions are the program's own Japanese texts, kept with the menu structure in core;
// they are looked up here so that a translation can replace them. The tray menu's tooltips
// come verbatim.
QString caption(const texts::Text& text)
{
    return qt::translated(text);
}

// A screen reader keeps what it heard of a menu item until it is told of a change: Qt says
// nothing itself when an action's text, check mark or enabled state changes, not even when a
// choice ticks a checkable item.
void announce(QMenu* menu, QAction* action, QAccessible::Event type,
              const QAccessible::State& changed = {})
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
    const auto index = static_cast<int>(menu->actions().indexOf(action));
    QAccessibleInterface* item =
        menuInterface != nullptr && index >= 0 ? menuInterface->child(index) : nullptr;
    if (item == nullptr)
        return;
    if (type == QAccessible::StateChanged) {
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
        return;
    }
    QAccessibleEvent event(item, type);
    QAccessible::updateAccessibility(&event);
}

void addItems(QMenu* menu, const std::vector<pages::MenuItem>& items, const MenuChoice& onChosen)
{
    for (const pages::MenuItem& item : items) {
        const QString name = itemName(item.name);
        QAction* action = nullptr;
        switch (item.kind) {
        case pages::MenuItemKind::Separator:
            action = menu->addSeparator();
            break;
        case pages::MenuItemKind::Submenu: {
            auto* submenu = new QMenu(caption(item.caption), menu);
            submenu->setObjectName(name);
            addItems(submenu, item.children, onChosen);
            action = menu->addMenu(submenu);
            break;
        }
        case pages::MenuItemKind::Item:
        case pages::MenuItemKind::Check:
            action = new QAction(caption(item.caption), menu);
            action->setCheckable(item.kind == pages::MenuItemKind::Check);
            action->setChecked(item.checked);
            // A choice ticks or clears the item before the launcher hears of it.
            QObject::connect(action, &QAction::toggled, menu, [menu, action] {
                QAccessible::State changed;
                changed.checked = true;
                announce(menu, action, QAccessible::StateChanged, changed);
            });
            QObject::connect(action, &QAction::triggered, menu,
                             [onChosen, command = item.command] { onChosen(command); });
            menu->addAction(action);
            break;
        }
        action->setObjectName(name);
        action->setEnabled(item.enabled);
    }
}

void syncItems(QMenu* menu, const std::vector<pages::MenuItem>& items)
{
    for (const pages::MenuItem& item : items) {
        const QString name = itemName(item.name);
        QAction* action = nullptr;
        for (QAction* candidate : menu->actions())
            if (candidate->objectName() == name)
                action = candidate;
        if (action == nullptr || item.kind == pages::MenuItemKind::Separator)
            continue;
        if (const QString text = caption(item.caption); action->text() != text) {
            action->setText(text);
            if (QMenu* submenu = action->menu())
                submenu->setTitle(text);
            announce(menu, action, QAccessible::NameChanged);
        }
        if (action->isEnabled() != item.enabled) {
            action->setEnabled(item.enabled);
            QAccessible::State changed;
            changed.disabled = true;
            announce(menu, action, QAccessible::StateChanged, changed);
        }
        if (item.kind == pages::MenuItemKind::Check)
            action->setChecked(item.checked);
        if (QMenu* submenu = action->menu())
            syncItems(submenu, item.children);
    }
}

} // namespace

QMenu* buildMenu(const pages::MenuModel& model, QWidget* parent, const MenuChoice& onChosen)
{
    auto* menu = new QMenu(caption(model.caption), parent);
    menu->setObjectName(itemName(model.name));
    addItems(menu, model.items, onChosen);
    return menu;
}

void syncMenu(QMenu* menu, const pages::MenuModel& model)
{
    syncItems(menu, model.items);
}

} // namespace vnovla::ui
