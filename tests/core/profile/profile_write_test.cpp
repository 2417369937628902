// Writes change only the bytes they must, never lose a character, never leave a broken
// file, and say so when they fail.

#include "profile/profile_backup.h"
#include "profile/profile_file.h"
#include "profile/profile_store.h"
#include "profile/system_error.h"
#include "support/bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vnovla::profile {
namespace {

using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Writes with a file size limit in force, so that the write fails part-way as it does on a
// full disk, even for root.
WriteStatus writeUnderSizeLimit(ProfileFile& profile, std::string_view value, rlim_t limit)
{
    // The old limit is kept so that both the limit and, below, the SIGXFSZ handler are put back
    // before returning. Otherwise the rest of the test process could not write more than the small
    // limit.
    struct rlimit old
    {
    };
    // If the current limit cannot be read, nothing is changed and an Io failure naming the call is
    // returned, so callers that check only the code still see a failure.
    if (::getrlimit(RLIMIT_FSIZE, &old) != 0)
        return WriteStatus::failure(WriteStatus::Code::Io, "getrlimit");
    // Going over RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write instead fails with EFBIG, the cause the Japanese-message test
    // looks for.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered and the hard limit stays, so the later setrlimit can raise
    // the soft limit back. Example: a 1000-byte value under a limit of 64 cannot be written past
    // the 64th byte.
    struct rlimit small = old;
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The status is returned unchecked, so each caller decides which failure it expects.
    WriteStatus status = profile.write("S", "k", value);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    return status;
}

// Fixture for the write tests and, further down, the read-scope tests. Each test gets a fresh
// temporary folder holding one profile path.
class ProfileWriteTest : public ::testing::Test
{
protected:
    // Writes one value into a file that held `before` and returns the file's bytes after.
    std::string afterWrite(std::string_view before, std::string_view section, std::string_view key,
                           std::string_view value)
    {
        // The starting bytes are written directly, without ProfileFile, so the write under test
        // meets exactly `before`.
        writeBytes(file_, before);
        // A new ProfileFile for each call, so nothing kept from an earlier read can affect the
        // result.
        ProfileFile profile(file_);
        const WriteStatus status = profile.write(section, key, value);
        // EXPECT rather than ASSERT: the bytes are still returned, so a failing case shows both
        // the status message and the file it left.
        EXPECT_TRUE(status.ok()) << status.message();
        return readBytes(file_);
    }

