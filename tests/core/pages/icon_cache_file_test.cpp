/*
 * Tests the icon cache's file: pictures drawn for a page are saved to a per-profile file and read
 * back at the next start, so a warm start draws nothing. A fake icon source counts its draws and
 * carries a stamp that stands for the desktop's default applications. Each test warms a cache
 * file, then changes the item files, the theme, the stamp or the cache file itself, and counts
 * what a second run must draw again. Also covers the encoding round trip, damaged files, a named
 * pipe in the file's place and an unwritable cache folder.
 */
#include "pages/icon_cache.h"
#include "pages/icon_cache_file.h"

#include "fakes/fake_icons.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vnovla::pages {
namespace {

namespace fs = std::filesystem;

// Draws every request as a 2 × 1 picture numbered by how often it was asked.
void drawNumbered(test::FakeIcons& icons)
{
    icons.everyFileOpensItself = true;
    icons.stamp = 1;
    // Each picture's first pixel carries the source's call count, so a redrawn picture differs
    // from one read from the file.
    icons.draw = [&icons](const IconRequest&, int) {
        return platform::Picture{2, 1, {0xFF000000u | icons.calls(), 0x80000000u}};
    };
}

IconRequest itemRequest(const fs::path& path, int index = 0)
{
    // Index 0 by default; a different index makes a separate cache entry.
    return {IconSource::RegisteredItem, path.string(), index};
}

// A first run: draws the ten items of a page through a fresh cache and saves it.
void warmUp(const fs::path& cacheFile, const std::vector<fs::path>& items,
            const std::string& theme = "Adwaita")
{
    // Uses its own source, so the fixture's source_ starts its count at zero.
    test::FakeIcons source;
    drawNumbered(source);
    IconCache cache(source);
    cache.setTheme(theme);
    cache.useCacheFile(cacheFile);
    for (const fs::path& item : items)
        cache.picture(itemRequest(item), 32);
    // An assertion in a void helper ends the helper only, not the calling test.
    ASSERT_TRUE(cache.save());
}

class IconCacheFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        drawNumbered(source_);
        // kSlotCount item files, each with distinct contents so that each has its own identity.
        for (int slot = 0; slot < kSlotCount; ++slot) {
            items_.push_back(dir_ / ("item" + std::to_string(slot) + ".desktop"));
            test::writeBytes(items_.back(), "[Desktop Entry]\nIcon=x" + std::to_string(slot));
        }
    }

    // A second run over the same cache file; returns how many pictures it had to draw.
    std::uint32_t secondRunDraws(const std::string& theme = "Adwaita")
    {
        IconCache cache(source_);
        cache.setTheme(theme);
        cache.useCacheFile(cacheFile_);
        for (const fs::path& item : items_)
            cache.picture(itemRequest(item), 32);
        cache.save();
        // Counts what source_ has drawn since its requests were last cleared, which callers do
        // between runs.
        return source_.calls();
    }

    test::TempDir dir_;
    // The same layout iconCacheFileFor gives: the cache home, then veska-novla, then the profile's
    // file.
    fs::path cacheFile_ = dir_ / "cache" / "veska-novla" / "profile.icons";
    std::vector<fs::path> items_;
    test::FakeIcons source_;
};

TEST_F(IconCacheFileTest, aWarmCacheShowsEveryIconWithoutTheIconService)
{
    warmUp(cacheFile_, items_);
    // A desktop that cannot draw icons at all: every picture must come from the file.
    source_.draw = [](const IconRequest&, int) { return platform::Picture{}; };
    IconCache cache(source_);
    cache.setTheme("Adwaita");
    cache.useCacheFile(cacheFile_);
    for (const fs::path& item : items_) {
        const platform::Picture picture = cache.picture(itemRequest(item), 32);
        EXPECT_EQ(picture.width, 2) << item;
        EXPECT_EQ(picture.pixels.size(), 2u) << item;
    }
    EXPECT_EQ(source_.calls(), 0u);
    EXPECT_FALSE(cache.hasUnsavedPictures()) << "an unchanged cache is not written again";
}

TEST_F(IconCacheFileTest, aFileChangedSinceTheLastRunIsDrawnAgainAndTheCacheUpdated)
{
    warmUp(cacheFile_, items_);
    // Three items change in three ways (contents, modification time three seconds later, removal),
    // and a second run draws exactly those three.
    test::writeBytes(items_[3], "[Desktop Entry]\nIcon=another");
    fs::last_write_time(items_[4], fs::last_write_time(items_[4]) + std::chrono::seconds(3));
    fs::remove(items_[5]);
    EXPECT_EQ(secondRunDraws(), 3u);
    source_.requests.clear();
    EXPECT_EQ(secondRunDraws(), 0u) << "the redrawn pictures were saved";
}

