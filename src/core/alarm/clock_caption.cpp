/*
 * Builds the title-bar clock text and reads the minutes typed for an alarm. clockCaption fills a
 * string the caller owns, field by field through appendPadded, so one buffer can be reused each
 * second. parseAlarmMinutes first maps full-width digits, signs and the ideographic space to ASCII
 * with toAscii. It then trims blanks, takes the sign off by hand and leaves the rest to
 * from_chars, which must consume all of it.
 */
#include "alarm/clock_caption.h"

#include "texts/text_mark.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vnovla::alarm {

namespace {

void appendPadded(std::string& out, int value, int width)
{
    // Sixteen chars hold any int's decimal form, sign included, so to_chars cannot run out of room
    // here.
    std::array<char, 16> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    // Zeros go before the sign: 7 at width 2 gives "07", while -5 at width 2 is already two chars
    // and gets none.
    for (auto length = result.ptr - digits.data(); length < width; ++length)
        out += '0';
    out.append(digits.data(), result.ptr);
}

// The ASCII character a full-width form (U+FF0B..U+FF19: "＋" to "９", and "．") stands for;
// other text unchanged. Anything not plain ASCII after that makes the entry unreadable.
bool toAscii(std::string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        // U+FF01..U+FF5E are EF BC 81..EF BD 9E; the ones a number uses all lie in EF BC xx.
        if (byte == 0xEF && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const auto last = static_cast<unsigned char>(text[i + 2]);
            if (last >= 0x8B && last <= 0x99) { // ＋ ， － ． ／ ０..９
                out += static_cast<char>(last - 0x80 + 0x20);
                i += 2;
                continue;
            }
        }
        // The ideographic space typed between words.
        if (text.substr(i, 3) == "\u3000") {
            out += ' ';
            i += 2;
            continue;
        }
        // One unknown non-ASCII byte refuses the whole entry, so no partial number is read.
        return false;
    }
    return true;
}

} // namespace

const WeekdayNames& japaneseWeekdays()
{
    static const WeekdayNames names{VNOVLA_TEXT("日"), VNOVLA_TEXT("月"), VNOVLA_TEXT("火"),
                                    VNOVLA_TEXT("水"), VNOVLA_TEXT("木"), VNOVLA_TEXT("金"),
                                    VNOVLA_TEXT("土")};
    return names;
}

void clockCaption(std::string& out, const platform::LocalTime& time, const WeekdayNames& weekdays)
{
    out.clear();
    appendPadded(out, time.hour, 2);
    out += ':';
    appendPadded(out, time.minute, 2);
    out += ':';
    appendPadded(out, time.second, 2);
    out += "  ";
    appendPadded(out, time.year, 4);
    out += '/';
    appendPadded(out, time.month, 2);
    out += '/';
    appendPadded(out, time.day, 2);
    out += '(';
    // Wraps any weekday into 0..6 before at(): -1 becomes 6 and 8 becomes 1.
    out += weekdays.at(static_cast<std::size_t>(((time.weekday % 7) + 7) % 7));
    out += ')';
}

std::optional<double> parseAlarmMinutes(std::string_view text)
{
    std::string ascii;
    if (!toAscii(text, ascii))
        return std::nullopt;
    std::string_view number = ascii;
    while (!number.empty() && (number.front() == ' ' || number.front() == '\t'))
        number.remove_prefix(1);
    while (!number.empty() && (number.back() == ' ' || number.back() == '\t'))
        number.remove_suffix(1);
    bool negative = false;
    // The sign is taken off here because the digit-or-dot check below would refuse it. For "-0.5",
    // from_chars reads 0.5 and the result is -0.5.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which are no minutes.
    if (number.empty() ||
        !((number.front() >= '0' && number.front() <= '9') || number.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // A trailing word such as "5 min" leaves ptr short of the end and is refused. The limit is
    // checked before the sign is put back, so it bounds both directions.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size() ||
        !std::isfinite(value) || value > kMaximumAlarmMinutes)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace vnovla::alarm
