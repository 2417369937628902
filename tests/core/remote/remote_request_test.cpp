/*
 * Checks the remote-control parsing. parseCommandLine turns program arguments into an optional
 * Request, a language, a help flag and an error text. decodeRequest, requestComplete and
 * encodeRequest deal with the newline-ended request lines read from a socket. Both tests are
 * table-driven, and each row traces its input so that a failing expectation names the row.
 */
#include "remote/remote_request.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vnovla {
namespace {

using remote::Request;

TEST(RemoteCommandLine, oneParserForBothPrograms)
{
    struct Row
    {
        std::vector<std::string_view> args;
        std::optional<Request> request;
        // When error is true, the row checks only that line.error is non-empty, and the loop
        // ignores request, language and help.
        bool error = false;
        std::optional<std::string> language = std::nullopt;
        bool help = false;
    };
    // The rows show that "--page" accepts 3, "=12", 0 and 1000 but rejects 10000, negatives,
    // trailing letters and empty values. "--lang" rejects unknown or long codes and a following
    // option. "--language" is left to other parsers.
    const std::vector<Row> rows = {
        {{}, std::nullopt},
        // Options of the toolkit and others pass by untouched.
        {{"-platform", "xcb", "-style", "fusion"}, std::nullopt},
        {{"--raise"}, Request{}},
        {{"--page", "3"}, Request{3}},
        {{"--page=12"}, Request{12}},
        {{"--raise", "--page", "0"}, Request{0}},
        {{"--page", "2", "--raise"}, Request{2}},
        {{"--page", "1000"}, Request{1000}},
        {{"--page"}, std::nullopt, true},
        {{"--page", "-1"}, std::nullopt, true},
        {{"--page", "two"}, std::nullopt, true},
        {{"--page", "3x"}, std::nullopt, true},
        {{"--page", "10000"}, std::nullopt, true},
        {{"--page="}, std::nullopt, true},
        {{"--lang", "en"}, std::nullopt, false, "en"},
        {{"--lang=EN_gb"}, std::nullopt, false, "EN_gb"},
        {{"--lang", "en", "--lang", "ja"}, std::nullopt, false, "ja"}, // the last one wins
        {{"--raise", "--lang", "en", "--page", "3"}, Request{3}, false, "en"},
        {{"--language=en"}, std::nullopt}, // another option
        {{"--lang", "fr"}, std::nullopt, true},
        {{"--lang"}, std::nullopt, true},
        {{"--lang="}, std::nullopt, true},
        {{"--lang", "english"}, std::nullopt, true},
        {{"--lang", "--raise"}, std::nullopt, true},
        {{"--help"}, std::nullopt, false, std::nullopt, true},
        {{"--raise", "-h"}, Request{}, false, std::nullopt, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        const remote::CommandLine line = remote::parseCommandLine(row.args);
        // An empty error string is how parseCommandLine signals success, and the streamed text
        // shows the error when this fails.
        EXPECT_EQ(line.error.empty(), !row.error) << line.error;
        if (!row.error) {
            EXPECT_EQ(line.request, row.request);
            EXPECT_EQ(line.language, row.language);
            EXPECT_EQ(line.help, row.help);
        }
    }
}

TEST(RemoteRequest, linesOnTheSocket)
{
    struct Row
    {
        // complete is what requestComplete must answer. It is true once a newline arrived or the
        // buffer grew past kMaximumRequestBytes, even when decodeRequest rejects those bytes.
        std::string bytes;
        std::optional<Request> request;
        bool complete;
    };
    // decodeRequest accepts exactly one "raise" or "page N" line ended by a single "\n". A
    // carriage return, a second line, a trailing space, an embedded NUL or invalid bytes give
    // nullopt.
    const std::vector<Row> rows = {
        {"raise\n", Request{}, true},
        {"page 7\n", Request{7}, true},
        {"rai", std::nullopt, false},
        {"", std::nullopt, false},
        {"raise", std::nullopt, false},
        {"raise\r\n", std::nullopt, true},
        {"raise\nraise\n", std::nullopt, true},
        {"page\n", std::nullopt, true},
        {"page -1\n", std::nullopt, true},
        {"page 12345\n", std::nullopt, true},
        {"page 1 \n", std::nullopt, true},
        {std::string("rai\0se\n", 7), std::nullopt, true},
        {"\xff\xfe\n", std::nullopt, true},
        // A sender that never ends its line is cut off once no request could be that long.
        {std::string(remote::kMaximumRequestBytes, 'x'), std::nullopt, false},
        {std::string(remote::kMaximumRequestBytes + 1, 'x'), std::nullopt, true},
        {std::string(100000, 'x') + "\n", std::nullopt, true},
    };
    for (const Row& row : rows) {
        // Only the first 20 bytes are traced, so the 100000-byte row stays readable.
        SCOPED_TRACE(::testing::PrintToString(row.bytes.substr(0, 20)));
        EXPECT_EQ(remote::decodeRequest(row.bytes), row.request);
        EXPECT_EQ(remote::requestComplete(row.bytes), row.complete);
    }
    // Encoding and then decoding gives each Request back, from a bare raise to page 0 and page
    // 1000.
    for (const Request& request : {Request{}, Request{0}, Request{1000}})
        EXPECT_EQ(remote::decodeRequest(remote::encodeRequest(request)), request);
}

} // namespace
} // namespace vnovla
