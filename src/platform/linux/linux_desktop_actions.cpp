/*
 * Carries out the launcher's desktop actions with GLib, GIO and Qt. It finds and starts programs,
 * opens special folders and the trash through the default handler of a URI, and empties the trash
 * behind a delayed progress dialog. It asks logind over the system bus whether and how to power
 * off. Each failure comes back as an ActionResult carrying a text to show.
 */
#include "platform/linux/linux_desktop_actions.h"

#include "qt/qt_convert.h"
#include "qt/qt_text.h"

#include "platform/linux/freedesktop_trash.h"

#include <QApplication>
#include <QProcess>
#include <QProgressDialog>
#include <QString>
#include <QStringList>

#include <gio/gio.h>
#include <glib/gstdio.h>

#include <memory>
#include <string>

namespace vnovla::platform::linux_desktop {

namespace {

// logind answers at once or not at all; the launcher must not hang on a missing service.
constexpr int kBusTimeoutMs = 2000;
// Emptying that takes longer than this shows its progress.
constexpr int kProgressAfterMs = 500;
// Eight failures, for example, are reported as eight with the first five names listed.
constexpr std::size_t kFailuresShown = 5;

// Lets a GError be freed on every return path once it is wrapped in ErrorPtr.
struct ErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

using qt::fromUtf8;

// The home trash under the user's data folder as GLib resolves it.
std::string homeTrash()
{
    return std::string(g_get_user_data_dir()) + "/Trash";
}

// Trash has no special directory of its own, so it gets null here; the callers deal with Trash
// before asking.
const char* specialDirectory(SpecialFolder folder)
{
    switch (folder) {
    case SpecialFolder::Documents:
        return g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    case SpecialFolder::Desktop:
        return g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    case SpecialFolder::Trash:
        break;
    }
    return nullptr;
}

// True only when the default GVfs lists "trash" among its URI schemes.
bool trashSchemeSupported()
{
    const gchar* const* schemes = g_vfs_get_supported_uri_schemes(g_vfs_get_default());
    for (; schemes && *schemes; ++schemes) {
        if (std::string(*schemes) == "trash")
            return true;
    }
    return false;
}

// An empty ActionResult means the default handler accepted the URI; a failure carries GLib's
// message, or nothing when it gave none.
ActionResult openUri(const std::string& uri)
{
    GError* raw = nullptr;
    if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &raw))
        return {};
    ErrorPtr error(raw);
    return {false, texts::Text(VNOVLA_TEXT("フォルダを開けませんでした。\n%1: %2"))
                       .arg(uri)
                       .arg(error ? error->message : "")};
}

// Null when the path cannot be made a file URI; the GLib string is copied before it is freed.
ActionResult openPath(const std::string& path)
{
    char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri)
        return {false, texts::Text(VNOVLA_TEXT("フォルダを開けませんでした。\n%1")).arg(path)};
    const std::string text = uri;
    g_free(uri);
    return openUri(text);
}

// Null when there is no system bus; a connection returned must be unreferenced by the caller.
GDBusConnection* systemBus()
{
    return g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
}

} // namespace

// Only whether a program was found in PATH is used, so its path is freed at once.
bool LinuxDesktopActions::canRun(const std::string& program) const
{
    gchar* found = g_find_program_in_path(program.c_str());
    g_free(found);
    return found != nullptr;
}

// argv[0] is the program and the rest its arguments; success means it started, since a detached
// program is not waited on.
ActionResult LinuxDesktopActions::run(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return {false, VNOVLA_TEXT("起動するプログラムがありません。")};
    QStringList arguments;
    for (std::size_t index = 1; index < argv.size(); ++index)
        arguments.append(fromUtf8(argv[index]));
    if (QProcess::startDetached(fromUtf8(argv.front()), arguments))
        return {};
    return {false, texts::Text(VNOVLA_TEXT("%1 を起動できませんでした。")).arg(argv.front())};
}

