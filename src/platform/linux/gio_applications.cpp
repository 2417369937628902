/*
 * Lists the desktop's menu applications from GIO's registered entries, keeping only those the
 * desktop would show that have both a display name and an entry file.
 */
#include "platform/linux/gio_applications.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

namespace vnovla::platform::linux_desktop {

namespace {

// Copies a C string GIO may return as null, so a missing name, file or executable becomes an empty
// string that the caller can test.
std::string text(const char* value)
{
    return value ? std::string(value) : std::string();
}

} // namespace

std::vector<Application> GioApplications::installed()
{
    std::vector<Application> applications;
    GList* all = g_app_info_get_all();
    for (GList* item = all; item != nullptr; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        // should_show leaves out NoDisplay entries and those of other desktops; Hidden ones
        // are not in the list at all.
        if (!G_IS_DESKTOP_APP_INFO(info) || !g_app_info_should_show(info))
            continue;
        auto* entry = G_DESKTOP_APP_INFO(info);
        // Hidden and NoDisplay entries are also dropped explicitly here, on top of what
        // should_show leaves out.
        if (g_desktop_app_info_get_is_hidden(entry) || g_desktop_app_info_get_nodisplay(entry))
            continue;
        Application application{text(g_app_info_get_display_name(info)),
                                text(g_desktop_app_info_get_filename(entry)),
                                text(g_app_info_get_executable(info))};
        // The executable may be empty, but an entry without a name or file cannot be listed or
        // started.
        if (application.name.empty() || application.desktopFile.empty())
            continue;
        applications.push_back(std::move(application));
    }
    // The list holds a reference to each GAppInfo, and both are released here; the fields were
    // already copied into owned strings by text().
    g_list_free_full(all, g_object_unref);
    return applications;
}

} // namespace vnovla::platform::linux_desktop
