#pragma once

#include "texts/text.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The decisions of a launcher session outside its window: whether this copy runs, which way
// the global hot-key is taken and how its failure is said, and what each way of ending does.
// The program's main builds the parts; these say what they do.
namespace vnovla::remote {

// ---- One copy per profile folder ----

// The lock beside the profile itself, held for as long as the program runs.
enum class FolderLock {
    Held,          // this copy is the folder's only one
    HeldByAnother, // another copy runs on the folder
    Unavailable,   // the lock cannot be made there (a read-only folder): the other guard decides
};
// The lock in the runtime folder, which stands where the profile folder cannot be written.
enum class RuntimeLock {
    Held,
    HeldByAnother,
    Unavailable,     // the lock file cannot be made
    NoRuntimeFolder, // no runtime folder: no lock, and no request socket either
};

// What a start does about the copies already running.
struct StartPlan
{
    enum class Step {
        Run,         // this copy runs
        EndQuietly,  // another copy runs and nothing was asked of it: status 0, no file touched
        HandRequest, // another copy runs: the request goes to it, waiting while it starts
    };
    Step step = Step::Run;
    bool listen = false; // Run: this copy takes the requests on the socket
    // HandRequest: how long a copy that holds the lock but does not listen yet is waited for.
    std::chrono::milliseconds wait{0};
    // For standard error: a lock that could not be made (nothing when all went well).
    texts::Text warning;
};

// runtimeLock is only asked for when the folder's own lock leaves the question open.
// runtimeLockName names the runtime lock file in the warning.
StartPlan planStart(FolderLock folder, RuntimeLock runtime, bool request,
                    std::string_view runtimeLockName);

// ---- The global hot-key ----

enum class HotKeyWay {
    X11Grab, // an X11 display: a key grab
    Portal,  // a native Wayland window: the desktop binds it (KDE's service or the portal)
    None,    // neither: the launcher works on without a hot-key
};
HotKeyWay chooseHotKeyWay(bool x11GrabAvailable, std::string_view qtPlatformName);

// A combination that cannot be grabbed is said once, in a notice the start-up does not wait
// for (after the first frame, when there is a window to see it over), and in the options'
// hot-key field for as long as it fails.
class HotKeyProblem
{
public:
    struct Shown
    {
        std::string field;                 // the options' hot-key field: empty when it works
        std::optional<std::string> notice; // to show now
    };
    // After each grab (at start, and whenever the options were saved). failure: the
    // sentence that says the combination failed, empty when the grab held.
    Shown grabbed(const std::string& failure);
    // The window painted for the first time: the notice that waited for it, if any.
    std::optional<std::string> firstFrameShown();

private:
    bool firstFrame_ = false;
    std::string announced_;
    std::string waiting_;
};

// ---- Ending ----

enum class EndCause {
    Signal,     // kill, Ctrl+C in a terminal, a closed terminal
    SessionEnd, // the desktop session logs out or shuts down
    LoopEnded,  // anything else that ends the event loop
};
struct EndingSteps
{
    // Nobody may be there to answer a message box (a shutdown would wait for it): a failed
    // save is said on standard error instead.
    bool unattended = false;
    // The window unloads, which saves its state (once, however many causes arrive).
    bool unloadWindow = false;
    // The event loop ends here; otherwise the window's unload ends it.
    bool quitLoop = false;
};
// benchmarkRun: a start-up measurement, which saves nothing.
EndingSteps endingSteps(EndCause cause, bool benchmarkRun);

} // namespace vnovla::remote