bool LinuxDesktopActions::hasFolder(SpecialFolder folder) const
{
    // Trash counts as always there, since openFolder can fall back to creating the home trash.
    if (folder == SpecialFolder::Trash)
        return true;
    const char* path = specialDirectory(folder);
    return path && g_file_test(path, G_FILE_TEST_IS_DIR);
}

ActionResult LinuxDesktopActions::openFolder(SpecialFolder folder)
{
    if (folder != SpecialFolder::Trash) {
        const char* path = specialDirectory(folder);
        if (!path)
            return {false, VNOVLA_TEXT("フォルダが見つかりません。")};
        return openPath(path);
    }
    // The file manager shows every trash at once where the desktop offers trash:///.
    if (trashSchemeSupported())
        return openUri("trash:///");
    // Created first, owner-only, so that there is a folder to open even before anything was ever
    // trashed.
    const std::string files = homeTrash() + "/files";
    g_mkdir_with_parents(files.c_str(), 0700);
    return openPath(files);
}

ActionResult LinuxDesktopActions::emptyTrash()
{
    // No cancel button and a 0-0 range make a busy indicator, shown only if emptying takes over
    // kProgressAfterMs.
    QProgressDialog progress(qt::translated(VNOVLA_TEXT("ごみ箱を空にしています...")), QString(), 0,
                             0, parent_);
    progress.setWindowTitle(QStringLiteral("VESKA NOVLA"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressAfterMs);
    progress.setObjectName(QStringLiteral("TrashProgress"));
    const TrashReport report = emptyTrashFolders(userTrashFolders(), [&progress](int deleted) {
        progress.setLabelText(
            qt::translated(texts::Text(VNOVLA_TEXT("ごみ箱を空にしています... %1")).arg(deleted)));
        // setValue gives the dialog its chance to appear once the minimum duration has passed, and
        // processEvents keeps the windows drawn during the loop.
        progress.setValue(0);
        QApplication::processEvents();
    });
    progress.reset();
    if (report.failures.empty())
        return {};
    // The names that could not be deleted, one a line, as they are.
    std::string names;
    for (std::size_t index = 0; index < report.failures.size() && index < kFailuresShown; ++index)
        names += "\n" + report.failures[index];
    return {false, texts::Text(VNOVLA_TEXT("ごみ箱の %1 個の項目を削除できませんでした。%2"))
                       .arg(report.failures.size())
                       .arg(names)};
}

// logind answers yes, no, challenge or na; challenge still counts, since powerOff allows the
// system to ask for authorization. Any bus failure or timeout means no.
bool LinuxDesktopActions::canPowerOff() const
{
    GDBusConnection* bus = systemBus();
    if (!bus)
        return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
        "CanPowerOff", nullptr, G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs,
        nullptr, nullptr);
    g_object_unref(bus);
    if (!reply)
        return false;
    const gchar* answer = nullptr;
    // The string is borrowed from reply, so it is compared before reply is released.
    g_variant_get(reply, "(&s)", &answer);
    const bool can = answer && (std::string(answer) == "yes" || std::string(answer) == "challenge");
    g_variant_unref(reply);
    return can;
}

ActionResult LinuxDesktopActions::powerOff()
{
    GDBusConnection* bus = systemBus();
    if (!bus)
        return {false, VNOVLA_TEXT("システムのバスに接続できないため、電源を切れませんでした。")};
    GError* raw = nullptr;
    // Interactive: the system may ask for the user's password before it agrees.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
        "PowerOff", g_variant_new("(b)", TRUE), nullptr,
        G_DBUS_CALL_FLAGS_ALLOW_INTERACTIVE_AUTHORIZATION, -1, nullptr, &raw);
    g_object_unref(bus);
    if (reply) {
        g_variant_unref(reply);
        return {};
    }
    ErrorPtr error(raw);
    return {
        false,
        texts::Text(VNOVLA_TEXT("電源を切れませんでした。\n%1")).arg(error ? error->message : "")};
}

} // namespace vnovla::platform::linux_desktop
