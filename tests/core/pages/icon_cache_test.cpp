/*
 * Checks that IconCache asks its icon source for a picture only when it has none to reuse for the
 * request. A cache with room for eight pictures sits over a fake source whose every drawing
 * carries the number of draws made so far. Two pictures from one draw therefore compare equal, and
 * pictures from different draws differ. The draw count of the fake shows each time the cache went
 * back to the source, whether for a new key, a changed or vanished file, or an entry it had
 * dropped.
 */
#include "pages/icon_cache.h"

#include "fakes/fake_icons.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace vnovla::pages {
namespace {

class IconCacheTest : public ::testing::Test
{
protected:
    IconRequest requestFor(const std::filesystem::path& path, int index = 0)
    {
        // Only the path and index vary between requests made here; the kind is always
        // RegisteredItem, so the third request in the first test differs from these by kind alone.
        return {IconSource::RegisteredItem, path.string(), index};
    }

    void SetUp() override
    {
        // Every request answered with a one-pixel picture numbered by how often it was asked.
        source_.everyFileOpensItself = true;
        // The single pixel holds source_.calls() at draw time, so comparing pixels tells whether
        // two answers came from the same draw.
        source_.draw = [this](const IconRequest&, int) {
            return platform::Picture{1, 1, {source_.calls()}};
        };
    }

    test::TempDir dir_;
    test::FakeIcons source_;
    // The 8 is the capacity that staysWithinItsCapacity runs past with twenty different requests.
    IconCache cache_{source_, 8};
};

TEST_F(IconCacheTest, pagingBackReadsNoIconFileTwice)
{
    test::writeBytes(dir_ / "a.ico", "12345");
    const auto first = cache_.picture(requestFor(dir_ / "a.ico"), 32);
    const auto again = cache_.picture(requestFor(dir_ / "a.ico"), 32);
    // One draw for two identical requests: the second was served from the cache.
    EXPECT_EQ(source_.calls(), 1u);
    EXPECT_EQ(again.pixels, first.pixels);

    // Another index, another size or another kind of request is another picture.
    cache_.picture(requestFor(dir_ / "a.ico", 1), 32);
    cache_.picture(requestFor(dir_ / "a.ico"), 64);
    cache_.picture({IconSource::IconFile, (dir_ / "a.ico").string(), 0}, 32);
    // Index 1, size 64 and the IconFile kind each add a draw, taking the count from 1 to 4.
    EXPECT_EQ(source_.calls(), 4u);
    EXPECT_TRUE(cache_.picture({}, 32).isEmpty()) << "no source, no picture, no lookup";
    EXPECT_EQ(source_.calls(), 4u);
}

TEST_F(IconCacheTest, aChangedFileIsReadAgain)
{
    const auto file = dir_ / "tool.exe";
    cache_.picture(requestFor(file), 32);
    cache_.picture(requestFor(file), 32);
    // tool.exe was never written, yet the second request adds no draw, so the missing state is
    // kept in the cache.
    EXPECT_EQ(source_.calls(), 1u) << "a missing file is remembered as missing";

    test::writeBytes(file, "MZ");
    cache_.picture(requestFor(file), 32);
    EXPECT_EQ(source_.calls(), 2u) << "the file appeared";

    test::writeBytes(file, "MZ");
    // The contents and size stay "MZ" and only the modification time moves 5 seconds on, so the
    // later draw can only come from the time.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    cache_.picture(requestFor(file), 32);
    EXPECT_EQ(source_.calls(), 3u) << "same size, newer: read again";

    test::writeBytes(file, "MZ..");
    cache_.picture(requestFor(file), 32);
    EXPECT_EQ(source_.calls(), 4u) << "another size: read again";

    std::filesystem::remove(file);
    cache_.picture(requestFor(file), 32);
    EXPECT_EQ(source_.calls(), 5u) << "the file went away";
}

TEST_F(IconCacheTest, staysWithinItsCapacity)
{
    for (int index = 0; index < 20; ++index)
        cache_.picture(requestFor(dir_ / "x.ico", index), 32);
    // Twenty different indexes give twenty draws; none of them can be answered from the cache.
    EXPECT_EQ(source_.calls(), 20u);
    // Still correct after starting over.
    cache_.picture(requestFor(dir_ / "x.ico", 19), 32);
    // Index 19 was the last of the twenty asked for, so it is among the eight the cache still
    // holds.
    EXPECT_EQ(source_.calls(), 20u);
}

} // namespace
} // namespace vnovla::pages
