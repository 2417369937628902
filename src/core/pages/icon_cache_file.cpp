/*
 * Turns the button-picture cache into one byte block and back, and gives each profile folder its
 * own file for it. Writer appends little-endian integers and length-prefixed text to a growing
 * vector, and Reader takes the same pieces back, failing when too few bytes remain.
 * encodeIconCache lays out magic, version, theme, count and the entries, then ends with an FNV-1a
 * checksum of everything before it. decodeIconCache checks the magic and checksum before it parses
 * anything, and any failure at any step gives no contents at all. writeIconCacheFile writes a
 * temporary file and renames it over the old one.
 */
#include "pages/icon_cache_file.h"

#include "icons/icon_file.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vnovla::pages {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'V', 'N', 'O', 'V', 'I', 'C', 'O', 'N'};
// 2: each entry keeps the default-applications stamp it was made with.
constexpr std::uint32_t kVersion = 2;

// FNV-1a: enough to tell a damaged file from a whole one; nobody forges a cache file.
std::uint64_t checksum(std::span<const std::uint8_t> bytes)
{
    // Each byte is XORed into the low bits and then multiplied. Flipping any bit of the body
    // therefore changes the result, and decodeIconCache then refuses the file.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

class Writer
{
public:
    void bytes(std::span<const std::uint8_t> data)
    {
        out.insert(out.end(), data.begin(), data.end());
    }
    void u8(std::uint8_t value) { out.push_back(value); }
    void u32(std::uint32_t value)
    {
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void u64(std::uint64_t value)
    {
        for (int shift = 0; shift < 64; shift += 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void text(const std::string& value)
    {
        // There is no terminator. The reader trusts this 32-bit length, bounded by kMaxStoredText,
        // to find where the next field starts.
        u32(static_cast<std::uint32_t>(value.size()));
        out.insert(out.end(), value.begin(), value.end());
    }
    std::vector<std::uint8_t> out;
};

class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    bool take(std::size_t count, std::span<const std::uint8_t>& part)
    {
        // at_ never passes data_.size(), so this subtraction cannot wrap. A count larger than what
        // is left fails and leaves at_ where it was.
        if (count > data_.size() - at_)
            return false;
        part = data_.subspan(at_, count);
        at_ += count;
        return true;
    }
    bool u8(std::uint8_t& value)
    {
        std::span<const std::uint8_t> part;
        if (!take(1, part))
            return false;
        value = part[0];
        return true;
    }
    bool u32(std::uint32_t& value)
    {
        std::span<const std::uint8_t> part;
        if (!take(4, part))
            return false;
        value = 0;
        // This walks from the last byte down so that the first byte ends lowest. Bytes 04 03 02 01
        // give back 0x01020304, the inverse of Writer::u32.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | part[static_cast<std::size_t>(i)];
        return true;
    }
    bool u64(std::uint64_t& value)
    {
        std::span<const std::uint8_t> part;
        if (!take(8, part))
            return false;
        value = 0;
        for (int i = 7; i >= 0; --i)
            value = (value << 8) | part[static_cast<std::size_t>(i)];
        return true;
    }
    bool text(std::string& value)
    {
        std::uint32_t length = 0;
        std::span<const std::uint8_t> part;
        // The length is checked against kMaxStoredText before take(). A damaged length of four
        // billion is refused outright instead of being compared with the data.
        if (!u32(length) || length > kMaxStoredText || !take(length, part))
            return false;
        value.assign(part.begin(), part.end());
        return true;
    }
    bool atEnd() const { return at_ == data_.size(); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
};

bool readIcon(Reader& in, StoredIcon& icon)
{
    std::uint8_t source = 0;
    std::uint8_t exists = 0;
    std::uint32_t index = 0;
    std::uint32_t size = 0;
    std::uint64_t modified = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The fields must come in exactly the order encodeIconCache writes them. An exists byte other
    // than 0 or 1 marks the file as damaged.
    if (!in.u8(source) || !in.text(icon.path) || !in.u32(index) || !in.u32(size) ||
        !in.u8(exists) || exists > 1 || !in.u64(icon.identity.size) || !in.u64(modified) ||
        !in.u64(icon.defaultApplications) || !in.u32(width) || !in.u32(height))
        return false;
    // Each side may be at most kMaxStoredSide, and both sides are zero or neither is. A 0×16
    // picture is refused, while 0×0 means an entry with no pixels.
    if (width > kMaxStoredSide || height > kMaxStoredSide || (width == 0) != (height == 0))
        return false;
    icon.source = source;
    // These are unsigned in the file. The casts back to int restore the values the writer cast,
    // negative icon indexes included.
    icon.index = static_cast<int>(index);
    icon.sizePixels = static_cast<int>(size);
    icon.identity.exists = exists == 1;
    icon.identity.modifiedTicks = static_cast<std::int64_t>(modified);
    icon.picture.width = static_cast<int>(width);
    icon.picture.height = static_cast<int>(height);
    std::span<const std::uint8_t> pixels;
    // Four bytes per pixel: a 16×16 picture takes 1024 bytes. This can reach at most 256×256×4
    // after the check above.
    if (!in.take(std::size_t{width} * height * 4, pixels))
        return false;
    icon.picture.pixels.resize(std::size_t{width} * height);
    // An empty span is skipped, so memcpy is never handed the data pointer of an empty 0×0
    // picture.
    if (!pixels.empty())
        std::memcpy(icon.picture.pixels.data(), pixels.data(), pixels.size());
    return true;
}

} // namespace

FileIdentity FileIdentity::of(const std::string& path)
{
    FileIdentity identity;
    std::error_code error;
    const std::filesystem::path file(path);
    const auto status = std::filesystem::status(file, error);
    // When the status cannot be read or nothing is there, the identity stays all default with
    // exists false. It then differs from that of any file that later appears.
    if (error || !std::filesystem::exists(status))
        return identity;
    identity.exists = true;
    // A folder or other non-regular entry counts as existing but keeps size and ticks at zero.
    // Only its coming or going is noticed.
    if (std::filesystem::is_regular_file(status)) {
        identity.size = std::filesystem::file_size(file, error);
        identity.modifiedTicks =
            std::filesystem::last_write_time(file, error).time_since_epoch().count();
    }
    return identity;
}

std::filesystem::path iconCacheFileFor(const std::filesystem::path& cacheHome,
                                       const std::filesystem::path& profileFolder)
{
    std::error_code error;
    // Resolving links and dot segments first makes two spellings of one folder hash alike. When
    // that fails, only the lexical form is used.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(profileFolder, error);
    if (error)
        canonical = profileFolder.lexically_normal();
    const std::string name = canonical.string();
    const std::uint64_t hash =
        checksum({reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
    char hex[17];
    // Seventeen bytes hold sixteen zero-padded hex digits and the terminator. A hash of 0x1f gives
    // 000000000000001f.icons.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return cacheHome / "veska-novla" / (std::string(hex) + ".icons");
}

std::vector<std::uint8_t> encodeIconCache(const IconCacheContents& contents)
{
    Writer out;
    out.bytes(kMagic);
    out.u32(kVersion);
    out.text(contents.theme);
    out.u32(static_cast<std::uint32_t>(contents.icons.size()));
    for (const StoredIcon& icon : contents.icons) {
        out.u8(static_cast<std::uint8_t>(icon.source));
        out.text(icon.path);
        out.u32(static_cast<std::uint32_t>(icon.index));
        out.u32(static_cast<std::uint32_t>(icon.sizePixels));
        out.u8(icon.identity.exists ? 1 : 0);
        out.u64(icon.identity.size);
        out.u64(static_cast<std::uint64_t>(icon.identity.modifiedTicks));
        out.u64(icon.defaultApplications);
        out.u32(static_cast<std::uint32_t>(icon.picture.width));
        out.u32(static_cast<std::uint32_t>(icon.picture.height));
        // Pixels in this machine's byte order: the file never leaves the machine.
        const auto* pixels = reinterpret_cast<const std::uint8_t*>(icon.picture.pixels.data());
        out.bytes({pixels, icon.picture.pixels.size() * 4});
    }
    // The checksum covers magic, header and every entry. It is appended last, so decodeIconCache
    // finds it in the final eight bytes.
    out.u64(checksum(out.out));
    return std::move(out.out);
}

void appendIconCacheChecksum(std::vector<std::uint8_t>& bytes)
{
    Writer out;
    out.u64(checksum(bytes));
    bytes.insert(bytes.end(), out.out.begin(), out.out.end());
}

std::optional<IconCacheContents> decodeIconCache(std::span<const std::uint8_t> bytes)
{
    // At least the magic and a checksum must be present: fewer than sixteen bytes, or another
    // leading tag, gives nothing.
    if (bytes.size() < kMagic.size() + 8 ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return std::nullopt;
    const auto body = bytes.first(bytes.size() - 8);
    Reader trailer(bytes.last(8));
    std::uint64_t stored = 0;
    if (!trailer.u64(stored) || stored != checksum(body))
        return std::nullopt;

    // The magic has already been checked, so parsing starts after it, and the trailing checksum
    // bytes are excluded from the body.
    Reader in(body.subspan(kMagic.size()));
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    IconCacheContents contents;
    // A version other than kVersion is refused, so a file from a different kVersion reads as empty
    // and is rebuilt. The count bound is kMaxStoredIcons.
    if (!in.u32(version) || version != kVersion || !in.text(contents.theme) || !in.u32(count) ||
        count > kMaxStoredIcons)
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        StoredIcon icon;
        if (!readIcon(in, icon))
            return std::nullopt;
        contents.icons.push_back(std::move(icon));
    }
    // Bytes left over after the last entry also make the file invalid, even though they were
    // covered by the checksum.
    if (!in.atEnd())
        return std::nullopt;
    return contents;
}

std::optional<IconCacheContents> readIconCacheFile(const std::filesystem::path& file)
{
    // Only a regular file is read: a named pipe in its place would hold the start for ever.
    constexpr std::size_t kMaxCacheFileBytes = std::size_t{1} << 30;
    // Files larger than one gibibyte are not read.
    const auto bytes = icons::readIconFile(file.string(), kMaxCacheFileBytes);
    if (!bytes)
        return std::nullopt;
    return decodeIconCache(*bytes);
}

bool writeIconCacheFile(const std::filesystem::path& file, const IconCacheContents& contents)
{
    std::error_code error;
    // A failure here is not returned at once. Opening the temporary file in a missing folder then
    // fails, and that reports false.
    std::filesystem::create_directories(file.parent_path(), error);
    // Named after this process: two launchers never write the same temporary file.
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    const std::vector<std::uint8_t> bytes = encodeIconCache(contents);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        // close() flushes the bytes. Checking the stream afterwards also catches a failed write or
        // a full disk, and the partial temporary file is then removed.
        if (!out) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The rename replaces the destination in one step, so readers see either the old file or the
    // new one, never a half-written file.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace vnovla::pages
