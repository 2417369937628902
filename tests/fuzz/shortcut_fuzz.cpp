// Fuzz target for the reading of Windows shortcuts (.lnk) through liblnk.
//
// Each input is a shortcut file as a user might copy one from Windows, damaged or hostile.
// Besides never crashing, hanging or leaking, a reading either holds a shortcut or says why
// it has none, and every text it gives stays within the size of the file it came from.

#include "platform/linux/lnk_shortcuts.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "shortcut_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // liblnk reads files by name: the input becomes a file that lives in memory only.
    const int file = memfd_create("shortcut", MFD_CLOEXEC);
    if (file < 0)
        return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t step = write(file, data + written, size - written);
        if (step <= 0)
            break;
        written += static_cast<std::size_t>(step);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    const auto reading = vnovla::platform::linux_desktop::readShortcutFile(path);
    close(file);

    check(reading.shortcut.has_value() == reading.failure.empty(), "neither shortcut nor failure");
    if (!reading.shortcut)
        return 0;
    // UTF-16 text of n bytes is at most 3n/2 bytes of UTF-8, CP932 at most 3n/2 as well.
    const std::size_t bound = size * 2 + 16;
    for (const std::string* text : {&reading.shortcut->target, &reading.shortcut->relativeTarget,
                                    &reading.shortcut->arguments, &reading.shortcut->workingFolder,
                                    &reading.shortcut->iconLocation})
        check(text->size() <= bound, "a text longer than the file can hold");
    return 0;
}
