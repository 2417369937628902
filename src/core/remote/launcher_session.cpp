#include "remote/launcher_session.h"

#include <utility>

namespace vnovla::remote {

StartPlan planStart(FolderLock folder, RuntimeLock runtime, bool request,
                    std::string_view runtimeLockName)
{
    if (folder == FolderLock::HeldByAnother || runtime == RuntimeLock::HeldByAnother) {
        if (!request)
            return {StartPlan::Step::EndQuietly, false, {}, {}};
        // A copy that is still starting holds the lock before it listens: the request waits.
        return {StartPlan::Step::HandRequest, false, std::chrono::milliseconds(10000), {}};
    }
    if (runtime == RuntimeLock::Held)
        return {StartPlan::Step::Run, true, {}, {}};
    // Failing to make the lock says nothing about another copy. Refusing to start would keep
    // the user from a launcher that can at least read its profile; the profile's own write
    // lock keeps two copies from losing each other's saves.
    const texts::Text shown = runtime == RuntimeLock::NoRuntimeFolder
                                  ? texts::Text(VNOVLA_TEXT("(実行時フォルダがありません)"))
                                  : texts::Text::verbatim(runtimeLockName);
    // With the folder's lock held this copy is the only one; it only may not listen.
    texts::Text warning =
        folder == FolderLock::Held
            ? texts::Text(
                  VNOVLA_TEXT("実行時フォルダのロックファイル %1 を作れないため、--raise と "
                              "--page の要求を受け付けません。"))
            : texts::Text(VNOVLA_TEXT(
                  "二重起動を防ぐロックファイル %1 を作れないため、確認せずに起動します。"));
    warning.arg(shown);
    return {StartPlan::Step::Run, false, {}, std::move(warning)};
}

HotKeyWay chooseHotKeyWay(bool x11GrabAvailable, std::string_view qtPlatformName)
{
    if (x11GrabAvailable)
        return HotKeyWay::X11Grab;
    // A native Wayland window has no key grab.
    return qtPlatformName.starts_with("wayland") ? HotKeyWay::Portal : HotKeyWay::None;
}

HotKeyProblem::Shown HotKeyProblem::grabbed(const std::string& failure)
{
    if (failure.empty()) {
        announced_.clear();
        waiting_.clear();
        return {};
    }
    Shown shown{failure, std::nullopt};
    if (std::exchange(announced_, failure) == failure)
        return shown;
    if (firstFrame_)
        shown.notice = failure;
    else
        waiting_ = failure;
    return shown;
}

std::optional<std::string> HotKeyProblem::firstFrameShown()
{
    firstFrame_ = true;
    if (waiting_.empty())
        return std::nullopt;
    return std::exchange(waiting_, std::string());
}

EndingSteps endingSteps(EndCause cause, bool benchmarkRun)
{
    const bool unload = !benchmarkRun;
    switch (cause) {
    case EndCause::Signal:
        return {true, unload, true};
    case EndCause::SessionEnd:
        // The window's unload ends the program: a launcher left running without its window
        // would hold the single-copy lock for nothing.
        return {true, unload, false};
    case EndCause::LoopEnded:
        break;
    }
    return {false, unload, false};
}

} // namespace vnovla::remote
