#pragma once

namespace vnovla::find {

// The find pop-up over the launcher's title area: a search box and the list of matches under
// it. The presenter decides what the list holds; the widget asks it for the rows it shows.
class FindView
{
public:
    virtual ~FindView() = default;

    // Opens the pop-up with an empty search box and an empty list and gives the box the focus.
    virtual void openFind() = 0;
    // The list now holds count rows (FindPresenter::rowText and rowIcon), the first selected.
    virtual void showMatches(int count) = 0;
    // Hides the pop-up; the search text is dropped.
    virtual void closeFind() = 0;
};

// What the launcher does with a button found.
class FoundButtonActions
{
public:
    virtual ~FoundButtonActions() = default;

    // Starts the button's item as a click on it does (the launch wait, minimise after launch).
    virtual void startFound(int page, int slot) = 0;
    // Shows the button's page with the button marked.
    virtual void showFound(int page, int slot) = 0;
    // The pop-up closed without either: the keyboard goes back where the launcher keeps it.
    virtual void findClosed() = 0;
};

} // namespace vnovla::find
