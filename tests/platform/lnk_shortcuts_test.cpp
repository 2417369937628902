// Windows shortcuts read with liblnk: what Windows writes, and what a damaged copy gives.

#include "platform/linux/lnk_shortcuts.h"

#include "support/shell_link.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace vnovla::platform::linux_desktop {
namespace {

TEST(LnkShortcuts, readsTheTargetArgumentsFolderAndIconWindowsWrote)
{
    test::TempDir dir;
    test::ShellLinkFields fields;
    fields.target = "C:\\Program Files\\エディタ\\editor.exe";
    fields.workingFolder = "C:\\My Documents";
    fields.arguments = "/open \"C:\\My Documents\\予定表.txt\"";
    fields.iconLocation = "%SystemRoot%\\system32\\SHELL32.dll";
    fields.iconIndex = -3;
    test::writeBytes(dir / "メモ帳.lnk", test::shellLinkBytes(fields));

    // Each field must come back exactly as written, including the non-ASCII text, the quoted
    // argument and the negative icon index.
    const windows_paths::ShortcutReading reading = readShortcutFile((dir / "メモ帳.lnk").string());
    ASSERT_TRUE(reading.shortcut) << reading.failure.japanese();
    EXPECT_EQ(reading.shortcut->target, fields.target);
    EXPECT_EQ(reading.shortcut->workingFolder, fields.workingFolder);
    EXPECT_EQ(reading.shortcut->arguments, fields.arguments);
    EXPECT_EQ(reading.shortcut->iconLocation, fields.iconLocation);
    EXPECT_EQ(reading.shortcut->iconIndex, -3);
}

// Every cut of a good shortcut, flipped bytes, and files that are no shortcut at all: each
// reading either holds a shortcut or says why not, and none crashes.
TEST(LnkShortcuts, aTruncatedDamagedOrForeignFileSaysItCannotBeRead)
{
    test::TempDir dir;
    test::ShellLinkFields fields;
    fields.target = "C:\\a\\b.exe";
    fields.arguments = "x";
    const std::string good = test::shellLinkBytes(fields);
    const std::string file = (dir / "x.lnk").string();
    // Every reading must hold exactly one of a shortcut or a failure message. The check runs on
    // each call, damaged or not.
    const auto read = [&](const std::string& bytes) {
        test::writeBytes(file, bytes);
        windows_paths::ShortcutReading reading = readShortcutFile(file);
        EXPECT_EQ(reading.shortcut.has_value(), reading.failure.empty());
        return reading;
    };
    // Any cut shorter than 0x4C bytes must fail. Longer cuts and flipped bytes may read or fail,
    // and only have to keep the rule above.
    for (std::size_t size = 0; size < 0x4C; ++size)
        EXPECT_FALSE(read(good.substr(0, size)).shortcut) << size;
    for (std::size_t size = 0x4C; size < good.size(); ++size)
        read(good.substr(0, size));
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string damaged = good;
        // XOR with 0xFF flips every bit of one byte at a time, across the whole file.
        damaged[at] = static_cast<char>(damaged[at] ^ 0xFF);
        read(damaged);
    }
    // A settings text, a 2 MiB file of one letter, a missing file and a folder are all refused.
    EXPECT_FALSE(read("[Path]\r\n00=C:\\a.exe\r\n").shortcut);
    EXPECT_FALSE(read(std::string(2 << 20, 'x')).shortcut);
    EXPECT_FALSE(readShortcutFile((dir / "missing.lnk").string()).shortcut);
    EXPECT_FALSE(readShortcutFile(dir.path().string()).shortcut);
}

} // namespace
} // namespace vnovla::platform::linux_desktop
