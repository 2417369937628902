// A FUSE file system that passes everything through to a source folder except hard links,
// which it refuses as FAT, exFAT and many network and FUSE file systems do.
// Usage: no_link_fs SOURCE MOUNTPOINT   (runs in the foreground until SIGTERM)

#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Descriptor of the source folder, opened once in main. Every path operation resolves relative to
// it through the *at calls.
int source = -1;

// Paths arrive as "/a/b"; below the source folder they are "a/b", and the root is ".".
const char* below(const char* path)
{
    // Example: "/" gives "." and "/a/b" gives "a/b". A leading slash would make the *at calls
    // ignore the source descriptor.
    return path[1] == '\0' ? "." : path + 1;
}

int result(int value)
{
    // FUSE expects 0 for success or a negated errno: a call that returns -1 with errno ENOENT
    // becomes -ENOENT. It is used only for calls whose success value carries no data; read and
    // write return their byte counts themselves.
    return value < 0 ? -errno : 0;
}

void* init(struct fuse_conn_info* conn, struct fuse_config* cfg)
{
    (void)conn;
    // use_ino makes FUSE pass on the source's inode numbers, which getattr and readdir report.
    cfg->use_ino = 1;
    // Every look sees the source as it is now, as a local file system would.
    cfg->entry_timeout = 0;
    cfg->attr_timeout = 0;
    cfg->negative_timeout = 0;
    return nullptr;
}

int do_getattr(const char* path, struct stat* st, struct fuse_file_info* fi)
{
    // With an open handle, the attributes come from its descriptor, which still works for a file
    // unlinked while open. Otherwise the entry itself is examined without following it, so a
    // symbolic link shows as a link.
    if (fi)
        return result(fstat(static_cast<int>(fi->fh), st));
    return result(fstatat(source, below(path), st, AT_SYMLINK_NOFOLLOW));
}

int do_access(const char* path, int mask)
{
    // AT_EACCESS checks with the effective user and group ids.
    return result(faccessat(source, below(path), mask, AT_EACCESS));
}

int do_readlink(const char* path, char* buffer, size_t size)
{
    // One byte is kept for the terminator FUSE expects; a target longer than size - 1 is cut
    // short.
    const ssize_t got = readlinkat(source, below(path), buffer, size - 1);
    if (got < 0)
        return -errno;
    buffer[got] = '\0';
    return 0;
}

int do_readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
               struct fuse_file_info* fi, enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)fi;
    (void)flags;
    // The offset is ignored and each entry is filled with offset 0, so the whole folder is listed
    // in one call; "." and ".." pass through as readdir returns them.
    const int fd = openat(source, below(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    // fdopendir takes over fd on success, so closedir below closes it; only on failure must fd be
    // closed here.
    DIR* const entries = fdopendir(fd);
    if (!entries) {
        close(fd);
        return -errno;
    }
    struct dirent* entry;
    while ((entry = readdir(entries)) != nullptr) {
        struct stat st
        {
        };
        st.st_ino = entry->d_ino;
        // d_type values are the file-type bits shifted right by twelve: DT_DIR, 4, gives 0x4000
        // (S_IFDIR), and DT_REG, 8, gives 0x8000 (S_IFREG). Only the type is filled in; the rest
        // comes from getattr.
        st.st_mode = static_cast<mode_t>(entry->d_type << 12);
        // A nonzero return means FUSE's buffer is full.
        if (fill(buffer, entry->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0)))
            break;
    }
    closedir(entries);
    return 0;
}

int do_mkdir(const char* path, mode_t mode)
{
    return result(mkdirat(source, below(path), mode));
}

int do_unlink(const char* path)
{
    return result(unlinkat(source, below(path), 0));
}

int do_rmdir(const char* path)
{
    return result(unlinkat(source, below(path), AT_REMOVEDIR));
}

int do_symlink(const char* target, const char* path)
{
    return result(symlinkat(target, source, below(path)));
}

int do_rename(const char* from, const char* to, unsigned int flags)
{
    // Flags such as RENAME_NOREPLACE or RENAME_EXCHANGE are handed to renameat2 unchanged.
    return result(renameat2(source, below(from), source, below(to), flags));
}

int do_link(const char*, const char*)
{
    // Every hard-link request fails with EPERM whatever the two paths, and nothing in the source
    // changes.
    return -EPERM;
}

