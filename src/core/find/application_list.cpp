/*
 * Keeps the installed applications in an order fixed at load, plus a list of shown rows that index
 * into them. load() reads and sorts the entries and shows them all; filter() rebuilds the shown
 * rows from a typed query. The row accessors read through the shown rows, so a row number holds
 * only until the next load or filter.
 */
#include "find/application_list.h"

#include "pages/path_procedures.h"

#include <algorithm>
#include <array>

namespace vnovla::find {

void ApplicationList::load(platform::Applications& applications)
{
    entries_.clear();
    for (platform::Application& application : applications.installed()) {
        // An entry without a name or a file could neither be shown nor registered.
        if (application.name.empty() || application.desktopFile.empty())
            continue;
        // The folded text is built from the application's fields before the application is moved
        // into the entry.
        std::string folded =
            foldedLines({application.name, pages::GetFileName(application.desktopFile),
                         pages::GetFileName(application.executable)});
        entries_.push_back({std::move(application), std::move(folded)});
    }
    // By name as the user reads it, whatever its case or width; the file breaks ties.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folded != b.folded)
            return a.folded < b.folded;
        return a.application.desktopFile < b.application.desktopFile;
    });
    filter({});
}

void ApplicationList::filter(const std::string& typed)
{
    shown_.clear();
    const Query query(typed);
    if (query.blank()) {
        for (std::size_t index = 0; index < entries_.size(); ++index)
            shown_.push_back(index);
        return;
    }
    // One bucket per MatchKind, joined in the order of the kind's value, so entries keep their
    // load order within each kind.
    std::array<std::vector<std::size_t>, 3> byKind;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (const std::optional<MatchKind> kind = matchLines(query, entries_[index].folded))
            byKind[static_cast<std::size_t>(*kind)].push_back(index);
    }
    for (const std::vector<std::size_t>& kind : byKind)
        shown_.insert(shown_.end(), kind.begin(), kind.end());
}

std::optional<platform::Application> ApplicationList::at(int row) const
{
    // A row indexes shown_, which in turn indexes entries_; the application is returned as a copy.
    if (row < 0 || row >= count())
        return std::nullopt;
    return entries_[shown_[static_cast<std::size_t>(row)]].application;
}

std::string ApplicationList::rowText(int row) const
{
    const std::optional<platform::Application> application = at(row);
    return application ? application->name : std::string();
}

pages::IconRequest ApplicationList::rowIcon(int row) const
{
    const std::optional<platform::Application> application = at(row);
    if (!application)
        return {};
    return {pages::IconSource::RegisteredItem, application->desktopFile, 0};
}

} // namespace vnovla::find
