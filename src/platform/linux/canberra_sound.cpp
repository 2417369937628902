#include "platform/linux/canberra_sound.h"

#include <QApplication>

#include <canberra.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace vnovla::platform::linux_desktop {

// The four calls used, looked up in the library opened at the first sound.
struct CanberraSound::Library
{
    void* handle = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;

    template <typename Function> bool find(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        return function != nullptr;
    }
};

CanberraSound::~CanberraSound()
{
    if (context_)
        library_->destroy(context_);
    // The library stays loaded: its sound server connection may still run threads.
    delete library_;
}

ca_context* CanberraSound::context()
{
    if (tried_)
        return context_;
    tried_ = true;
    auto library = new Library;
    library->handle = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library->handle || !library->find(library->create, "ca_context_create") ||
        !library->find(library->destroy, "ca_context_destroy") ||
        !library->find(library->changeProps, "ca_context_change_props") ||
        !library->find(library->play, "ca_context_play")) {
        delete library;
        return nullptr;
    }
    library_ = library;
    if (library_->create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return nullptr;
    }
    library_->changeProps(context_, CA_PROP_APPLICATION_NAME, "VESKA NOVLA", nullptr);
    return context_;
}

void CanberraSound::beep()
{
    ca_context* sound = context();
    if (!sound || library_->play(sound, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
                                 "Alarm", nullptr) != CA_SUCCESS)
        QApplication::beep();
}

bool CanberraSound::playWave(const std::string& path)
{
    // Only a regular file: a fifo or a device given as the sound would block the player.
    struct stat info
    {
    };
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    ca_context* sound = context();
    return sound && library_->play(sound, 1, CA_PROP_MEDIA_FILENAME, path.c_str(),
                                   CA_PROP_EVENT_DESCRIPTION, "Alarm", nullptr) == CA_SUCCESS;
}

} // namespace vnovla::platform::linux_desktop
