#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla::remote {

// What a second start (or a desktop shortcut, a script) asks of the running launcher: come
// up, and with a page, show that page.
struct Request
{
    std::optional<int> page;
    bool operator==(const Request&) const = default;
};

// The launcher's command line, read the same way by both of its programs. Options it does not
// know are left to the toolkit (-platform, -style ...).
struct CommandLine
{
    std::optional<Request> request;      // nothing: neither --raise nor --page was given
    std::optional<std::string> language; // --lang: "ja" or "en", a region may follow ("en_GB")
    bool help = false;                   // --help or -h: print kUsage, status 0
    bool version = false;                // --version
    std::string error; // a message for standard error; the program prints kUsage and stops (2)
};

CommandLine parseCommandLine(const std::vector<std::string_view>& args);

// What --help prints, and what follows a mistake on the command line.
inline constexpr std::string_view kUsage =
    "使い方: vnovla [--raise] [--page N] [--lang ja|en]\n"
    "  --raise       起動中のランチャーを手前に出します（なければ起動します）。\n"
    "  --page N      ページ N（0〜1000）を表示して手前に出します（なければ起動します）。\n"
    "  --lang ja|en  この起動の間だけ、表示を日本語か英語にします。\n"
    "  --version     版と、表示に使うウィンドウシステムを表示します。\n"
    "  --help        この説明を表示します。\n"
    "終了状態: 0 完了、1 ページがない・ランチャーが応答しない、2 引数の誤り\n";

// The bytes of a request on the local socket: one line, "raise" or "page N".
std::string encodeRequest(const Request& request);

// The most bytes a request line may take; a sender of more is cut off.
inline constexpr std::size_t kMaximumRequestBytes = 64;

// Reads the bytes received so far. Nothing while no line has ended yet (see complete), or
// when the line is not a request.
std::optional<Request> decodeRequest(std::string_view bytes);
// Whether bytes hold a whole line, or more bytes than any request needs: the receiver stops
// reading then.
bool requestComplete(std::string_view bytes);

// The running launcher's one-line answers.
inline constexpr std::string_view kReplyDone = "ok\n";
inline constexpr std::string_view kReplyNoPage = "no-page\n";
inline constexpr std::string_view kReplyDialogOpen = "dialog-open\n";
inline constexpr std::string_view kReplyRefused = "refused\n";

} // namespace vnovla::remote
