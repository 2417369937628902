#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vnovla::platform {

// An application the desktop offers in its menus: a desktop entry.
struct Application
{
    std::string name;        // as the menus show it, in the user's language
    std::string desktopFile; // the entry's file, which a button registers and starts
    std::string executable;  // the program it runs, as its entry names it; may be empty
    bool operator==(const Application&) const = default;
};

// The installed applications.
class Applications
{
public:
    virtual ~Applications() = default;

    // The applications the desktop's menus list (entries that are hidden or not to be
    // displayed left out, the user's own included), in no particular order.
    virtual std::vector<Application> installed() = 0;
};

// The application picker, a modal dialog over the window that asks: the application chosen,
// or nothing when the user cancelled.
class ApplicationPicker
{
public:
    virtual ~ApplicationPicker() = default;

    virtual std::optional<Application> pickApplication() = 0;
};

} // namespace vnovla::platform
