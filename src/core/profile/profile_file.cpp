#include "profile/profile_file.h"

#include "profile/file_size_signal.h"
#include "profile/profile_backup.h"
#include "profile/profile_document.h"
#include "profile/system_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace vnovla::profile {
namespace {

// A profile file larger than this is not a launcher's profile; reading it would only tie
// up memory. It reads as empty and is never replaced.
constexpr std::int64_t kMaxFileBytes = 256LL * 1024 * 1024;
constexpr int kMaxSymlinkDepth = 40;
texts::Text errorText(int error)
{
    return systemErrorText(error);
}

// A failure of a file of the profile (the profile or its lock file).
WriteStatus fileFailure(WriteStatus::Code code, texts::Text text, const std::filesystem::path& file,
                        int error = 0)
{
    return WriteStatus::failure(code, std::move(text), file.string(), error);
}

// A failure told by naming the profile file alone (%1).
WriteStatus aboutFile(WriteStatus::Code code, const char* source, const std::filesystem::path& path)
{
    return fileFailure(code, texts::Text(source).arg(path.string()), path);
}

constexpr std::string_view kTemporaryMark = ".vnovla-tmp.";
constexpr std::size_t kTemporaryLetters = 6;

// Whether the folder is the system's device folder, where nothing may be created. Asked of the
// folder as it really is, so a link to it counts. Only the device file system itself counts:
// /dev/shm and other file systems mounted under /dev are ordinary places for files.
bool isDeviceFolder(const std::filesystem::path& folder)
{
    char* const real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
    if (!real)
        return false;
    const std::string_view path = real;
    bool device = path == "/dev" || path.starts_with("/dev/");
    struct stat folderStat
    {
    };
    struct stat devStat
    {
    };
    if (device && ::stat(real, &folderStat) == 0 && ::stat("/dev", &devStat) == 0)
        device = folderStat.st_dev == devStat.st_dev;
    std::free(real);
    return device;
}

// A step of the replacement that the system refused.
WriteStatus cannotSave(const std::filesystem::path& path, const char* what, int error)
{
    return WriteStatus::failure(WriteStatus::Code::Io,
                                texts::Text(VNOVLA_TEXT("「%1」に保存できませんでした（%2: %3）。"))
                                    .arg(path.string())
                                    .arg(texts::Text(what))
                                    .arg(errorText(error)),
                                path.string(), error);
}

// A file that cannot be read is never replaced: what it holds would be lost.
WriteStatus notOverwritten(const std::filesystem::path& path, const texts::Text& reason)
{
    return WriteStatus::failure(
        WriteStatus::Code::Io,
        texts::Text(VNOVLA_TEXT("「%1」を読み込めないため、上書きせずに保存を中止しました（%2）。"))
            .arg(path.string())
            .arg(reason),
        path.string(), 0);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::int64_t nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

bool readAll(int fd, std::string& out, std::size_t size)
{
    out.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, out.data() + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break; // the file shrank while being read; what was read is what there is
        done += static_cast<std::size_t>(got);
    }
    out.resize(done);
    // The file may also have grown; take the rest too.
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        out.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(out.size()) > kMaxFileBytes)
            return false;
    }
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// A symlinked profile is replaced at its target, so that the link survives the write. Only
// links of the writer's own or root's are followed: in a folder others can write, a link
// another user planted in the profile's place would have the write replace any file the
// writer may write (as the kernel refuses to follow such links in sticky folders).
std::optional<std::filesystem::path> resolveLinks(std::filesystem::path path)
{
    for (int depth = 0; depth < kMaxSymlinkDepth; ++depth) {
        struct stat link
        {
        };
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        if (link.st_uid != ::geteuid() && link.st_uid != 0)
            return std::nullopt;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

WriteStatus foreignLink(const std::filesystem::path& path)
{
    return aboutFile(WriteStatus::Code::Io,
                     VNOVLA_TEXT("「%1」は他のユーザーが作ったシンボリックリンクのため、"
                                 "たどって保存することはしません。"),
                     path);
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Validates one write before anything changes. Windows would write such text as it is and
// so add lines, keys or sections that were never asked for.
WriteStatus checkWrite(std::string_view section, std::string_view key, std::string_view value)
{
    const auto hasLineBreak = [](std::string_view text) {
        return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
    };
    const auto trimmedEmpty = [](std::string_view text) {
        for (const char c : text) {
            if (!isProfileBlank(c))
                return false;
        }
        return true;
    };
    const auto firstNonBlank = [](std::string_view text) {
        for (const char c : text) {
            if (!isProfileBlank(c))
                return c;
        }
        return '\0';
    };
    using Code = WriteStatus::Code;
    if (!isValidUtf8(section) || !isValidUtf8(key) || !isValidUtf8(value))
        return WriteStatus::failure(Code::InvalidValue,
                                    VNOVLA_TEXT("文字コードが正しくない文字列は保存できません。"));
    if (trimmedEmpty(section) || hasLineBreak(section) ||
        section.find(']') != std::string_view::npos)
        return WriteStatus::failure(
            Code::InvalidName,
            texts::Text(
                VNOVLA_TEXT(
                    "セクション名「%1」は空であるか、改行または「]」を含むため保存できません。"))
                .arg(section));
    if (trimmedEmpty(key) || hasLineBreak(key) || key.find('=') != std::string_view::npos ||
        firstNonBlank(key) == '[')
        return WriteStatus::failure(
            Code::InvalidName,
            texts::Text(VNOVLA_TEXT("キー名「%1」は空であるか、改行・「=」を含むか「["
                                    "」で始まるため保存できません。"))
                .arg(key));
    if (hasLineBreak(value))
        return WriteStatus::failure(
            Code::InvalidValue,
            texts::Text(VNOVLA_TEXT("改行を含む値は保存できません（キー「%1」）。")).arg(key),
            std::string(section), std::string(key));
    return {};
}

// Names and values in the document's text encoding.
struct EncodedWrite
{
    std::string section, key, value;
};

std::optional<EncodedWrite> encodeFor(const ProfileWrite& write, TextEncoding textEncoding)
{
    if (textEncoding != TextEncoding::Cp932)
        return EncodedWrite{write.section, write.key, write.value};
    auto section = utf8ToCp932(write.section);
    auto key = utf8ToCp932(write.key);
    auto value = utf8ToCp932(write.value);
    if (!section || !key || !value)
        return std::nullopt;
    return EncodedWrite{std::move(*section), std::move(*key), std::move(*value)};
}

std::string toUtf8(std::string_view text, TextEncoding textEncoding)
{
    return textEncoding == TextEncoding::Cp932 ? cp932ToUtf8(text) : std::string(text);
}

WriteStatus unreadableCharacters(const std::filesystem::path& path)
{
    return aboutFile(
        WriteStatus::Code::Unconvertible,
        VNOVLA_TEXT("「%1」に読めない文字があるため、内容を失わないよう保存を中止しました。"),
        path);
}

WriteStatus notShiftJis(const std::filesystem::path& path)
{
    return aboutFile(WriteStatus::Code::Unconvertible,
                     VNOVLA_TEXT("「%1」には Shift_JIS として正しくない部分があり、UTF-8 "
                                 "に切り替えられないため保存できません。"),
                     path);
}

bool blanksOnly(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), isProfileBlank);
}

WriteStatus tooLong(const std::string& section, const std::string& key)
{
    return WriteStatus::failure(
        WriteStatus::Code::TooLong,
        texts::Text(
            VNOVLA_TEXT("値が長すぎるため保存できません（[%1] のキー「%2」、%3バイトまで）。"))
            .arg(section)
            .arg(key)
            .arg(kMaxValueBytes),
        section, key);
}

// The one rule every writer meets: a value is stored only when a read gives it back whole,
// counted in the bytes it takes in the file. Blanks alone clear the key and read back empty.
WriteStatus checkLength(const ProfileWrite& write, std::string_view encodedValue)
{
    if (encodedValue.size() <= kMaxValueBytes || blanksOnly(encodedValue))
        return {};
    return tooLong(write.section, write.key);
}

// Encodes every write for the document; one value CP932 cannot hold turns the document into
// UTF-8 first (changed then says so). False when that switch is impossible.
bool encodeAll(std::span<const ProfileWrite> writes, ProfileDocument& document,
               std::vector<EncodedWrite>& encoded, bool& changed)
{
    encoded.clear();
    encoded.reserve(writes.size());
    for (const ProfileWrite& w : writes) {
        auto e = encodeFor(w, document.textEncoding());
        if (e) {
            encoded.push_back(std::move(*e));
            continue;
        }
        if (!document.convertToUtf8WithBom())
            return false;
        changed = true;
        encoded.clear();
        for (const ProfileWrite& all : writes)
            encoded.push_back(EncodedWrite{all.section, all.key, all.value});
        break;
    }
    return true;
}

// The bytes a UTF-8 text that came from CP932 took there: one for ASCII and half-width
// katakana (U+FF61 to U+FF9F), two for every other character.
std::size_t cp932Length(std::string_view utf8)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t size = characterLength(utf8, i, TextEncoding::Utf8);
        const bool halfWidthKana = size == 3 && utf8.compare(i, 3, "\xEF\xBD\xA1") >= 0 &&
                                   utf8.compare(i, 3, "\xEF\xBE\x9F") <= 0;
        length += size == 1 || halfWidthKana ? 1 : 2;
        i += size;
    }
    return length;
}

