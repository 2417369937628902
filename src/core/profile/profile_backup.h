#pragma once

#include "profile/write_status.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vnovla::profile {

// Copies of a profile file taken before edits that remove or overwrite registrations, kept in
// a "backup" folder beside the file as "<name>-YYYYMMDD-HHMMSS-mmm<extension>" (local time),
// so that their names sort by age. The folder is beside the name given, also where that name
// is a symbolic link to the file kept elsewhere.
inline constexpr std::size_t kBackupsKept = 20;

std::filesystem::path backupFolderOf(const std::filesystem::path& profile);

// Keeps the file as it is now. A hard link where the file system allows it: the next write
// replaces the profile by a new file, so the link alone holds the old one and costs no copy.
// Where hard links are refused (FAT, exFAT, some network and FUSE file systems) a copy,
// complete on disk under a temporary name before it gets its own. A missing file needs no
// backup. Only the newest kBackupsKept backups of the file stay. The backup folder and the
// files in it are never reached through a symbolic link: in a folder others can write, a
// planted link would send the backups, and their pruning, anywhere.
// Returns the backup made (empty when none was needed) or a failure that says why.
struct BackupResult
{
    WriteStatus status;
    std::filesystem::path made;
};
BackupResult backUp(const std::filesystem::path& profile, std::size_t keep = kBackupsKept);

// The backups of the file, oldest first: regular files only, never links.
std::vector<std::filesystem::path> listBackups(const std::filesystem::path& profile);

// The profile file a backup belongs to: the file of the backup's name in the folder above its
// "backup" folder. Empty when the path is not that of a backup in a backup folder.
std::filesystem::path originalOf(const std::filesystem::path& backup);

// A backup read for a restore: its bytes and the profile it belongs to, or why it cannot be
// used (not a backup's name, not in a backup folder, a link, not a regular file, unreadable).
struct BackupContents
{
    std::filesystem::path original;
    std::string bytes;
    std::string error; // empty when read
};
BackupContents readBackup(const std::filesystem::path& backup);

} // namespace vnovla::profile
