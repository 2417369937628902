#pragma once

#include "profile/write_status.h"
#include "texts/text.h"

#include <string_view>

namespace vnovla::platform {
class Dialogs;
}

namespace vnovla::texts {

// How a refusal names the value it is about. The editor's dialog belongs to one button, so its
// field is enough; a drop acts on a button of the page shown; the copy/move dialog and the
// command-line tool reach any page.
enum class RefusalNaming {
    Field,
    Button,
    PageAndButton,
};

// The text for a failed write, naming the refused value as the user knows it (the field of a
// button, a page title) instead of by its section and key. Any other failure keeps the text
// the write gave, which names the file and the cause.
Text writeFailure(const profile::WriteStatus& status, RefusalNaming naming);

// Shows a failed write once, as a critical message titled caption; true when status is ok.
// Every window that writes the profile reports through here.
bool reportWrite(platform::Dialogs& dialogs, const profile::WriteStatus& status,
                 RefusalNaming naming, std::string_view caption);

} // namespace vnovla::texts