// A value of a document just turned from CP932 into UTF-8 that read back whole before and
// would now be cut: its section and key, in UTF-8.
std::optional<std::pair<std::string, std::string>> valueCutInUtf8(const ProfileDocument& document)
{
    std::optional<std::pair<std::string, std::string>> found;
    document.forEachValue(
        [&](std::string_view section, std::string_view key, std::string_view value) {
            const std::string_view readable = readableValue(value);
            if (readable.size() <= kMaxValueBytes || cp932Length(readable) > kMaxValueBytes)
                return true;
            found.emplace(std::string(section), std::string(key));
            return false;
        });
    return found;
}

// The rename that replaces a file would go around the file's own protection, since it needs
// only the folder's. A file nobody may write was write-protected on purpose and stays so even
// for root, who passes every permission check (editors treat such a file as read-only too).
// The error that forbids replacing the file, or 0.
int writeProtection(const std::filesystem::path& target, const struct stat& info, bool exists)
{
    if (exists && (info.st_mode & 0222) == 0)
        return EACCES;
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return errno;
    return 0;
}

// The whole file, or false when it cannot be read.
bool readFile(const std::filesystem::path& path, std::string& bytes)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    return fd.get() >= 0 && readAll(fd.get(), bytes, 0);
}

} // namespace

