#pragma once

#include "texts/text.h"

namespace vnovla::profile {

// The cause of a failed system call, said in the interface's language for the errors a user
// meets in practice (permissions, a read-only or full disk, a missing file, a file system that
// cannot do what was asked, a busy file). The system's own text only for the rest.
texts::Text systemErrorText(int error);

} // namespace vnovla::profile
