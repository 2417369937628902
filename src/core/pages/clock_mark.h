#pragma once

namespace vnovla::pages {

// The title-bar clock's check mark (mnuTime): the menu shows it, the exit saves it and the
// alarm's caption follows it. The launcher screen holds the one copy; the others ask it.
class ClockMark
{
public:
    bool checked() const { return checked_; }
    void set(bool checked) { checked_ = checked; }

private:
    bool checked_ = true;
};

} // namespace vnovla::pages