std::string temporaryPatternOf(std::string_view name)
{
    std::string pattern = ".";
    pattern += name;
    pattern += kTemporaryMark;
    pattern.append(kTemporaryLetters, 'X');
    return pattern;
}

bool isTemporaryNameOf(std::string_view candidate, std::string_view name)
{
    const std::size_t prefix = 1 + name.size() + kTemporaryMark.size();
    if (candidate.size() != prefix + kTemporaryLetters || candidate.front() != '.' ||
        candidate.substr(1, name.size()) != name ||
        candidate.substr(1 + name.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    return std::all_of(
        candidate.begin() + static_cast<std::ptrdiff_t>(prefix), candidate.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
}

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

ProfileFile::~ProfileFile() = default;

void ProfileFile::refresh(Check check)
{
    // A failed write leaves its edits in the document; then only the disk can tell the truth.
    const bool documentTrusted = cacheValid_ || state_ != State::Loaded;
    if (check == Check::OncePerScope && scopeDepth_ > 0 && checkedInScope_ && documentTrusted)
        return;
    checkedInScope_ = true;
    struct stat info
    {
    };
    if (::stat(path_.c_str(), &info) != 0) {
        const int error = errno;
        if (state_ == State::Loaded)
            ++revision_;
        cacheValid_ = false;
        document_.reset();
        if (error == ENOENT || error == ENOTDIR) {
            state_ = State::Missing;
        } else {
            state_ = State::Unreadable;
            unreadableReason_ = errorText(error);
        }
        return;
    }
    const Identity now{static_cast<std::uint64_t>(info.st_dev),
                       static_cast<std::uint64_t>(info.st_ino),
                       static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim),
                       nanoseconds(info.st_ctim)};
    if (cacheValid_ && now == identity_)
        return;

    cacheValid_ = false;
    document_.reset();
    identity_ = now;
    ++revision_;
    if (!S_ISREG(info.st_mode)) {
        state_ = State::Unreadable;
        unreadableReason_ = VNOVLA_TEXT("通常のファイルではありません");
        return;
    }
    if (now.size > kMaxFileBytes) {
        state_ = State::Unreadable;
        unreadableReason_ = VNOVLA_TEXT("ファイルが大きすぎます");
        return;
    }
    FileDescriptor fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    std::string bytes;
    if (fd.get() < 0 || !readAll(fd.get(), bytes, static_cast<std::size_t>(now.size))) {
        state_ = State::Unreadable;
        unreadableReason_ = errorText(errno);
        return;
    }
    document_ = std::make_unique<ProfileDocument>(ProfileDocument::parse(std::move(bytes)));
    state_ = State::Loaded;
    cacheValid_ = true;
}

std::string ProfileFile::readRaw(std::string_view section, std::string_view key)
{
    refresh();
    if (state_ != State::Loaded)
        return {};
    const TextEncoding textEncoding = document_->textEncoding();
    const auto encodedSection = textEncoding == TextEncoding::Cp932
                                    ? utf8ToCp932(section)
                                    : std::optional<std::string>(section);
    const auto encodedKey =
        textEncoding == TextEncoding::Cp932 ? utf8ToCp932(key) : std::optional<std::string>(key);
    // A name with no form in the file's encoding cannot be in the file.
    if (!encodedSection || !encodedKey)
        return {};
    const auto found = document_->findValue(*encodedSection, *encodedKey);
    if (!found)
        return {};
    std::string_view value = *found;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, value.find('\0'));
    value = cutAtCharacter(value, kMaxValueBytes, textEncoding);
    switch (document_->encoding()) {
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return utf8ToUtf16(value, document_->encoding());
    case TextEncoding::Cp932:
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    return std::string(value);
}

std::string ProfileFile::read(std::string_view section, std::string_view key)
{
    std::string raw = readRaw(section, key);
    if (raw.empty() || state_ != State::Loaded)
        return raw;
    switch (document_->encoding()) {
    case TextEncoding::Cp932:
        return cp932ToUtf8(raw);
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        return utf16ToUtf8Lossy(raw, document_->encoding());
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        break;
    }
    return raw;
}

WriteStatus ProfileFile::write(std::string_view section, std::string_view key,
                               std::string_view value)
{
    const ProfileWrite single{std::string(section), std::string(key), std::string(value)};
    return write(std::span<const ProfileWrite>(&single, 1));
}

WriteStatus ProfileFile::lockForWrite(WriteLock& lock, const std::filesystem::path& target) const
{
    using Code = WriteStatus::Code;
    // A profile that is a device (a link to /dev/zero, say) would be read as endless bytes and
    // would have a lock file made in /dev; it is no profile, and nothing is made for it.
    struct stat info
    {
    };
    if ((::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) ||
        isDeviceFolder(path_.parent_path()))
        return aboutFile(
            Code::Io, VNOVLA_TEXT("「%1」は通常のファイルではないため、保存できません。"), path_);
    const std::filesystem::path lockFile = lockFileOf(path_);
    switch (lock.lock(lockFile, target, lockTimeout_)) {
    case WriteLock::Result::Locked:
        break;
    case WriteLock::Result::Busy:
        return aboutFile(
            Code::Busy,
            VNOVLA_TEXT("「%1」は他のプログラムが書き込みのためにロックしたまま進まない"
                        "ため、保存できませんでした。"),
            path_);
    case WriteLock::Result::NotAFile:
        return fileFailure(
            Code::Io,
            texts::Text(VNOVLA_TEXT("「%1」に保存できませんでした（ロックファイル「%2」"
                                    "が通常のファイルではありません）。"))
                .arg(path_.string())
                .arg(lockFile.string()),
            lockFile);
    case WriteLock::Result::Failed:
        if (lock.error() == EACCES || lock.error() == EPERM)
            return fileFailure(
                Code::Io,
                texts::Text(VNOVLA_TEXT("「%1」に保存できませんでした（ロックファイル「%2」を作成"
                                        "または開く権限がありません）。"))
                    .arg(path_.string())
                    .arg(lockFile.string()),
                lockFile, lock.error());
        return fileFailure(
            Code::Io,
            texts::Text(VNOVLA_TEXT("「%1」に保存できませんでした（ロックファイル「%2」"
                                    "を使えません: %3）。"))
                .arg(path_.string())
                .arg(lockFile.string())
                .arg(errorText(lock.error())),
            lockFile, lock.error());
    }
    return {};
}

WriteStatus ProfileFile::write(std::span<const ProfileWrite> writes, Backup backup)
{
    return writeBatch({}, writes, backup, nullptr);
}

WriteStatus ProfileFile::write(std::span<const ProfileCopy> copies,
                               std::span<const ProfileWrite> writes, Backup backup)
{
    return writeBatch(copies, writes, backup, nullptr);
}

WriteStatus ProfileFile::write(std::span<const ProfileWrite> writes, Backup backup,
                               ReplacedFile& replaced)
{
    return writeBatch({}, writes, backup, &replaced);
}

WriteStatus ProfileFile::writeBatch(std::span<const ProfileCopy> copies,
                                    std::span<const ProfileWrite> writes, Backup backup,
                                    ReplacedFile* replaced)
{
    for (const ProfileWrite& w : writes) {
        if (WriteStatus status = checkWrite(w.section, w.key, w.value); !status)
            return status;
    }
    for (const ProfileCopy& c : copies) {
        if (WriteStatus status = checkWrite(c.section, c.toKey, c.whenEmpty); !status)
            return status;
    }
    using Code = WriteStatus::Code;
    const std::optional<std::filesystem::path> resolved = resolveLinks(path_);
    if (!resolved)
        return foreignLink(path_);
    const std::filesystem::path& target = *resolved;
    WriteLock lock;
    if (WriteStatus locked = lockForWrite(lock, target); !locked)
        return locked;
    // Another writer may have replaced the file since it was last read: what is changed and
    // written back must be the file as it is now, under the lock.
    refresh(Check::Always);
    if (state_ == State::Unreadable)
        return notOverwritten(path_, unreadableReason_);
    if (replaced) {
        *replaced = ReplacedFile{};
        replaced->existed = state_ == State::Loaded && readFile(target, replaced->before);
    }
    if (state_ == State::Missing)
        document_ = std::make_unique<ProfileDocument>();
    if (!document_->lossless())
        return unreadableCharacters(path_);
    const TextEncoding encodingBefore = document_->encoding();

    // Encode everything first: one value CP932 cannot hold turns the whole file into UTF-8
    // before any change, so no character is ever replaced or dropped.
    bool changed = false;
    std::vector<EncodedWrite> encoded;
    if (!encodeAll(writes, *document_, encoded, changed))
        return notShiftJis(path_);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (WriteStatus status = checkLength(writes[i], encoded[i].value); !status)
            return status;
    }
    // Copies take their bytes from the file as it was, in the encoding it now has.
    std::vector<EncodedWrite> copied;
    copied.reserve(copies.size());
    for (const ProfileCopy& c : copies) {
        const auto names = encodeFor({c.section, c.fromKey, {}}, document_->textEncoding());
        const auto to = encodeFor({c.section, c.toKey, c.whenEmpty}, document_->textEncoding());
        if (!to)
            return notShiftJis(path_);
        const auto found = names ? document_->findValue(names->section, names->key) : std::nullopt;
        std::string stored(found.value_or(std::string_view()));
        const std::string_view readable = readableValue(stored);
        if (readable.size() > kMaxValueBytes || stored.find('\0') != std::string::npos)
            return tooLong(c.section, c.fromKey);
        if (readable.empty()) {
            if (WriteStatus status = checkLength({c.section, c.toKey, {}}, to->value); !status)
                return status;
            stored = storedForm(to->value);
        }
        copied.push_back(EncodedWrite{to->section, to->key, std::move(stored)});
    }
    for (const EncodedWrite& c : copied)
        changed = document_->setValue(c.section, c.key, c.value) || changed;
    for (const EncodedWrite& e : encoded)
        changed = document_->setValue(e.section, e.key, storedForm(e.value)) || changed;
    if (!changed)
        return {};
    std::string bytes = document_->serialize();
    // CP932 text can happen to form valid UTF-8 (ﾅｲ is C5 B2) and would then read back as
    // other characters; such a file is kept as UTF-8 with a byte-order mark instead.
    if (document_->encoding() == TextEncoding::Cp932 &&
        detectEncoding(bytes) != TextEncoding::Cp932) {
        if (!document_->convertToUtf8WithBom()) {
            cacheValid_ = false;
            return notShiftJis(path_);
        }
        bytes = document_->serialize();
    }
    // In UTF-8 most characters take more bytes than in CP932: a value that read back whole
    // before the switch may now pass the read limit, and would come back cut short.
    if (encodingBefore == TextEncoding::Cp932 && document_->encoding() != TextEncoding::Cp932) {
        if (const auto cut = valueCutInUtf8(*document_)) {
            cacheValid_ = false;
            return WriteStatus::failure(
                Code::WouldCut,
                texts::Text(
                    VNOVLA_TEXT("保存するとファイルが UTF-8 に切り替わり、[%1] のキー「%2」の値が"
                                "長すぎて読み返せなくなるため保存できません（%3バイトまで）。"))
                    .arg(cut->first)
                    .arg(cut->second)
                    .arg(kMaxValueBytes),
                cut->first, cut->second);
        }
    }
    std::filesystem::path* made = nullptr;
    if (replaced) {
        replaced->changed = true;
        replaced->after = bytes;
        made = &replaced->backup;
    }
    return backUpAndCommit(bytes, target, backup, made);
}

WriteStatus ProfileFile::backUpAndCommit(const std::string& bytes,
                                         const std::filesystem::path& target, Backup backup,
                                         std::filesystem::path* made)
{
    if (backup == Backup::No)
        return commit(bytes, target);
    // Beside the name given, where the user looks for them (and `vnovla-profile backups`
    // finds them), also when that name is a link to a file kept elsewhere.
    BackupResult kept = backUp(path_);
    if (!kept.status) {
        // The file stays as it was; the cached document holds the refused change.
        cacheValid_ = false;
        return std::move(kept.status);
    }
    WriteStatus status = commit(bytes, target);
    // A backup of a file that did not change would only push an older one out.
    if (!status && !kept.made.empty()) {
        std::error_code ignored;
        std::filesystem::remove(kept.made, ignored);
    }
    if (status && made)
        *made = kept.made;
    return status;
}

WriteStatus ProfileFile::replaceContents(const std::string& bytes)
{
    const std::optional<std::filesystem::path> resolved = resolveLinks(path_);
    if (!resolved)
        return foreignLink(path_);
    WriteLock lock;
    if (WriteStatus locked = lockForWrite(lock, *resolved); !locked)
        return locked;
    return backUpAndCommit(bytes, *resolved, Backup::First);
}

WriteStatus ProfileFile::commit(const std::string& bytes, const std::filesystem::path& target)
{
    // Until the new file is in place the document no longer matches the disk; any failure
    // below leaves the next read to load the file as it really is.
    cacheValid_ = false;
    const auto fail = [this](const char* what, int error) {
        return cannotSave(path_, what, error);
    };

    // The replacement keeps the permissions (and, where allowed, the owner) of the file it
    // replaces; a new file gets what the user's umask gives any new file.
    struct stat old
    {
    };
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (const int error = writeProtection(target, old, replacing); error != 0)
        return fail(VNOVLA_TEXT("書き込みが禁止されています"), error);

    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string temporary = (folder / temporaryPatternOf(target.filename().string())).string();
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return fail(VNOVLA_TEXT("一時ファイルを作成できません"), errno);
    const auto abandon = [&](const char* what) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(what, error);
    };

    // FAT and exFAT (a USB stick) keep no permissions: there changing them fails as
    // unsupported or not permitted, and the file system's own fixed ones are what counts.
    // Elsewhere the owner of a new file can always change its permissions.
    const auto cannotKeepPermissions = [](int error) {
        return error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
    };
    if (::fchmod(fd.get(), replacing ? old.st_mode & 07777 : 0666 & ~currentUmask()) != 0 &&
        !cannotKeepPermissions(errno))
        return abandon(VNOVLA_TEXT("権限を設定できません"));
    if (replacing && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
        // Only the owner's rights matter here; an ordinary user cannot give files away.
    }
    bool complete = false;
    {
        const FileSizeSignalHold hold;
        complete = writeAll(fd.get(), bytes);
    }
    if (!complete)
        return abandon(VNOVLA_TEXT("書き込めません"));
    if (::fsync(fd.get()) != 0)
        return abandon(VNOVLA_TEXT("ディスクに書き出せません"));
    struct stat written
    {
    };
    if (::fstat(fd.get(), &written) != 0)
        return abandon(VNOVLA_TEXT("書き込んだファイルを確認できません"));
    if (::close(fd.release()) != 0)
        return abandon(VNOVLA_TEXT("書き込めません"));
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(VNOVLA_TEXT("置き換えられません"));
    // The rename itself must reach the disk too, or a crash could bring the old file back.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());

    identity_ = Identity{static_cast<std::uint64_t>(written.st_dev),
                         static_cast<std::uint64_t>(written.st_ino),
                         static_cast<std::int64_t>(written.st_size), nanoseconds(written.st_mtim),
                         nanoseconds(written.st_ctim)};
    // rename() updates the change time of the inode on some file systems; take it afresh.
    struct stat now
    {
    };
    if (::stat(path_.c_str(), &now) == 0 &&
        static_cast<std::uint64_t>(now.st_ino) == identity_.inode)
        identity_.changedNs = nanoseconds(now.st_ctim);
    state_ = State::Loaded;
    cacheValid_ = true;
    ++revision_;
    return {};
}

