#pragma once

#include "platform/sound.h"

struct ca_context;

namespace vnovla::platform::linux_desktop {

// Event sounds through libcanberra, which plays them on the desktop's sound server in the
// background. The beep is the sound theme's bell, or the window system's bell when the theme
// has none, or when the library is missing.
//
// The library and its decoders are opened at the first sound, not at start-up: most runs
// never sound an alarm, and every start would pay for loading them.
class CanberraSound : public Sound
{
public:
    CanberraSound() = default;
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    void beep() override;
    bool playWave(const std::string& path) override;

private:
    struct Library;

    // The context, made at the first call; null when the library or the sound server fails.
    ca_context* context();

    Library* library_ = nullptr;
    ca_context* context_ = nullptr;
    bool tried_ = false;
};

} // namespace vnovla::platform::linux_desktop
