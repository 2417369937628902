#pragma once

#include "remote/remote_request.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A second start's side of the request to the running launcher, with no Qt at all: the
// launcher's front program runs it before it loads anything of a window, so that a shortcut's
// `vnovla --raise` answers in a few milliseconds.
namespace vnovla::platform::linux_desktop {

using Deadline = std::chrono::steady_clock::time_point;

// How long a request may take from the moment it is made, connecting included: a launcher
// that does not answer by then (stopped, hung) is given up on, so that a hot-key bound to
// `vnovla --raise` never piles up waiting processes.
inline constexpr std::chrono::milliseconds kAnswerTime{2000};
// How long a launcher started for a request may take to show its window and answer.
inline constexpr std::chrono::milliseconds kStartTime{30000};

// The environment variable through which the front program hands a launcher it starts for a
// request the pipe to answer on, once its window is shown.
inline constexpr char kAnswerVariable[] = "VNOVLA_ANSWER_FD";

// The name of a profile folder's file in the runtime folder (the single-copy lock, the request
// socket): "vnovla-" and 16 hex digits of the SHA-256 of the folder's canonical path, then
// extension. One name per folder, so that two profile folders run a copy each.
std::string runtimeFileName(const std::filesystem::path& folder, std::string_view extension);

// The user's runtime folder: XDG_RUNTIME_DIR, or without it the folder the toolkit falls back
// to ($TMPDIR or /tmp, then runtime-USER), where the launcher then keeps its socket. Nothing
// for a relative XDG_RUNTIME_DIR.
std::optional<std::filesystem::path> runtimeFolderFromEnvironment();

enum class Delivery {
    Answered,      // reply holds the launcher's answer
    NobodyListens, // no socket, or one left by a launcher that ended: start one
    NoAnswer,      // a launcher is there but did not answer in time (stopped, hung)
};

struct HandOver
{
    Delivery delivery = Delivery::NobodyListens;
    std::string reply;
};

// Sends request to the launcher listening at socketPath and reads its one-line reply;
// connecting and the whole exchange end by the deadline.
HandOver sendRequest(const std::filesystem::path& socketPath, const remote::Request& request,
                     Deadline deadline);

// The exit status a second start ends with for a launcher's reply, after saying on standard
// error what went wrong, if anything.
int replyStatus(const remote::Request& request, std::string_view reply);

// Hands request to the copy listening at socketPath, asking again for as long as wait while
// nobody listens there yet (a copy that is starting holds its lock before it listens). The
// exit status once a copy answered, or once one is there and did not answer in time (said on
// standard error); nothing when nobody listened.
std::optional<int> handOverRequest(const std::filesystem::path& socketPath,
                                   const remote::Request& request, std::chrono::milliseconds wait);

// What came of starting a launcher for a request.
struct StartedLauncher
{
    std::optional<std::string> reply; // its answer, once its window was shown
    std::optional<int> status;        // without an answer: the status it ended with
};

// Starts the first of programs that can be run, with args (argv[0] first), detached from the
// caller (a session of its own, no standard input or output), and waits until it answers on
// the pipe it is handed through kAnswerVariable, ends, or the deadline passes (nothing in
// both fields then: it runs on).
StartedLauncher startForRequest(const std::vector<std::filesystem::path>& programs,
                                char* const args[], Deadline deadline);

// The launcher's side of startForRequest: the pipe from kAnswerVariable, taken out of the
// environment so that the programs the launcher starts neither see nor inherit it; -1 when
// it was not started that way.
int takeAnswerPipe();
// Answers on that pipe and closes it. The caller returns now: a standard error that is a pipe
// or socket (a script's `2>&1 | ...`) is let go too, so that the caller's reader is not kept
// waiting for as long as the launcher runs.
void answerStarter(int pipe, std::string_view reply);

} // namespace vnovla::platform::linux_desktop
