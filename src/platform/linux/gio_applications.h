#pragma once

#include "platform/applications.h"

namespace vnovla::platform::linux_desktop {

// The applications of the desktop's menus, from GIO's list of desktop entries: the user's own
// entries take the place of the system's of the same name, entries that are hidden, marked
// not to be displayed or not for this desktop are left out, names are in the user's language.
class GioApplications final : public Applications
{
public:
    std::vector<Application> installed() override;
};

} // namespace vnovla::platform::linux_desktop
