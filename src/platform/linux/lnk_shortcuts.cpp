/*
 * Reads a Windows shortcut file into a windows_paths::Shortcut, or gives a failure text when the
 * file cannot be used. readShortcutFile rejects anything that is not a regular file or is larger
 * than kLargestShortcut, and reads the whole file into memory. declaredSizesFit then walks the
 * parts the header declares and checks each size against the bytes actually present. Only after
 * that does LnkFile let liblnk open the same path, with code page 932 for non-Unicode strings.
 * Each string is fetched through a pair of liblnk size and text getters. For the target, the local
 * path is tried first, then the network path, then the environment-variables location.
 */
#include "platform/linux/lnk_shortcuts.h"

#include <liblnk.h>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vnovla::platform::linux_desktop {

namespace {

// Shortcuts are a few kilobytes; a larger file is no shortcut worth reading through.
constexpr off_t kLargestShortcut = 1 << 20;

// Owns one liblnk handle. If initialization leaves the handle null, open returns false and the
// destructor does nothing, so a failed initialization is reported as an unreadable shortcut.
class LnkFile
{
public:
    LnkFile() { liblnk_file_initialize(&file_, nullptr); }
    ~LnkFile()
    {
        if (!file_)
            return;
        if (open_)
            liblnk_file_close(file_, nullptr);
        liblnk_file_free(&file_, nullptr);
    }
    LnkFile(const LnkFile&) = delete;
    LnkFile& operator=(const LnkFile&) = delete;

    bool open(const std::string& path)
    {
        if (!file_)
            return false;
        // The code page has to be set before opening so that liblnk converts the non-Unicode
        // strings it reads from it.
        liblnk_file_set_ascii_codepage(file_, LIBLNK_CODEPAGE_WINDOWS_932, nullptr);
        open_ = liblnk_file_open(file_, path.c_str(), LIBLNK_OPEN_READ, nullptr) == 1;
        return open_;
    }

    // One of the file's texts; empty when it has none or it cannot be read.
    template <typename SizeGetter, typename TextGetter>
    std::string text(SizeGetter sizeOf, TextGetter textOf) const
    {
        std::size_t size = 0;
        // A missing string or a zero size gives an empty result, and so does a size over
        // kLargestShortcut. This way a damaged size never turns into a huge buffer.
        if (sizeOf(file_, &size, nullptr) != 1 || size == 0 || size > kLargestShortcut)
            return {};
        std::vector<std::uint8_t> buffer(size);
        if (textOf(file_, buffer.data(), buffer.size(), nullptr) != 1)
            return {};
        // The size counts the closing zero.
        std::string result(reinterpret_cast<const char*>(buffer.data()), size);
        // Cuts the text at its first zero. For example, a size of 5 holding "abc\0\0" gives find =
        // 3, so the result is "abc".
        result.resize(result.find('\0') == std::string::npos ? size : result.find('\0'));
        return result;
    }

    int iconIndex() const
    {
        std::uint32_t index = 0;
        // A failed read gives 0, the same as a shortcut with no icon index.
        if (liblnk_file_get_icon_index(file_, &index, nullptr) != 1)
            return 0;
        // Stored as a signed 32-bit number: negative indexes name resource identifiers.
        return static_cast<int>(static_cast<std::int32_t>(index));
    }

private:
    liblnk_file_t* file_ = nullptr;
    bool open_ = false;
};

// Bytes 0x34 0x12 read at width 2 give 0x1234. The caller must make sure that at + width does not
// go past the end of bytes.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t index = 0; index < width; ++index)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + index]))
                 << (8 * index);
    return value;
}