// The desktop now opens the documents with another program (mimeapps.list changed): their
// associated programs' pictures are drawn again, while running and at the next start, and
// only those; an item's own picture does not depend on it.
TEST_F(IconCacheFileTest, anotherDefaultApplicationDrawsOnlyTheAssociatedPicturesAgain)
{
    // One page makes twenty requests: the associated program's picture and the item's own picture
    // at index 1, for each of ten items.
    const auto drawPage = [this](IconCache& cache) {
        const std::uint32_t before = source_.calls();
        for (const fs::path& item : items_) {
            cache.picture({IconSource::AssociatedProgram, item.string(), 0}, 32);
            cache.picture(itemRequest(item, 1), 32);
        }
        return source_.calls() - before;
    };
    const auto nextStart = [&] {
        IconCache cache(source_);
        cache.setTheme("Adwaita");
        cache.useCacheFile(cacheFile_);
        const std::uint32_t drawn = drawPage(cache);
        EXPECT_TRUE(cache.save());
        return drawn;
    };
    {
        IconCache cache(source_);
        cache.setTheme("Adwaita");
        cache.useCacheFile(cacheFile_);
        EXPECT_EQ(drawPage(cache), 20u);
        EXPECT_EQ(drawPage(cache), 0u);
        // A new stamp while running redraws only the ten associated pictures.
        source_.stamp = 2;
        EXPECT_EQ(drawPage(cache), 10u) << "changed while running";
        EXPECT_EQ(drawPage(cache), 0u);
        EXPECT_TRUE(cache.save());
    }
    EXPECT_EQ(nextStart(), 0u) << "the pictures made with the new choice were kept";
    // A stamp changed between runs is noticed when the file is loaded, again for ten pictures
    // only.
    source_.stamp = 3;
    EXPECT_EQ(nextStart(), 10u) << "changed while the launcher was not running";
    EXPECT_EQ(nextStart(), 0u);
}

TEST_F(IconCacheFileTest, anotherIconThemeDrawsEverythingAgain)
{
    warmUp(cacheFile_, items_, "Adwaita");
    // The file was written under Adwaita, so under Breeze all ten are drawn again.
    EXPECT_EQ(secondRunDraws("Breeze"), 10u);
    source_.requests.clear();
    EXPECT_EQ(secondRunDraws("Breeze"), 0u);

    // A theme change while running drops what was drawn with the old one.
    IconCache cache(source_);
    cache.setTheme("Breeze");
    cache.useCacheFile(cacheFile_);
    // The theme changes after the file is loaded; the first request is drawn, so source_ counts 1.
    cache.setTheme("HighContrast");
    cache.picture(itemRequest(items_[0]), 32);
    EXPECT_EQ(source_.calls(), 1u);
}

TEST_F(IconCacheFileTest, aDamagedOrForeignCacheFileIsIgnoredAndRebuilt)
{
    warmUp(cacheFile_, items_);
    const std::string whole = test::readBytes(cacheFile_);
    ASSERT_GT(whole.size(), 100u);
    std::string flipped = whole;
    // One bit flipped in the middle of the file.
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x10);
    std::string otherVersion = whole;
    otherVersion[8] = 1; // the version before the default-applications stamp
    const struct
    {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"header only", whole.substr(0, 12)},
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
        {"one bit flipped", flipped},
        {"another version", otherVersion},
        {"trailing bytes", whole + "x"},
        {"another program's file", "\x89PNG\r\n\x1a\n" + whole.substr(8)},
    };
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        test::writeBytes(cacheFile_, bytes);
        source_.requests.clear();
        // Clearing requests first restarts the draw numbering, so the rebuilt pictures, and the
        // file, match the warm-up byte for byte.
        EXPECT_EQ(secondRunDraws(), 10u) << "no picture is taken from a damaged file";
        EXPECT_EQ(test::readBytes(cacheFile_), whole) << "rebuilt whole";
    }

    // A named pipe in its place is not opened for reading: that would wait for a writer for
    // ever. Should it be, a writer comes after a while so that the test fails, not hangs.
    fs::remove(cacheFile_);
    // A named pipe takes the cache file's place.
    ASSERT_EQ(::mkfifo(cacheFile_.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::atomic<bool> waited{false};
    std::thread writer([&] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < limit)
                continue;
            // A non-blocking open for writing succeeds only while something holds the pipe open
            // for reading, so success means the cache opened it.
            const int fd = ::open(cacheFile_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited = true;
                ::close(fd);
            }
        }
    });
    source_.requests.clear();
    // The pipe yields no pictures, so all ten are drawn.
    EXPECT_EQ(secondRunDraws(), 10u);
    done = true;
    writer.join();
    EXPECT_FALSE(waited) << "the start waited on a named pipe";
    // The pipe is replaced by an ordinary cache file with the same bytes.
    EXPECT_EQ(test::readBytes(cacheFile_), whole) << "replaced by a cache file";
}

