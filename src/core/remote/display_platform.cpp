/*
 * Chooses a Qt platform to force, or nothing to leave Qt its own choice, along with a description
 * of the result, testing vnovlaPlatform, then qtPlatform, then display, then waylandDisplay.
 */
#include "remote/display_platform.h"

namespace vnovla::remote {

namespace {

// An unset value and an empty one count the same.
bool present(const std::optional<std::string>& value)
{
    return value && !value->empty();
}

} // namespace

DisplayChoice chooseDisplay(const DisplayEnvironment& environment)
{
    if (environment.vnovlaPlatform == "wayland")
        return {"wayland", "Wayland（ネイティブ。位置の復元・常に手前は使えません。ホットキーは"
                           "デスクトップのポータル経由）"};
    if (present(environment.qtPlatform))
        return {std::nullopt, "QT_QPA_PLATFORM=" + *environment.qtPlatform};
    if (present(environment.display)) {
        if (present(environment.waylandDisplay))
            return {"xcb", "X11（Wayland セッションの XWayland 経由）"};
        return {"xcb", "X11"};
    }
    if (present(environment.waylandDisplay))
        return {std::nullopt, "Wayland（XWayland がないためネイティブ）"};
    return {std::nullopt, "Qt の既定"};
}

} // namespace vnovla::remote
