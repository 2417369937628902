#pragma once

#include "find/matching.h"
#include "pages/page_face.h"
#include "platform/applications.h"

#include <optional>
#include <string>
#include <vector>

namespace vnovla::find {

// The application picker's list (LstApp under its filter box TxtApp): every installed
// application by name, narrowed by what the user types with the same matching as finding a
// button (its name, its entry's file name, its program).
class ApplicationList
{
public:
    // Reads the installed applications; the list shows all of them, by name.
    void load(platform::Applications& applications);

    // The filter's text: the matching applications, better matches first, by name within
    // each kind; an empty filter lists every application.
    void filter(const std::string& typed);

    int count() const { return static_cast<int>(shown_.size()); }
    std::string rowText(int row) const;
    // The row's picture: the entry's icon, as a button registered with it shows it.
    pages::IconRequest rowIcon(int row) const;
    // The application of a row; nothing for a row that is not there.
    std::optional<platform::Application> at(int row) const;

private:
    struct Entry
    {
        platform::Application application;
        std::string folded; // name, file name, program: foldedLines
    };
    std::vector<Entry> entries_;
    std::vector<std::size_t> shown_;
};

} // namespace vnovla::find