TEST_F(IconCacheFileTest, twoProfilesKeepTheirOwnCacheFiles)
{
    const fs::path cacheHome = dir_ / "cache";
    fs::create_directories(dir_ / "one");
    fs::create_directories(dir_ / "two");
    // The cache file is derived from the cache home and the profile folder, so each profile gets
    // its own file.
    const fs::path one = iconCacheFileFor(cacheHome, dir_ / "one");
    const fs::path two = iconCacheFileFor(cacheHome, dir_ / "two");
    EXPECT_NE(one, two);
    EXPECT_EQ(one.parent_path(), cacheHome / "veska-novla");
    // The path is normalized first, so two spellings of one folder map to the same file.
    EXPECT_EQ(iconCacheFileFor(cacheHome, dir_ / "two" / ".." / "one"), one)
        << "two spellings of one folder share a file";

    // Each launcher saves only its own page; neither loses the other's pictures.
    warmUp(one, {items_[0], items_[1]});
    warmUp(two, {items_[2]});
    // Each file holds only the pictures of its own warm-up: two and one.
    for (const auto& [file, count] : {std::pair{one, 2u}, std::pair{two, 1u}}) {
        const auto contents = readIconCacheFile(file);
        ASSERT_TRUE(contents);
        EXPECT_EQ(contents->icons.size(), count);
    }
}

TEST_F(IconCacheFileTest, anUnwritableCacheFolderOnlyCostsSpeed)
{
    test::writeBytes(dir_ / "blocker", "a file where the cache folder should be");
    IconCache cache(source_);
    // The folder cannot be created because a plain file has its name.
    cache.useCacheFile(dir_ / "blocker" / "veska-novla" / "profile.icons");
    const platform::Picture first = cache.picture(itemRequest(items_[0]), 32);
    EXPECT_FALSE(cache.save());
    EXPECT_TRUE(cache.hasUnsavedPictures()) << "tried again at the next save";
    // The unsaved picture is still served from memory, so only one draw happens.
    EXPECT_EQ(cache.picture(itemRequest(items_[0]), 32).pixels, first.pixels);
    EXPECT_EQ(source_.calls(), 1u);
    std::error_code error;
    EXPECT_FALSE(fs::exists(dir_ / "blocker" / "veska-novla", error)) << "no stray temporary file";
}

TEST(IconCacheEncoding, keepsEveryFieldExactly)
{
    // Covers a theme containing '|', a non-ASCII path, a negative index, a full 64-bit value, and
    // an entry with an empty path, a zero value and an empty picture.
    IconCacheContents contents;
    contents.theme = "Adwaita|hicolor";
    contents.icons.push_back(StoredIcon{2,
                                        "/home/ユーザー/a.exe",
                                        3,
                                        48,
                                        {true, 1234, -5},
                                        0x0123456789ABCDEFULL,
                                        platform::Picture{1, 2, {0xFF102030u, 0u}}});
    contents.icons.push_back(StoredIcon{3, "", -1, 16, {false, 0, 0}, 0, platform::Picture{}});
    const auto decoded = decodeIconCache(encodeIconCache(contents));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->theme, contents.theme);
    ASSERT_EQ(decoded->icons.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const StoredIcon& want = contents.icons[i];
        const StoredIcon& got = decoded->icons[i];
        EXPECT_EQ(got.source, want.source);
        EXPECT_EQ(got.path, want.path);
        EXPECT_EQ(got.index, want.index);
        EXPECT_EQ(got.sizePixels, want.sizePixels);
        EXPECT_EQ(got.identity, want.identity);
        EXPECT_EQ(got.defaultApplications, want.defaultApplications);
        EXPECT_EQ(got.picture.width, want.picture.width);
        EXPECT_EQ(got.picture.height, want.picture.height);
        EXPECT_EQ(got.picture.pixels, want.picture.pixels);
    }
}

} // namespace
} // namespace vnovla::pages