int do_chmod(const char* path, mode_t mode, struct fuse_file_info* fi)
{
    if (fi)
        return result(fchmod(static_cast<int>(fi->fh), mode));
    return result(fchmodat(source, below(path), mode, 0));
}

int do_chown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* fi)
{
    if (fi)
        return result(fchown(static_cast<int>(fi->fh), uid, gid));
    // AT_SYMLINK_NOFOLLOW changes the owner of a link itself, matching what getattr reports.
    return result(fchownat(source, below(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}

int do_truncate(const char* path, off_t size, struct fuse_file_info* fi)
{
    if (fi)
        return result(ftruncate(static_cast<int>(fi->fh), size));
    // Without a handle, the file is opened for writing only to truncate it.
    const int fd = openat(source, below(path), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    // result() reads errno before close() runs, so a failing ftruncate is reported with its own
    // error.
    const int done = result(ftruncate(fd, size));
    close(fd);
    return done;
}

int do_utimens(const char* path, const struct timespec times[2], struct fuse_file_info* fi)
{
    if (fi)
        return result(futimens(static_cast<int>(fi->fh), times));
    return result(utimensat(source, below(path), times, AT_SYMLINK_NOFOLLOW));
}

int do_create(const char* path, mode_t mode, struct fuse_file_info* fi)
{
    // fi->flags carry the caller's open flags, O_CREAT among them. The descriptor kept in fi->fh
    // serves read, write, fsync and the handle forms of getattr, chmod, chown, truncate and
    // utimens until release closes it.
    const int fd = openat(source, below(path), fi->flags | O_CLOEXEC, mode);
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int do_open(const char* path, struct fuse_file_info* fi)
{
    const int fd = openat(source, below(path), fi->flags | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int do_read(const char* path, char* buffer, size_t size, off_t offset, struct fuse_file_info* fi)
{
    (void)path;
    // pread and pwrite use the given offset and never the descriptor's position, so reads and
    // writes through one handle do not move a shared position.
    const ssize_t got = pread(static_cast<int>(fi->fh), buffer, size, offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int do_write(const char* path, const char* buffer, size_t size, off_t offset,
             struct fuse_file_info* fi)
{
    (void)path;
    const ssize_t put = pwrite(static_cast<int>(fi->fh), buffer, size, offset);
    return put < 0 ? -errno : static_cast<int>(put);
}

int do_statfs(const char* path, struct statvfs* st)
{
    (void)path;
    // Space and limits are those of the source's file system, whatever path is asked about.
    return result(fstatvfs(source, st));
}

int do_release(const char* path, struct fuse_file_info* fi)
{
    (void)path;
    close(static_cast<int>(fi->fh));
    return 0;
}

int do_fsync(const char* path, int dataOnly, struct fuse_file_info* fi)
{
    (void)path;
    return result(dataOnly ? fdatasync(static_cast<int>(fi->fh)) : fsync(static_cast<int>(fi->fh)));
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong argument count or an unopenable source folder ends with status 2 before anything is
    // mounted.
    if (argc != 3) {
        fprintf(stderr, "usage: no_link_fs SOURCE MOUNTPOINT\n");
        return 2;
    }
    source = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (source < 0) {
        perror(argv[1]);
        return 2;
    }
    fuse_operations operations{};
    operations.init = init;
    operations.getattr = do_getattr;
    operations.access = do_access;
    operations.readlink = do_readlink;
    operations.readdir = do_readdir;
    operations.mkdir = do_mkdir;
    operations.unlink = do_unlink;
    operations.rmdir = do_rmdir;
    operations.symlink = do_symlink;
    operations.rename = do_rename;
    operations.link = do_link;
    operations.chmod = do_chmod;
    operations.chown = do_chown;
    operations.truncate = do_truncate;
    operations.utimens = do_utimens;
    operations.create = do_create;
    operations.open = do_open;
    operations.read = do_read;
    operations.write = do_write;
    operations.statfs = do_statfs;
    operations.release = do_release;
    operations.fsync = do_fsync;
    // Foreground, one thread: the test stops it with SIGTERM, which unmounts.
    char foreground[] = "-f";
    char singleThread[] = "-s";
    // argv[2], the mount point, is the only non-option argument left for fuse_main; the array ends
    // with nullptr after the four counted entries.
    char* fuseArgs[] = {argv[0], foreground, singleThread, argv[2], nullptr};
    return fuse_main(4, fuseArgs, &operations, nullptr);
}
