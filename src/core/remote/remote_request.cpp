/*
 * Parses the command line and encodes and decodes the one-line requests sent to the running copy.
 * parseCommandLine turns --raise and --page into a Request, and encodeRequest writes it as "raise"
 * or "page N" plus a newline. The receiver reads until requestComplete and then passes the bytes
 * to decodeRequest, and both sides check pages with pageNumber.
 */
#include "remote/remote_request.h"

#include <charconv>

namespace vnovla::remote {

namespace {

// Pages are numbered 0..1000 at most; a longer number is no page of any profile.
std::optional<int> pageNumber(std::string_view text)
{
    int page = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
    // At most four characters, with no sign and nothing after the digits: "12" gives 12, while "",
    // "12a", "+3" and "-1" are refused.
    if (text.empty() || text.size() > 4 || error != std::errc() ||
        end != text.data() + text.size() || page < 0)
        return std::nullopt;
    return page;
}

// "ja" or "en" in any case, a region or encoding after "_", "-" or ".": what the stored
// "Lang" takes too.
bool languageName(std::string_view text)
{
    if (text.size() < 2)
        return false;
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    const std::string prefix{lower(text[0]), lower(text[1])};
    if (prefix != "ja" && prefix != "en")
        return false;
    // A third character must separate a region or encoding: "en_GB", "JA" and "ja.UTF-8" pass, but
    // "english" does not.
    return text.size() == 2 || text[2] == '_' || text[2] == '-' || text[2] == '.';
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; an empty text when the
// option ends the line. Nothing when arg is another option.
std::optional<std::string_view> optionValue(const std::vector<std::string_view>& args,
                                            std::size_t& index, std::string_view name)
{
    const std::string_view arg = args[index];
    // The separate form consumes the next argument, whatever it holds; at the end of the line it
    // gives an empty value, which both callers refuse.
    if (arg == name)
        return index + 1 < args.size() ? args[++index] : std::string_view();
    // "--pagex" matches neither form, so a longer option sharing the prefix is not taken for this
    // one.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    return std::nullopt;
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& args)
{
    CommandLine line;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string_view arg = args[index];
        if (arg == "--raise") {
            // --raise keeps a page asked earlier, while --page replaces any earlier request, so
            // the last --page wins.
            if (!line.request)
                line.request = Request{};
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (const auto page = optionValue(args, index, "--page")) {
            const auto number = pageNumber(*page);
            if (!number) {
                line.error = "vnovla: --page にはページ番号（0〜1000）を指定してください: 「" +
                             std::string(*page) + "」";
                return line;
            }
            line.request = Request{number};
        } else if (const auto language = optionValue(args, index, "--lang")) {
            if (!languageName(*language)) {
                line.error = "vnovla: --lang には ja か en を指定してください: 「" +
                             std::string(*language) + "」";
                return line;
            }
            line.language = std::string(*language);
        }
    }
    return line;
}

std::string encodeRequest(const Request& request)
{
    if (request.page)
        return "page " + std::to_string(*request.page) + "\n";
    return "raise\n";
}

bool requestComplete(std::string_view bytes)
{
    // A sender that never ends its line is still complete once past the limit, and decodeRequest
    // then refuses its bytes.
    return bytes.find('\n') != std::string_view::npos || bytes.size() > kMaximumRequestBytes;
}

std::optional<Request> decodeRequest(std::string_view bytes)
{
    const std::size_t end = bytes.find('\n');
    // Only one line ending at the last byte passes: "raise\n" is read, while "raise", "raise\nx"
    // and over-long lines are refused.
    if (end == std::string_view::npos || end > kMaximumRequestBytes || end + 1 != bytes.size())
        return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    if (line == "raise")
        return Request{};
    if (line.substr(0, 5) == "page ")
        if (const auto page = pageNumber(line.substr(5)))
            return Request{page};
    return std::nullopt;
}

} // namespace vnovla::remote