    TempDir dir_;
    // Built from dir_, so dir_ must stay declared above it, because members are initialised in
    // declaration order.
    std::filesystem::path file_ = dir_ / "Vnovla.ini";
};

// One table row: the file's bytes before, the write's section, key and value, and the exact bytes
// expected after. Every row points at string literals, so the string_views never dangle.
struct WriteCase
{
    // The sentence PrintTo shows when a case fails.
    const char* name;
    std::string_view before;
    std::string_view section, key, value;
    // Compared byte for byte, so line endings, spacing, quoting and encoding all count.
    std::string_view after;
};

// A failing case is named by its sentence, not dumped as raw bytes.
void PrintTo(const WriteCase& value, std::ostream* out)
{
    *out << value.name;
}

// Read together, the rows show the matching rules. Section and key names match regardless of case
// ("window"/"top" find "[Window]" and "TOP"). The first of duplicate keys or sections wins. A new
// key goes after the section's last non-blank line. A new section takes the file's own line
// ending, or CRLF when the file has none. Values with leading or trailing blanks, or wrapped in
// quotes, are written inside double quotes.
const WriteCase kWriteCases[] = {
    {"replaces the rest of the line keeping the key's spelling and spacing",
     "; note\r\n[Window]\r\n  TOP = 1 \r\nLeft=2\r\n", "window", "top", "99",
     "; note\r\n[Window]\r\n  TOP = 99\r\nLeft=2\r\n"},
    {"fills a cleared key without the blank that cleared it", "[Path]\r\n10= \r\n", "Path", "10",
     "/x/道具箱.txt", "[Path]\r\n10=/x/\x93\xb9\x8b\xef\x94\xa0.txt\r\n"},
    {"quotes a value ending in a blank", "[Path]\r\n", "Path", "00", "/tmp/trail.txt ",
     "[Path]\r\n00=\"/tmp/trail.txt \"\r\n"},
    {"quotes a value with blanks at both ends", "", "PopUp", "00", "\t x ",
     "[PopUp]\r\n00=\"\t x \"\r\n"},
    {"quotes a value in quotes", "[Title]\r\n0=old\r\n", "Title", "0", "'x'",
     "[Title]\r\n0=\"'x'\"\r\n"},
    {"replaces the first of duplicate keys", "[S]\r\nk=1\r\nk=2\r\n", "S", "K", "3",
     "[S]\r\nk=3\r\nk=2\r\n"},
    {"replaces inside quotes as stored", "[S]\r\nk=\"old\"\r\n", "S", "k", "new",
     "[S]\r\nk=new\r\n"},
    {"fills an empty value", "[S]\r\nk=\r\nj=1\r\n", "S", "k", "v", "[S]\r\nk=v\r\nj=1\r\n"},
    {"adds a key after the last line of the section",
     "[A]\r\nx=1\r\n; comment\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
     "[A]\r\nx=1\r\n; comment\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {"adds a key to the first of duplicate sections", "[A]\r\nx=1\r\n[a]\r\ny=2\r\n", "a", "z", "3",
     "[A]\r\nx=1\r\nz=3\r\n[a]\r\ny=2\r\n"},
    {"adds a key to a last section without final newline", "[A]\r\nx=1", "A", "y", "2",
     "[A]\r\nx=1\r\ny=2\r\n"},
    {"adds a section at the end without a blank line", "[A]\r\nx=1\r\n", "B", "y", "2",
     "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"adds the missing final newline before a new section", "[A]\r\nx=1", "B", "y", "2",
     "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
    {"keeps trailing blank lines before a new section", "[A]\r\nx=1\r\n\r\n", "B", "y", "2",
     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
    {"uses the file's LF line ending", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
    {"uses the file's CR line ending", "[A]\rx=1", "B", "y", "2", "[A]\rx=1\r[B]\ry=2\r"},
    {"a one-line file gets CRLF", "[A]", "A", "y", "2", "[A]\r\ny=2\r\n"},
    {"keeps lines before the first header", "top\r\n[A]\r\n", "A", "k", "v",
     "top\r\n[A]\r\nk=v\r\n"},
    {"clears with a single space", "[S]\r\nk=value\r\n", "S", "k", " ", "[S]\r\nk= \r\n"},
    {"trims the names it adds", "", " S ", " k ", "v", "[S]\r\nk=v\r\n"},
    {"CP932 text is written as CP932", "[S]\r\n", "S", "表", "ソ能",
     "[S]\r\n\x95\x5c=\x83\x5c\x94\x5c\r\n"},
    {"turns a line holding only the key's name into the key's line",
     "[S]\r\na=1\r\n  Key  \r\nb=2\r\n", "S", "key", "v", "[S]\r\na=1\r\n  Key=v\r\nb=2\r\n"},
    {"turns only the bare line of the first matching section", "[S]\r\nk\r\n[T]\r\nk\r\n", "t", "K",
     "", "[S]\r\nk\r\n[T]\r\nk=\r\n"},
    {"a bare name before the first header is no key", "k\r\n[S]\r\n", "S", "k", "1",
     "k\r\n[S]\r\nk=1\r\n"},
    {"does not split a trail byte 5D in a header", "[\x83\x5d]\r\nk=1\r\n", "ゾ", "k", "2",
     "[\x83\x5d]\r\nk=2\r\n"},
};

// Combines the fixture's temporary file with a WriteCase parameter, so each table row runs as its
// own test in a fresh folder.
class ProfileWriteCases : public ProfileWriteTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(ProfileWriteCases, changesOnlyWhatItMust)
{
    const WriteCase& c = GetParam();
    // The trailing name repeats the case's sentence next to the byte difference gtest prints.
    EXPECT_EQ(afterWrite(c.before, c.section, c.key, c.value), c.after) << c.name;
}

// One test per kWriteCases row, each named through test::NameFromSentence from its sentence.
INSTANTIATE_TEST_SUITE_P(Rules, ProfileWriteCases, ::testing::ValuesIn(kWriteCases),
                         test::NameFromSentence());

TEST_F(ProfileWriteTest, aNewFileIsCp932WithCrlfAndNoBom)
{
    ProfileFile profile(file_);
    ASSERT_TRUE(profile.write("Title", "0", "メイン").ok());
    // The expected bytes start directly with the header, so no byte-order mark is written, and
    // each line ends in CRLF.
    EXPECT_EQ(readBytes(file_), "[Title]\r\n0=\x83\x81\x83\x43\x83\x93\r\n");
    // Read back with the section name in another case, and decoded to the same text.
    EXPECT_EQ(profile.read("title", "0"), "メイン");
}

TEST_F(ProfileWriteTest, writingTheSameValueLeavesTheFileUntouched)
{
    const std::string before = "[S]\r\nk=v\r\n";
    writeBytes(file_, before);
    struct stat old
    {
    };
    ASSERT_EQ(::stat(file_.c_str(), &old), 0);
    ProfileFile profile(file_);
    ASSERT_TRUE(profile.write("S", "k", "v").ok());
    struct stat now
    {
    };
    ASSERT_EQ(::stat(file_.c_str(), &now), 0);
    EXPECT_EQ(readBytes(file_), before);
    // Replacing the file with a fresh copy would give it a new inode even with identical bytes. An
    // equal inode shows the unchanged write did not touch the file at all.
    EXPECT_EQ(now.st_ino, old.st_ino) << "the file was replaced although nothing changed";
}

TEST_F(ProfileWriteTest, readsAfterWritesSeeTheNewValues)
{
    // The store is given the folder, not a file. The last checks show that settings and icon
    // settings live in separate files.
    ProfileStore store(dir_.path());
    ASSERT_TRUE(store.WriteSetting("All", "Wait", "1500").ok());
    // Written as "All"/"Wait" and read as "ALL"/"Wait": section lookups ignore case.
    EXPECT_EQ(store.ReadSetting("ALL", "Wait"), "1500");
    ASSERT_TRUE(store.WriteSetting("ALL", "Wait", "200").ok());
    EXPECT_EQ(store.ReadSetting("All", "WAIT"), "200");
    ASSERT_TRUE(store.WriteSetting("Path", "10", "/usr/bin/gimp").ok());
    ASSERT_TRUE(store.WriteSetting("Title", "10", "Graphics").ok());
    // Keys 123 and 12 share a prefix with each other and with 10. Reading each back checks that
    // lookups match whole key names, not prefixes.
    ASSERT_TRUE(store.WriteSetting("Path", "123", "/a").ok());
    ASSERT_TRUE(store.WriteSetting("Path", "12", "/b").ok());
    EXPECT_EQ(store.ReadSetting("Path", "10"), "/usr/bin/gimp");
    EXPECT_EQ(store.ReadSetting("Title", "10"), "Graphics");
    EXPECT_EQ(store.ReadSetting("Path", "123"), "/a");
    EXPECT_EQ(store.ReadSetting("Path", "12"), "/b");
    // A single space is the clearing value: the table shows it stored as "k= ", and here it reads
    // back as empty.
    ASSERT_TRUE(store.WriteSetting("Path", "10", " ").ok());
    EXPECT_EQ(store.ReadSetting("Path", "10"), "");
    // The icon file is a file of its own.
    ASSERT_TRUE(store.WriteIconSetting("IconPath", "10", "/icons/a.png").ok());
    EXPECT_EQ(store.ReadIconSetting("IconPath", "10"), "/icons/a.png");
    // The icon key is not visible through ReadSetting, so the two files share no entries.
    EXPECT_EQ(store.ReadSetting("IconPath", "10"), "");
}

TEST_F(ProfileWriteTest, aValueCp932CannotHoldTurnsTheFileIntoUtf8WithBom)
{
    // A CP932 file without BOM, holding non-ASCII text in both a comment and a value.
    const std::string before = "; \x95\x5c\r\n[S]\r\nk=\x83\x5c\r\n";
    writeBytes(file_, before);
    ProfileFile profile(file_);
    ASSERT_TRUE(profile.write("S", "j", "〜 ¥ 😀").ok());
    // The expected bytes show the whole file re-encoded, comment included. A UTF-8 byte-order mark
    // comes first, and the new key is appended after k.
    EXPECT_EQ(readBytes(file_), "\xEF\xBB\xBF; 表\r\n[S]\r\nk=ソ\r\nj=〜 ¥ 😀\r\n");
    // encoding() reports the switch once the write has succeeded.
    EXPECT_EQ(profile.encoding(), TextEncoding::Utf8Bom);
    EXPECT_EQ(profile.read("S", "j"), "〜 ¥ 😀");
    EXPECT_EQ(profile.read("S", "k"), "ソ");
}

TEST_F(ProfileWriteTest, aFileWithBrokenCp932IsNotConvertedAndStaysAsItWas)
{
    // A lone 0x80 byte, which the test names broken CP932, so the file cannot be re-encoded
    // without guessing.
    const std::string before = "[S]\r\nk=\x80\r\n";
    writeBytes(file_, before);
    ProfileFile profile(file_);
    const WriteStatus status = profile.write("S", "j", "😀");
    // A value that would need the switch to UTF-8 is refused as Unconvertible, not Io, and the
    // file keeps its bytes.
    EXPECT_EQ(status.code(), WriteStatus::Code::Unconvertible);
    EXPECT_FALSE(status.message().empty());
    EXPECT_EQ(readBytes(file_), before);
    // A value CP932 can hold is still written, keeping the odd byte.
    ASSERT_TRUE(profile.write("S", "j", "表").ok());
    // The 0x80 byte stays as it was, beside the newly appended key.
    EXPECT_EQ(readBytes(file_), "[S]\r\nk=\x80\r\nj=\x95\x5c\r\n");
}

TEST_F(ProfileWriteTest, utf8AndUtf16FilesKeepTheirEncoding)
{
    writeBytes(file_, "[S]\nk=表\n");
    ProfileFile profile(file_);
    ASSERT_TRUE(profile.write("S", "j", "ソ").ok());
    // The file stays UTF-8 without BOM and keeps its LF endings.
    EXPECT_EQ(readBytes(file_), "[S]\nk=表\nj=ソ\n");

    // The same ProfileFile object now meets UTF-16 bytes on disk. It follows the file's new
    // encoding instead of keeping UTF-8 from the previous write.
    writeBytes(file_, test::utf16File(u"[S]\r\nk=表\r\n"));
    // The emoji needs a surrogate pair, which UTF-16 can hold, so the file keeps its encoding.
    ASSERT_TRUE(profile.write("S", "j", "😀").ok());
    EXPECT_EQ(readBytes(file_), test::utf16File(u"[S]\r\nk=表\r\nj=😀\r\n"));
    EXPECT_EQ(profile.read("S", "j"), "😀");
}

TEST_F(ProfileWriteTest, aBrokenUtf16FileIsNeverRewritten)
{
    // 0xD800 alone is an unpaired high surrogate, so the UTF-16 text is malformed.
    const std::string broken = test::utf16File(u"[S]\nk=\xD800\n");
    writeBytes(file_, broken);
    ProfileFile profile(file_);
    // Reading still works and gives U+FFFD, the replacement character, for the broken unit.
    EXPECT_EQ(profile.read("S", "k"), "\xEF\xBF\xBD");
    // The write fails instead of saving the replacement character over the original unit, and the
    // file stays byte for byte.
    EXPECT_FALSE(profile.write("S", "k", "v").ok());
    EXPECT_EQ(readBytes(file_), broken);
}

// A write that must be refused, with the code saying whether the value or a name was at fault.
struct RefusedWrite
{
    std::string_view section, key, value;
    WriteStatus::Code code;
};

TEST_F(ProfileWriteTest, textThatWouldBreakTheLineStructureIsRefused)
{
    const std::string before = "[S]\r\nk=1\r\n";
    writeBytes(file_, before);
    ProfileFile profile(file_);
    using Code = WriteStatus::Code;
    // Values may hold no CR, LF or NUL and must be valid UTF-8. Names may not contain '=' or line
    // breaks, start with '[' after blanks, be only blanks, put ']' in a section, or be empty. Any
    // of these would let one write add or cut lines; the first row, for example, would plant an
    // "[Evil]" section.
    const RefusedWrite refused[] = {
        {"S", "k", "a\r\n[Evil]\r\nx=1", Code::InvalidValue},
        {"S", "k", "a\nb", Code::InvalidValue},
        {"S", "k", "a\rb", Code::InvalidValue},
        {"S", "k", std::string_view("a\0b", 3), Code::InvalidValue},
        {"S", "k", "\xff\xfe", Code::InvalidValue},
        {"S", "k=x", "1", Code::InvalidName},
        {"S", "new\nkey", "1", Code::InvalidName},
        {"S", " [k", "1", Code::InvalidName},
        {"S", "  ", "1", Code::InvalidName},
        {"S]x", "k", "1", Code::InvalidName},
        {"S\r\n[T", "k", "1", Code::InvalidName},
        {"", "k", "1", Code::InvalidName},
    };
    for (const RefusedWrite& r : refused) {
        const WriteStatus status = profile.write(r.section, r.key, r.value);
        EXPECT_EQ(status.code(), r.code) << r.section << " / " << r.key << " / " << r.value;
        EXPECT_FALSE(status.message().empty());
    }
    // Checked once after all twelve attempts: no refusal changed the file.
    EXPECT_EQ(readBytes(file_), before);
}

TEST_F(ProfileWriteTest, aBatchIsOneReplacementAndAllOrNothing)
{
    writeBytes(file_, "[Window]\r\nPage=5\r\n[Title]\r\n5=t\r\n");
    ProfileFile profile(file_);
    // The first write alone is valid. The second's newline makes the whole batch fail, and the
    // read shows the first was not applied either.
    const std::vector<ProfileWrite> bad{{"Title", "5", " "}, {"Path", "50", "a\nb"}};
    EXPECT_FALSE(profile.write(bad).ok());
    EXPECT_EQ(profile.read("Title", "5"), "t");

    // Four writes in one batch. The expected bytes show Title and Window changed in place, and the
    // new Path and PopUp sections appended in the batch's order.
    const std::vector<ProfileWrite> deletion{
        {"Title", "5", " "}, {"Path", "50", " "}, {"PopUp", "50", " "}, {"Window", "Page", "4"}};
    ASSERT_TRUE(profile.write(deletion).ok());
    EXPECT_EQ(readBytes(file_),
              "[Window]\r\nPage=4\r\n[Title]\r\n5= \r\n[Path]\r\n50= \r\n[PopUp]\r\n50= \r\n");
}

TEST_F(ProfileWriteTest, failedWritesReportWhyAndKeepTheOldFile)
{
    ProfileFile inMissingFolder(dir_ / "missing" / "Vnovla.ini");
    const WriteStatus missing = inMissingFolder.write("S", "k", "v");
    EXPECT_EQ(missing.code(), WriteStatus::Code::Io);
    EXPECT_NE(missing.message().find("Vnovla.ini"), std::string::npos);
    // The failed write does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));

    // The failure names the file it met (here the lock file, the first one made) and keeps
    // the system's error for whoever shows it.
    EXPECT_EQ(missing.file(), (dir_ / "missing" / ".Vnovla.ini.lock").string());
    EXPECT_EQ(missing.error(), ENOENT);

    std::filesystem::create_directory(dir_ / "folder.ini");
    ProfileFile folder(dir_ / "folder.ini");
    const WriteStatus notAFile = folder.write("S", "k", "v");
    EXPECT_EQ(notAFile.code(), WriteStatus::Code::Io);
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.ini"));
    // A folder in the profile's place is refused with the not-a-regular-file sentence. It carries
    // no system error (error() is 0), and the path is quoted in 「」.
    EXPECT_EQ(notAFile.file(), (dir_ / "folder.ini").string());
    EXPECT_EQ(notAFile.error(), 0);
    EXPECT_EQ(notAFile.message(), "「" + (dir_ / "folder.ini").string() +
                                      "」は通常のファイルではないため、保存できません。");

    // A lock file that is a folder: the failure is about the lock file, beside the profile.
    std::filesystem::create_directory(dir_ / ".locked.ini.lock");
    // The lock file's path is taken by a folder, so using it fails with EISDIR. The message names
    // the profile, the lock file and the cause.
    const WriteStatus lock = ProfileFile(dir_ / "locked.ini").write("S", "k", "v");
    EXPECT_EQ(lock.file(), (dir_ / ".locked.ini.lock").string());
    EXPECT_EQ(lock.error(), EISDIR);
    EXPECT_EQ(lock.message(),
              "「" + (dir_ / "locked.ini").string() + "」に保存できませんでした（ロックファイル「" +
                  (dir_ / ".locked.ini.lock").string() + "」を使えません: フォルダです）。");
    // The paths and the cause are values: the words around them are translated alone.
    ASSERT_EQ(lock.text().values().size(), 3U);
    // Index 1 is the lock file's path, kept verbatim so it is never translated. Index 2 is the
    // cause's text.
    EXPECT_TRUE(lock.text().values()[1].isVerbatim());
    EXPECT_EQ(lock.text().values()[2], systemErrorText(EISDIR));
}

TEST_F(ProfileWriteTest, runningOutOfSpaceKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const std::string before = "[S]\r\nk=1\r\n";
    writeBytes(file_, before);
    ProfileFile profile(file_);
    EXPECT_EQ(profile.read("S", "k"), "1");

    // 1000 bytes cannot fit under a 64-byte size limit, so the write fails part-way, as on a full
    // disk.
    const WriteStatus status = writeUnderSizeLimit(profile, std::string(1000, 'x'), 64);

    EXPECT_EQ(status.code(), WriteStatus::Code::Io);
    EXPECT_NE(status.message().find("Vnovla.ini"), std::string::npos) << status.message();
    EXPECT_EQ(readBytes(file_), before);
    // The value was read before the failing write and is still the old one after it, so the
    // failure changed neither the disk nor what the object returns.
    EXPECT_EQ(profile.read("S", "k"), "1");
    // The file and its lock file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
}

// The cause of a failed write in the interface's language, not the system's English.
TEST_F(ProfileWriteTest, failuresSayTheirCauseInJapanese)
{
    struct Row
    {
        const char* name;
        // Runs one scenario and returns its status for the checks below.
        std::function<WriteStatus()> write;
        int error;         // what the system said
        const char* cause; // what the user reads instead
    };
    writeBytes(file_, "[S]\r\nk=1\r\n");
    ProfileFile profile(file_);
    const Row rows[] = {
        {"missing folder",
         [&] { return ProfileFile(dir_ / "missing" / "Vnovla.ini").write("S", "k", "v"); }, ENOENT,
         "ファイルまたはフォルダがありません"},
        {"file size limit",
         [&] { return writeUnderSizeLimit(profile, std::string(1000, 'x'), 64); }, EFBIG,
         "ファイルが大きすぎます"},
        {"no right to make the lock file",
         [&] {
             // As another user in a folder only its owner may write (root passes every
             // permission check, so the write runs in a child that gives root up).
             std::filesystem::create_directory(dir_ / "closed");
             // The owner gets every right and others only search, so a process that is not the
             // owner can reach the folder but cannot create the lock file in it.
             std::filesystem::permissions(dir_ / "closed", std::filesystem::perms::owner_all |
                                                               std::filesystem::perms::others_exec);
             // The test's own folder also needs search right for others, or the child, once it has
             // given up root, could not even reach "closed".
             std::filesystem::permissions(dir_.path(), std::filesystem::perms::others_exec,
                                          std::filesystem::perm_options::add);
             // The child's WriteStatus cannot cross the fork, so its message text comes back
             // through this pipe.
             int pipe[2];
             if (::pipe(pipe) != 0)
                 return WriteStatus::failure(WriteStatus::Code::Io, "pipe");
             const pid_t child = ::fork();
             if (child == 0) {
                 ::close(pipe[0]);
                 // The group is changed before the user, because a process that has given up root
                 // can no longer change its group. Any failure exits with 1 and sends no message.
                 if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                     ::_exit(1);
                 const WriteStatus status =
                     ProfileFile(dir_ / "closed" / "Vnovla.ini").write("S", "k", "v");
                 const std::string& message = status.message();
                 // The whole message goes out in one write call; the result only sets the child's
                 // exit status.
                 const ssize_t put = ::write(pipe[1], message.data(), message.size());
                 ::_exit(put < 0 ? 1 : 0);
             }
             ::close(pipe[1]);
             std::string message;
             char buffer[4096];
             // Reads until end of file, which arrives when the child exits. The parent must close
             // its own write end first, or the read would never see the end.
             for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
                 message.append(buffer, static_cast<std::size_t>(got));
             ::close(pipe[0]);
             int status = 0;
             ::waitpid(child, &status, 0);
             // Wraps the child's words in a new failure so the loop below can search them. The
             // code and error number are this side's, not the child's.
             return WriteStatus::failure(WriteStatus::Code::Io, message);
         },
         ENOENT, "権限がありません"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WriteStatus status = row.write();
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.message().find(row.cause), std::string::npos) << status.message();
        // The row's strerror text must not appear, so the system's own wording is never passed
        // through to the user.
        EXPECT_EQ(status.message().find(std::strerror(row.error)), std::string::npos)
            << status.message();
    }
    EXPECT_EQ(systemErrorText(EROFS).japanese(), "読み取り専用のファイルシステムです");
    EXPECT_EQ(systemErrorText(ENOSPC).japanese(), "ディスクの空き容量が足りません");
    // ENOSYS and EOPNOTSUPP map to the same text.
    EXPECT_EQ(systemErrorText(ENOSYS), systemErrorText(EOPNOTSUPP));
}

TEST_F(ProfileWriteTest, filesWeMayNotTouchStayAsTheyWere)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    writeBytes(file_, "[S]\r\nk=1\r\n");
    // The folder is read-only for its owner: the file itself stays writable, but nothing new can
    // be made beside it, so the write fails with Io.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
    ProfileFile readOnly(file_);
    EXPECT_EQ(readOnly.write("S", "k", "2").code(), WriteStatus::Code::Io);
    // Reading still works and sees the old value.
    EXPECT_EQ(readOnly.read("S", "k"), "1");
    // Rights are given back so the next part can create files in the folder.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);

    // A file with no rights at all cannot even be read, so the write has nothing to merge into and
    // fails.
    std::filesystem::permissions(file_, std::filesystem::perms::none);
    ProfileFile unreadable(file_);
    EXPECT_EQ(unreadable.write("S", "k", "2").code(), WriteStatus::Code::Io);
    // The read right is given back only so the test can check the file's bytes.
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
    EXPECT_EQ(readBytes(file_), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileWriteTest, aLinkToSomethingOtherThanAFileIsNeverReplaced)
{
    if (!std::filesystem::exists("/dev/null"))
        GTEST_SKIP() << "no /dev/null";
    std::filesystem::create_symlink("/dev/null", dir_ / "null.ini");
    ProfileFile device(dir_ / "null.ini");
    // The write must neither replace the device with a regular file nor write into it; the next
    // line checks /dev/null is still a device.
    EXPECT_EQ(device.write("S", "k", "v").code(), WriteStatus::Code::Io);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// Dotfiles: the profile the user names is a link into another folder. The write goes to the
// link's target and keeps the link; the lock and the backups are beside the name given, where
// the user, scripts (flock) and vnovla-profile look for them.
TEST_F(ProfileWriteTest, aSymlinkedFileIsReplacedAtItsTargetWithLockAndBackupsBesideTheLink)
{
    std::filesystem::create_directory(dir_ / "real");
    const auto target = dir_ / "real" / "Vnovla.ini";
    writeBytes(target, "[S]\r\nk=1\r\n");
    // Unusual permissions on the target. The check after the write shows they carry over to the
    // file that replaces it.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    // The link is relative, so it resolves against the folder holding the link.
    std::filesystem::create_symlink("real/Vnovla.ini", file_);

    ProfileFile profile(file_);
    const std::vector<ProfileWrite> writes = {{"S", "k", "2"}};
    // The First backup option makes the write keep one copy of the old contents, found below.
    ASSERT_TRUE(profile.write(writes, Backup::First).ok());
    // The link itself survives; only its target's contents change.
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(readBytes(target), "[S]\r\nk=2\r\n");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_TRUE(std::filesystem::exists(dir_ / ".Vnovla.ini.lock"));
    const auto backups = listBackups(file_);
    ASSERT_EQ(backups.size(), 1u);
    // Backups go to a backup folder beside the link, not beside the target.
    EXPECT_EQ(backups[0].parent_path(), dir_ / "backup");
    EXPECT_EQ(readBytes(backups[0]), "[S]\r\nk=1\r\n");
    // Nothing is left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "real"), {}), 1);

    // A script holding the lock beside the link holds the launcher's writes off.
    const int other = ::open((dir_ / ".Vnovla.ini.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // The write's flock on the same lock file conflicts with this one. The 100 ms timeout keeps
    // the test short, and the result is Busy rather than Io.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    profile.setLockTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(profile.write("S", "k", "3").code(), WriteStatus::Code::Busy);
    ::close(other);
    EXPECT_EQ(readBytes(target), "[S]\r\nk=2\r\n");
}

// Other writers hold the lock file beside the profile only for the moment of a write; one that
// keeps it longer than a write waits is reported, and the file is left to it.
TEST_F(ProfileWriteTest, aWriterThatCannotGetTheLockSaysSoAndWritesNothing)
{
    writeBytes(file_, "[S]\r\nk=1\r\n");
    const auto lockFile = dir_ / ".Vnovla.ini.lock";
    // O_CREAT because no write has created the lock file yet. flock locks belong to the open file,
    // so the ProfileFile's own open conflicts with this one even in the same process.
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    ProfileFile profile(file_);
    profile.setLockTimeout(std::chrono::milliseconds(200));
    const auto start = std::chrono::steady_clock::now();
    const WriteStatus status = profile.write("S", "k", "2");
    // The write keeps trying for the whole timeout before it gives up.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(status.code(), WriteStatus::Code::Busy);
    EXPECT_NE(status.message().find("Vnovla.ini"), std::string::npos) << status.message();
    EXPECT_EQ(readBytes(file_), "[S]\r\nk=1\r\n");

    ::close(other);
    // Closing the descriptor releases the flock, so this write gets the lock at once.
    EXPECT_TRUE(profile.write("S", "k", "2").ok());
    EXPECT_EQ(readBytes(file_), "[S]\r\nk=2\r\n");
}

TEST_F(ProfileWriteTest, aFileChangedBehindOurBackIsReadBeforeWriting)
{
    writeBytes(file_, "[S]\r\nk=1\r\n");
    ProfileFile profile(file_);
    EXPECT_EQ(profile.read("S", "k"), "1");
    // The file is edited on disk after the read; the write re-reads it and keeps the added line.
    writeBytes(file_, "[S]\r\nk=1\r\nhand=edit\r\n");
    ASSERT_TRUE(profile.write("S", "k", "2").ok());
    EXPECT_EQ(readBytes(file_), "[S]\r\nk=2\r\nhand=edit\r\n");
}

} // namespace
} // namespace vnovla::profile

namespace vnovla::profile {
namespace {

// Same fixture, under its own suite name for the ReadScope tests.
class ProfileReadScopeTest : public ProfileWriteTest
{
};

TEST_F(ProfileReadScopeTest, readsInAScopeSeeOneVersionAndWritesStillSeeTheDisk)
{
    writeBytes(file_, "[S]\r\nk=1\r\n");
    ProfileFile profile(file_);
    {
        // While the scope lives, reads are served from the version read first, even after the file
        // changes on disk.
        const ProfileFile::ReadScope scope(profile);
        EXPECT_EQ(profile.read("S", "k"), "1");
        writeBytes(file_, "[S]\r\nk=2\r\nhand=edit\r\n");
        EXPECT_EQ(profile.read("S", "k"), "1") << "one page is drawn from one version";
        // A write never works on a stale copy: the hand edit survives it.
        ASSERT_TRUE(profile.write("S", "j", "3").ok());
        // After a write inside the scope, reads see the version that write produced, which
        // includes the hand edit's k=2.
        EXPECT_EQ(profile.read("S", "k"), "2");
    }
    EXPECT_EQ(readBytes(file_), "[S]\r\nk=2\r\nhand=edit\r\nj=3\r\n");
    writeBytes(file_, "[S]\r\nk=4\r\n");
    EXPECT_EQ(profile.read("S", "k"), "4") << "after the scope every read checks again";
}

TEST_F(ProfileReadScopeTest, aFailedWriteInAScopeIsNotReadBack)
{
    writeBytes(file_, "[S]\r\nk=1\r\n");
    ProfileFile profile(file_);
    const ProfileFile::ReadScope scope(profile);
    EXPECT_EQ(profile.read("S", "k"), "1");

    // 4096 bytes against a 16-byte limit inside a scope. The failed write's contents must not
    // become what later reads return.
    const WriteStatus status = writeUnderSizeLimit(profile, std::string(4096, 'x'), 16);

    ASSERT_FALSE(status.ok());
    EXPECT_EQ(profile.read("S", "k"), "1");
}

} // namespace
} // namespace vnovla::profile

namespace vnovla::profile {
namespace {

TEST(ProfileStoreCleanup, removesOnlyOldTemporaryCopiesOfItsOwnFiles)
{
    test::TempDir dir;
    // One hour back counts as stale for the cleanup.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const std::string settingsTemporary = ".Vnovla.ini.vnovla-tmp.a1B2c3";
    const std::string iconTemporary = ".icon.ini.vnovla-tmp.Zz9yX8";
    // The user's own hidden files, however much they look like temporary copies.
    const std::vector<std::string> kept = {".Vnovla.ini.vnovla-tmp.young1",
                                           ".Vnovla.ini.vnovla-tmp.toolong7",
                                           ".Vnovla.ini.backup",
                                           ".icon.ini.orig01",
                                           ".Vnovla.ini.a1B2c3",
                                           "Vnovla.ini",
                                           ".other.ini.vnovla-tmp.abcdef",
                                           ".Vnovla.ini",
                                           ".Vnovla.ini.vnovla-tmp.a-b_c."};
    // Every kept name except young1 is given the old time, so each survives by its name alone. The
    // reasons are a suffix that is not six letters or digits, a missing vnovla-tmp part, another
    // file's name, or no suffix at all.
    for (const std::string& name : kept) {
        test::writeBytes(dir / name, "[S]\r\n");
        if (name != ".Vnovla.ini.vnovla-tmp.young1")
            std::filesystem::last_write_time(dir / name, old);
    }
    for (const std::string& name : {settingsTemporary, iconTemporary}) {
        test::writeBytes(dir / name, "[S]\r\n");
        std::filesystem::last_write_time(dir / name, old);
    }
    ProfileStore store(dir.path());
    // Exactly the two old copies named after the store's own settings and icon files are removed.
    EXPECT_EQ(store.removeStaleTemporaryFiles(), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / settingsTemporary));
    EXPECT_FALSE(std::filesystem::exists(dir / iconTemporary));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;

    // What a write names its temporary copy is what the cleanup takes for one.
    const std::string pattern = temporaryPatternOf("Vnovla.ini");
    // The name a write gives its temporary copy must pass the cleanup's own test, or copies left
    // by killed writes would never be removed.
    EXPECT_TRUE(isTemporaryNameOf(pattern, "Vnovla.ini")) << pattern;

    ProfileStore missing(dir / "none");
    // A store whose folder does not exist removes nothing and reports 0.
    EXPECT_EQ(missing.removeStaleTemporaryFiles(), 0);
}

} // namespace
} // namespace vnovla::profile