// Whether every size the file declares for its parts fits in the file. liblnk allocates what
// a size says before it reads, so a damaged or hostile shortcut would make it ask for
// gigabytes; the contents themselves are still liblnk's to read.
bool declaredSizesFit(const std::string& bytes)
{
    // The fixed header is 0x4C bytes, and its link flags are the 32-bit word at offset 0x14.
    constexpr std::size_t kHeader = 0x4C;
    constexpr std::uint32_t kHasIdList = 0x01, kHasLinkInfo = 0x02, kIsUnicode = 0x80;
    constexpr std::uint32_t kStrings[] = {0x04, 0x08, 0x10, 0x20, 0x40};
    if (bytes.size() < kHeader)
        return false;
    const std::uint32_t flags = littleEndian(bytes, 0x14, 4);
    std::size_t at = kHeader;
    // Reads a size field at `at` without moving past it, and fails when fewer than width bytes
    // remain. Because every advance of `at` is checked first, `at` never passes bytes.size(), so
    // these subtractions cannot wrap.
    const auto take = [&](std::size_t width, std::size_t& value) {
        if (bytes.size() - at < width)
            return false;
        value = littleEndian(bytes, at, width);
        return true;
    };
    std::size_t size = 0;
    if ((flags & kHasIdList) != 0) {
        // The 2-byte ID list size does not count itself, so it must fit in what follows the field,
        // and the field is skipped too.
        if (!take(2, size) || bytes.size() - at - 2 < size)
            return false;
        at += 2 + size;
    }
    if ((flags & kHasLinkInfo) != 0) {
        // The link info size includes its own 4 bytes, so a size below 4 is damaged, and `at`
        // moves by exactly that size.
        if (!take(4, size) || size < 4 || bytes.size() - at < size)
            return false;
        at += size;
    }
    for (const std::uint32_t flag : kStrings) {
        if ((flags & flag) == 0)
            continue;
        if (!take(2, size))
            return false;
        // The count is in characters. For example, 5 Unicode characters take 10 bytes, so `at`
        // moves by 12.
        const std::size_t length = size * ((flags & kIsUnicode) != 0 ? 2 : 1);
        if (bytes.size() - at - 2 < length)
            return false;
        at += 2 + length;
    }
    // The extra data blocks, up to the terminal block (a size below four).
    while (take(4, size) && size >= 4) {
        if (bytes.size() - at < size)
            return false;
        at += size;
    }
    return true;
}

} // namespace

windows_paths::ShortcutReading readShortcutFile(const std::string& path)
{
    struct stat status
    {
    };
    // A failed stat and a non-regular file, such as a folder or a device, both give the same
    // missing-file text.
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {std::nullopt, VNOVLA_TEXT("ファイルがありません。")};
    // Checked before reading, so the whole file is never loaded into memory when it is too large.
    if (status.st_size > kLargestShortcut)
        return {std::nullopt, VNOVLA_TEXT("ショートカットとしては大きすぎます。")};
    std::ifstream stream(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)),
                            std::istreambuf_iterator<char>());
    LnkFile file;
    // Reaching end of file sets failbit along with eofbit, so only a stream that stopped before
    // its end counts as a read failure.
    if (!stream.good() && !stream.eof())
        return {std::nullopt, VNOVLA_TEXT("ファイルを読めません。")};
    // The size check comes before liblnk opens the path, because liblnk reads the file again and
    // trusts the sizes in it.
    if (!declaredSizesFit(bytes) || !file.open(path))
        return {std::nullopt,
                VNOVLA_TEXT("Windows のショートカットの形式ではないか、壊れています。")};
    windows_paths::Shortcut shortcut;
    // An empty result means that kind of target is absent or unreadable, so the next kind is
    // tried.
    shortcut.target =
        file.text(liblnk_file_get_utf8_local_path_size, liblnk_file_get_utf8_local_path);
    if (shortcut.target.empty())
        shortcut.target =
            file.text(liblnk_file_get_utf8_network_path_size, liblnk_file_get_utf8_network_path);
    if (shortcut.target.empty())
        shortcut.target = file.text(liblnk_file_get_utf8_environment_variables_location_size,
                                    liblnk_file_get_utf8_environment_variables_location);
    shortcut.relativeTarget =
        file.text(liblnk_file_get_utf8_relative_path_size, liblnk_file_get_utf8_relative_path);
    shortcut.arguments = file.text(liblnk_file_get_utf8_command_line_arguments_size,
                                   liblnk_file_get_utf8_command_line_arguments);
    shortcut.workingFolder = file.text(liblnk_file_get_utf8_working_directory_size,
                                       liblnk_file_get_utf8_working_directory);
    shortcut.iconLocation =
        file.text(liblnk_file_get_utf8_icon_location_size, liblnk_file_get_utf8_icon_location);
    shortcut.iconIndex = file.iconIndex();
    // An empty failure text goes with the shortcut on success.
    return {shortcut, {}};
}

} // namespace vnovla::platform::linux_desktop
