/*
 * Clears the desktop's list of recently used documents, the recently-used.xbel bookmark file in
 * GLib's user data folder, by writing an empty bookmark file over it.
 */
#include "platform/linux/bookmark_recent_documents.h"

#include <glib.h>

#include <memory>

namespace vnovla::platform::linux_desktop {

BookmarkRecentDocuments::BookmarkRecentDocuments()
    : path_(std::string(g_get_user_data_dir()) + "/recently-used.xbel")
{}

ActionResult BookmarkRecentDocuments::clear()
{
    // A missing list already counts as cleared; nothing is created.
    if (!g_file_test(path_.c_str(), G_FILE_TEST_EXISTS))
        return {};
    const std::unique_ptr<GBookmarkFile, decltype(&g_bookmark_file_free)> empty(
        g_bookmark_file_new(), &g_bookmark_file_free);
    GError* error = nullptr;
    // Written to a temporary file and renamed over the list: never half a list.
    if (g_bookmark_file_to_file(empty.get(), path_.c_str(), &error))
        return {};
    // On failure: false and a message naming the file and GLib's reason, empty when no GError came
    // back.
    ActionResult result{
        false,
        texts::Text(VNOVLA_TEXT("最近使ったファイルのリストを削除できませんでした。\n%1: %2"))
            .arg(path_)
            .arg(error ? error->message : "")};
    if (error)
        g_error_free(error);
    return result;
}

} // namespace vnovla::platform::linux_desktop
