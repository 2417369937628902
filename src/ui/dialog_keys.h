#pragma once

class QWidget;

namespace vnovla::ui {

// Shift+F10 opens the context menu of the control that has the focus in `window`, as the Menu
// key does on every desktop.
void addContextMenuKey(QWidget* window);

// Alt with a key is an access key, never text: in the text fields of `window` one that no
// enabled control answers (the access key of a disabled button, a letter no control carries)
// is swallowed instead of being typed into the field.
void swallowUnansweredAccessKeys(QWidget* window);

} // namespace vnovla::ui