std::vector<std::string> ProfileFile::sectionNames()
{
    refresh();
    std::vector<std::string> names;
    if (state_ != State::Loaded)
        return names;
    for (const std::string& name : document_->sectionNames())
        names.push_back(toUtf8(name, document_->textEncoding()));
    return names;
}

std::vector<std::string> ProfileFile::keyNames(std::string_view section)
{
    refresh();
    std::vector<std::string> names;
    if (state_ != State::Loaded)
        return names;
    const auto encoded = document_->textEncoding() == TextEncoding::Cp932
                             ? utf8ToCp932(section)
                             : std::optional<std::string>(section);
    if (!encoded)
        return names;
    for (const std::string& name : document_->keyNames(*encoded))
        names.push_back(toUtf8(name, document_->textEncoding()));
    return names;
}

TextEncoding ProfileFile::encoding()
{
    refresh();
    return state_ == State::Loaded ? document_->encoding() : TextEncoding::Cp932;
}

} // namespace vnovla::profile

namespace vnovla::profile {

WriteStatus ProfileFile::check(std::span<const ProfileWrite> writes)
{
    for (const ProfileWrite& w : writes) {
        if (WriteStatus status = checkWrite(w.section, w.key, w.value); !status)
            return status;
    }
    refresh(Check::Always);
    if (state_ == State::Unreadable)
        return notOverwritten(path_, unreadableReason_);
    if (state_ == State::Loaded && !document_->lossless())
        return unreadableCharacters(path_);
    const bool cp932 =
        (state_ != State::Loaded || document_->textEncoding() == TextEncoding::Cp932) &&
        std::all_of(writes.begin(), writes.end(),
                    [](const ProfileWrite& w) { return encodeFor(w, TextEncoding::Cp932); });
    for (const ProfileWrite& w : writes) {
        const auto encoded = encodeFor(w, cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8);
        if (WriteStatus status = checkLength(w, encoded->value); !status)
            return status;
    }
    const std::optional<std::filesystem::path> resolved = resolveLinks(path_);
    if (!resolved)
        return foreignLink(path_);
    const std::filesystem::path& target = *resolved;
    struct stat info
    {
    };
    const bool exists = ::stat(target.c_str(), &info) == 0;
    int error = writeProtection(target, info, exists);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    // The new file is made beside the old one before it takes its place.
    if (error == 0 && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        error = errno;
    if (error != 0)
        return cannotSave(path_, VNOVLA_TEXT("書き込みが禁止されています"), error);
    return {};
}

WriteStatus ProfileFile::putBack(const ReplacedFile& replaced)
{
    if (!replaced.changed)
        return {};
    const std::optional<std::filesystem::path> resolved = resolveLinks(path_);
    if (!resolved)
        return foreignLink(path_);
    const std::filesystem::path& target = *resolved;
    WriteLock lock;
    if (WriteStatus locked = lockForWrite(lock, target); !locked)
        return locked;
    // Only this write is taken back: what another writer put in the file since stays.
    std::string now;
    if (!readFile(target, now) || now != replaced.after)
        return aboutFile(
            WriteStatus::Code::Io,
            VNOVLA_TEXT("「%1」は他のプログラムが書き換えたため、元に戻せませんでした。"), path_);
    WriteStatus status;
    if (replaced.existed) {
        status = commit(replaced.before, target);
    } else if (::unlink(target.c_str()) != 0) {
        const int error = errno;
        status = fileFailure(WriteStatus::Code::Io,
                             texts::Text(VNOVLA_TEXT("「%1」を元に戻せませんでした（%2）。"))
                                 .arg(path_.string())
                                 .arg(errorText(error)),
                             path_, error);
    }
    cacheValid_ = false;
    if (status && !replaced.backup.empty()) {
        std::error_code ignored;
        std::filesystem::remove(replaced.backup, ignored);
    }
    return status;
}

WriteStatus writeTogether(ProfileFile& first, std::span<const ProfileWrite> firstWrites,
                          ProfileFile& second, std::span<const ProfileWrite> secondWrites,
                          Backup backup)
{
    if (WriteStatus status = first.check(firstWrites); !status)
        return status;
    if (WriteStatus status = second.check(secondWrites); !status)
        return status;
    ReplacedFile replaced;
    if (WriteStatus status = first.write(firstWrites, backup, replaced); !status)
        return status;
    WriteStatus status = second.write(secondWrites, backup);
    if (status)
        return status;
    // Without the second file's part the first would hold half a change: it gets back the
    // bytes it had. An undo the disk refuses too is told as well, or the user would believe
    // the old state back.
    if (const WriteStatus undone = first.putBack(replaced); !undone)
        return WriteStatus::failure(
            status.code(), texts::Text(VNOVLA_TEXT("%1 %2")).arg(status.text()).arg(undone.text()),
            undone.file(), undone.error());
    return status;
}

} // namespace vnovla::profile
