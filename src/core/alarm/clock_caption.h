#pragma once

#include "platform/wall_clock.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vnovla::alarm {

// The weekdays' names in the clock, Sunday first: one Japanese character each. An English
// interface passes its own.
using WeekdayNames = std::array<std::string, 7>;
const WeekdayNames& japaneseWeekdays();

// The title-bar clock: "hh:mm:ss", two blanks, "yyyy/mm/dd(aaa)" with the weekday's name,
// written into out (cleared first, its capacity kept).
void clockCaption(std::string& out, const platform::LocalTime& time,
                  const WeekdayNames& weekdays = japaneseWeekdays());

// The minutes typed for an alarm: a decimal number, fractions and an exponent allowed, with
// blanks around it; full-width digits and signs as a Japanese input method types them read
// like their ASCII forms. Nothing for anything else, and for a delay too long to mean a
// time (more than kMaximumAlarmMinutes either way).
inline constexpr double kMaximumAlarmMinutes = 10'000'000; // about 19 years
std::optional<double> parseAlarmMinutes(std::string_view text);

} // namespace vnovla::alarm
