#pragma once

#include "profile/write_status.h"

#include <string>

namespace vnovla::platform {
class Dialogs;
}

namespace vnovla::pages {

// How a refusal names the value it is about. The editor's dialog belongs to one button, so its
// field is enough; a drop acts on a button of the page shown; the copy/move dialog and the
// command-line tool reach any page.
enum class RefusalNaming {
    Field,
    Button,
    PageAndButton,
};

// The message for a failed write, naming the refused value as the user knows it (the field of
// a button, a page title) instead of by its section and key. Any other failure keeps the
// message the write gave.
std::string writeRefusal(const profile::WriteStatus& status, RefusalNaming naming);

// Tells the user once why a write of the launcher window failed (its writes concern a button
// or the title of the page shown); true when it succeeded.
bool reportLauncherWrite(platform::Dialogs& dialogs, const profile::WriteStatus& status);

} // namespace vnovla::pages
