// The vnovla-profile tool as scripts use it: arguments in, text and exit status out.

#include "profile/profile_backup.h"
#include "profile/profile_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The test's own environment is handed to each spawned tool unchanged, the way a script calling it
// would pass its environment on.
extern char** environ;

namespace vnovla::test {
namespace {

// Built from VNOVLA_BINARY_DIR at compile time, so every run starts the tool from this build tree
// by absolute path and never a copy found through PATH.
const char* const kTool = VNOVLA_BINARY_DIR "/src/app/vnovla-profile";

// What a caller can observe of one run; exitCode stays -1 when the tool could not be started, the
// value exitCodeOf returns for a negative pid.
struct ToolRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts the tool with the arguments as they are (no shell), its stdout and stderr going to
// the given files; -1 if it could not be started.
pid_t startTool(const std::vector<std::string>& args, const std::string& outPath,
                const std::string& errPath)
{
    // argv[0] is the tool's own path, as a shell would set it; the c_str pointers stay valid only
    // while args lives, which covers the spawn below.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kTool));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // posix_spawn needs the argument vector to end in a null pointer.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child before the tool starts; O_TRUNC empties whatever
    // an earlier run left, so each capture holds only this run's output.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno; nonzero means no child exists
    // and there is nothing to wait for.
    const int spawned = posix_spawn(&pid, kTool, &actions, nullptr, argv.data(), environ);
    // The file actions are no longer needed once posix_spawn returns, whether or not it succeeded,
    // so they are destroyed before the result is checked.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // ADD_FAILURE marks the test failed but lets it go on; the -1 then reaches exitCodeOf,
        // which returns -1 without waiting, so the caller's status checks fail as well.
        ADD_FAILURE() << "cannot start " << kTool;
        return -1;
    }
    return pid;
}

// The exit status of a started tool (128 + signal for a killed one).
int exitCodeOf(pid_t pid)
{
    if (pid < 0)
        return -1;
    int status = 0;
    // A failed waitpid, such as one interrupted by a signal, is simply repeated until the child's
    // status has been collected.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A tool killed by signal 9 gives 137, the number a shell would report, which cannot be
    // mistaken for the tool's own statuses 0, 1 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the tool to its end, capturing stdout and stderr in files of the test's folder.
ToolRun runTool(const TempDir& dir, const std::vector<std::string>& args)
{
    // Every run in a test writes these same two file names and truncates them, so one run's
    // capture must be read before the next run starts.
    const std::string outPath = (dir / "stdout").string();
    const std::string errPath = (dir / "stderr").string();
    ToolRun run;
    // The wait comes before both reads, so the files hold the tool's complete output.
    run.exitCode = exitCodeOf(startTool(args, outPath, errPath));
    run.out = readBytes(outPath);
    run.err = readBytes(errPath);
    return run;
}

// A CP932 profile with a 0x5C trail byte (表), a quoted value and an empty value.
const std::string kProfile = "[Path]\r\n"
                             "00=C:\\WINDOWS\\\x95\x5C\x8E\xA6.exe\r\n"
                             "01=\r\n"
                             "[Title]\r\n"
                             "0=\"\x83\x81\x83\x43\x83\x93\"\r\n";

// Each test gets a fresh temporary folder whose Vnovla.ini holds kProfile's exact bytes, so a test
// can compare the file byte for byte afterwards to prove that a command left it alone.
class VnovlaProfileTest : public ::testing::Test
{
protected:
    void SetUp() override { writeBytes(file_, kProfile); }

    TempDir dir_;
    // Members are initialised in declaration order, so dir_ must stay above file_, which is built
    // from it.
    std::filesystem::path file_ = dir_ / "Vnovla.ini";
};

// One get invocation; out includes the single newline the tool ends its output with.
struct GetCase
{
    const char* name;
    std::vector<std::string> args; // after "get"; "FILE" stands for the profile
    std::string out;
};

TEST_F(VnovlaProfileTest, getPrintsTheValueAndOneNewline)
{
    // This path is never created, and the check after the loop proves that a read did not create
    // it.
    const std::string missing = (dir_ / "missing.ini").string();
    const GetCase cases[] = {
        {"as UTF-8, names in any case", {"FILE", "path", "00"}, "C:\\WINDOWS\\表示.exe\n"},
        {"raw in the file's CP932",
         {"--raw", "FILE", "Path", "00"},
         "C:\\WINDOWS\\\x95\x5C\x8E\xA6.exe\n"},
        {"without its quotes", {"FILE", "Title", "0"}, "メイン\n"},
        {"an empty value", {"FILE", "Path", "01"}, "\n"},
        {"a missing key", {"FILE", "Path", "99"}, "\n"},
        {"a missing section", {"FILE", "Icon", "00"}, "\n"},
        {"a missing file", {missing, "Path", "00"}, "\n"},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"get"};
        for (const std::string& arg : c.args)
            args.push_back(arg == "FILE" ? file_.string() : arg);
        const ToolRun run = runTool(dir_, args);
        // A missing key, section or file also exits 0 with an empty line, so by status alone a
        // script cannot tell an absent value from an empty one.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a read created the file";
    // The reads leave the existing profile byte for byte as it was.
    EXPECT_EQ(readBytes(file_), kProfile);
}

TEST_F(VnovlaProfileTest, setWritesInTheFilesEncoding)
{
    // The value arrives as UTF-8 on the command line and the file is already CP932, so the
    // expected bytes hold it converted to CP932, appended as the last key of [Path] before
    // [Title], with CRLF line ends kept.
    const ToolRun run = runTool(dir_, {"set", file_.string(), "Path", "02", "D:\\ソース\\"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readBytes(file_), "[Path]\r\n"
                                "00=C:\\WINDOWS\\\x95\x5C\x8E\xA6.exe\r\n"
                                "01=\r\n"
                                "02=D:\\\x83\x5C\x81\x5B\x83\x58\\\r\n"
                                "[Title]\r\n"
                                "0=\"\x83\x81\x83\x43\x83\x93\"\r\n");

    const auto created = dir_ / "icon.ini";
    // set on a profile that does not exist creates it, holding just the section header and the
    // key, with CRLF line ends.
    EXPECT_EQ(runTool(dir_, {"set", created.string(), "IconPath", "00", "a.ico"}).exitCode, 0);
    EXPECT_EQ(readBytes(created), "[IconPath]\r\n00=a.ico\r\n");
}

struct RefusedSet
{
    const char* name;
    std::string section, key, value;
};

TEST_F(VnovlaProfileTest, aRefusedSetSaysWhyOnOneLineAndLeavesTheFile)
{
    // Each value would break the line-based file if stored: a line break would start a new key
    // line, ']' would end the section header early, '=' would split the key. A key of only blanks
    // counts as empty. The hot-key rules apply with section and key matched in any case.
    const RefusedSet cases[] = {
        {"a value with a line break", "Path", "02", "a\nb=c"},
        {"a section with ']'", "Pa]th", "02", "x"},
        {"a key with '='", "Path", "0=2", "x"},
        {"an empty key", "Path", " ", "x"},
        {"a hot-key that does not parse", "Window", "HotKey", "Ctrl+Nothing"},
        {"a hot-key without Ctrl, Alt or Super, names in any case", "window", "HOTKEY", "Space"},
    };
    for (const RefusedSet& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(dir_, {"set", file_.string(), c.section, c.key, c.value});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        // The message has exactly one newline and it is the last byte, so a script can read the
        // reason as one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        // Checked after every case, so no refusal wrote part of its change.
        EXPECT_EQ(readBytes(file_), kProfile);
    }

    // The same section and key with a parsable hot-key that has Super is accepted, so the refusals
    // above came from the values and not from the key itself.
    const ToolRun hotKey = runTool(dir_, {"set", file_.string(), "Window", "HotKey", "Super+F5"});
    EXPECT_EQ(hotKey.exitCode, 0) << hotKey.err;

    const auto inMissingFolder = dir_ / "no such folder" / "Vnovla.ini";
    const ToolRun run = runTool(dir_, {"set", inMissingFolder.string(), "S", "k", "v"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // A missing folder is not created for the file: set fails with status 1 and the tree stays as
    // it was.
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
}

struct ReadBackCase
{
    const char* name;
    std::string before;
    std::string section, key, value; // what is set, and read back when stored
    std::string json;                // an import that stores the value instead of set
    std::string refusal;             // empty when the value is stored
};

// Concatenates text times times; zero or a negative count gives an empty string.
std::string repeated(std::string_view text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A value is stored only in a form that reads back whole and unchanged, in the encoding the
// file has after the write; otherwise the writer says why, naming the button, and the file
// stays as it was.
TEST_F(VnovlaProfileTest, aValueIsStoredOnlyWhenItReadsBackWholeAndUnchanged)
{
    // 400 two-byte CP932 characters make an 800-byte tooltip, which fits as CP932; once the file
    // switches to UTF-8 the same 400 characters need 3 bytes each, 1200, above the 1023-byte
    // limit.
    const std::string longTooltip = "[PopUp]\r\n05=" + repeated("\x95\x5C", 400) + "\r\n";
    const std::string longPath = "/" + std::string(1100, 'p');
    // Worked sizes: "/" plus 1023 letters is 1024 bytes, one over the limit, while "/" plus 1022
    // is exactly 1023 and is stored. 512 two-byte characters make 1024 CP932 bytes. With the emoji
    // CP932 cannot hold the value, so it is counted in UTF-8: 4 + 340 × 3 = 1024. The last
    // import's path is "/" plus 342 × 3 = 1027 UTF-8 bytes once the emoji tooltip makes the file
    // UTF-8. The blank and quote cases must come back exactly as set.
    const ReadBackCase cases[] = {
        {"1024 bytes", kProfile, "Path", "02", "/" + std::string(1023, 'a'), "",
         "ページ 0 のボタン 2 の「登録するパス」が長すぎるため保存できません（1023バイトまで）。"},
        {"1023 bytes", kProfile, "Path", "02", "/" + std::string(1022, 'a'), "", ""},
        {"1024 bytes in CP932", kProfile, "Title", "3", repeated("表", 512), "",
         "ページ 3 の「ページタイトル」が長すぎるため保存できません（1023バイトまで）。"},
        {"counted in UTF-8 once CP932 cannot hold it", kProfile, "PopUp", "01",
         "😀" + repeated("表", 340), "",
         "ページ 0 のボタン 1 の「オンマウスで表示するテキスト」が長すぎるため保存できません"
         "（1023バイトまで）。"},
        {"a switch to UTF-8 that would cut a stored tooltip", longTooltip, "Path", "01", "/絵文字😀",
         "",
         "保存するとファイルが UTF-8 に切り替わり、ページ 0 のボタン 5 の「オンマウスで表示"
         "するテキスト」が長すぎて読み返せなくなるため保存できません（1023バイトまで）。"},
        {"a path ending in a blank", kProfile, "Path", "02", "/tmp/trail.txt ", "", ""},
        {"a title in double quotes", kProfile, "Title", "1", "\"メイン\"", "", ""},
        {"an imported title in double quotes", kProfile, "Title", "0", "\"メイン\"",
         R"({"pages": [{"page": 0, "title": "\"メイン\""}]})", ""},
        {"an imported tooltip with blanks at its ends", kProfile, "PopUp", "03", "  道具  ",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 3, "path": "/x", "tooltip": "  道具  "}]}]})",
         ""},
        {"an imported path past the read limit once another value makes the file UTF-8", kProfile,
         "Path", "03", "",
         R"({"pages": [{"page": 0, "buttons": [{"slot": 3, "path": "/)" + repeated("表", 342) +
             R"(", "tooltip": "😀"}]}]})",
         "ページ 0 のボタン 3 の「登録するパス」が長すぎるため保存できません"},
    };
    for (const ReadBackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first rewrites the file from its own before text, so the cases do not depend
        // on one another.
        writeBytes(file_, c.before);
        std::vector<std::string> args{"set", file_.string(), c.section, c.key, c.value};
        if (!c.json.empty()) {
            writeBytes(dir_ / "in.json", c.json);
            // An import replaces the set but is checked the same way, by reading back the section
            // and key the case names.
            args = {"import", "--json", file_.string(), (dir_ / "in.json").string()};
        }
        const ToolRun run = runTool(dir_, args);
        if (!c.refusal.empty()) {
            EXPECT_EQ(run.exitCode, 1);
            // The refusal only has to appear inside the message; the last case's text has no limit
            // suffix, so it matches as a prefix.
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << run.err;
            EXPECT_EQ(readBytes(file_), c.before);
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The value is read back through the tool's own get, so it must round-trip through the
        // writer and the reader unchanged.
        EXPECT_EQ(runTool(dir_, {"get", file_.string(), c.section, c.key}).out, c.value + "\n");
    }
}

// Sections come out in file order; the section argument matches in any case, and a missing section
// prints nothing but still exits 0.
TEST_F(VnovlaProfileTest, listPrintsSectionsThenTheKeysOfOne)
{
    ToolRun run = runTool(dir_, {"list", file_.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Path\nTitle\n");

    run = runTool(dir_, {"list", file_.string(), "PATH"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "00\n01\n");

    run = runTool(dir_, {"list", file_.string(), "Icon"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

TEST_F(VnovlaProfileTest, wrongArgumentsPrintUsage)
{
    // No arguments, too few for get or set, and a command given no arguments all exit 2 with usage
    // on stderr, a status apart from the 1 of a refused set.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"get", file_.string(), "Path"}, {"set", file_.string(), "S", "k"}, {"remove"}}) {
        const ToolRun run = runTool(dir_, args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    // Usage errors leave the profile untouched.
    EXPECT_EQ(readBytes(file_), kProfile);
}

// make creates the unreadable object at the given path.
struct UnreadableFile
{
    const char* name;
    void (*make)(const std::filesystem::path&);
};

TEST_F(VnovlaProfileTest, anUnreadableFileReadsEmptyButSaysSoWithStatus2)
{
    const UnreadableFile cases[] = {
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a file without reading rights",
         [](const std::filesystem::path& p) {
             writeBytes(p, kProfile);
             std::filesystem::permissions(p, std::filesystem::perms::owner_write);
         }},
    };
    for (const UnreadableFile& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "a file without reading rights" && ::geteuid() == 0)
            continue; // root reads any file
        // Each case gets its own path, named after it, so what one case made does not get in the
        // way of the next.
        const auto path = dir_ / c.name;
        c.make(path);
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"get", path.string(), "Path", "00"},
                                                   {"get", "--raw", path.string(), "Path", "00"},
                                                   {"list", path.string()},
                                                   {"list", path.string(), "Path"}}) {
            SCOPED_TRACE(args.front() + " " + args[1]);
            const ToolRun run = runTool(dir_, args);
            // An unreadable file prints what a missing one does, an empty line for get and nothing
            // for list, but exits 2 with one line naming the path, so a script checking the status
            // can tell unreadable from absent.
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, args.front() == "get" ? "\n" : "");
            EXPECT_NE(run.err.find(path.string()), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        }
    }
}

// The rename that replaces the file needs only the folder's rights, which would go around
// the protection the user gave the file itself: for root too, a file nobody may write stays.
TEST_F(VnovlaProfileTest, aWriteProtectedFileIsNotReplaced)
{
    // Mode 0444: everybody may read and nobody may write.
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    const ToolRun run = runTool(dir_, {"set", file_.string(), "Path", "02", "x"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(file_.string()), std::string::npos) << run.err;
    EXPECT_EQ(readBytes(file_), kProfile);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits; exactly 0444 shows the file was neither replaced nor given other rights.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
}

// A hundred scripts setting a title each, and the launcher saving its window meanwhile: every
// writer reads, changes and replaces the file, so without taking turns most changes are lost.
TEST_F(VnovlaProfileTest, concurrentWritersKeepEveryChange)
{
    // All 100 writers are started before any is waited for, so they overlap one another and the
    // launcher's writes below.
    constexpr int kWriters = 100;
    std::vector<pid_t> writers;
    for (int i = 0; i < kWriters; ++i) {
        // Each writer gets its own stderr file, so a failing one's message can be shown with its
        // status; its stdout goes to /dev/null.
        const std::string err = (dir_ / ("stderr" + std::to_string(i))).string();
        writers.push_back(startTool(
            {"set", file_.string(), "Title", std::to_string(i), "title " + std::to_string(i)},
            "/dev/null", err));
    }
    // The launcher's store in this process writes while the scripts run.
    constexpr int kLauncherWrites = 10;
    // The store is given the folder, and its Window keys are later read back from the same
    // Vnovla.ini the tools write.
    profile::ProfileStore launcher(dir_.path());
    for (int i = 0; i < kLauncherWrites; ++i) {
        const profile::WriteStatus status =
            launcher.WriteSetting("Window", "Key" + std::to_string(i), std::to_string(i));
        EXPECT_TRUE(status.ok()) << status.message();
        // The 10 ms pauses spread the launcher's ten writes over roughly 100 ms while the tools
        // are still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Every writer is waited for before the file is read, so all changes have landed.
    for (int i = 0; i < kWriters; ++i)
        EXPECT_EQ(exitCodeOf(writers[static_cast<std::size_t>(i)]), 0)
            << readBytes(dir_ / ("stderr" + std::to_string(i)));

    profile::ProfileFile settings(file_);
    int kept = 0;
    for (int i = 0; i < kWriters; ++i)
        kept += settings.read("Title", std::to_string(i)) == "title " + std::to_string(i);
    EXPECT_EQ(kept, kWriters);
    for (int i = 0; i < kLauncherWrites; ++i)
        EXPECT_EQ(settings.read("Window", "Key" + std::to_string(i)), std::to_string(i));
    // The original key still reads back in UTF-8, so no writer lost the file's other content or
    // its CP932 encoding.
    EXPECT_EQ(settings.read("Path", "00"), "C:\\WINDOWS\\表示.exe");
}

TEST_F(VnovlaProfileTest, exportImportBackupsAndRestoreWorkTogether)
{
    const ToolRun exported = runTool(dir_, {"export", "--json", file_.string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Export gives the value in UTF-8 with each backslash escaped for JSON.
    EXPECT_NE(exported.out.find("\"path\": \"C:\\\\WINDOWS\\\\表示.exe\""), std::string::npos)
        << exported.out;

    // A refused import leaves the file and makes no backup.
    writeBytes(dir_ / "bad.json", R"({"pages": [{"page": 0, "buttons": [{"slot": 10}]}]})");
    const ToolRun refused =
        runTool(dir_, {"import", "--json", file_.string(), (dir_ / "bad.json").string()});
    EXPECT_EQ(refused.exitCode, 1);
    // The message names the JSON path of the field it refused, here slot 10 of the first button.
    EXPECT_NE(refused.err.find("pages[0].buttons[0].slot"), std::string::npos) << refused.err;
    EXPECT_EQ(readBytes(file_), kProfile);
    // An empty backup list means the refused import made no backup.
    EXPECT_EQ(runTool(dir_, {"backups", file_.string()}).out, "");

    // The icon file beside the settings file travels with them.
    const std::filesystem::path icons = file_.parent_path() / "icon.ini";
    const std::string iconsBefore = "[IconPath]\r\n00=/old.ico\r\n";
    writeBytes(icons, iconsBefore);
    // The import's iconFile value goes into icon.ini beside the profile, not into the profile
    // itself.
    writeBytes(dir_ / "new.json", R"({"pages": [{"page": 0, "title": "新", "buttons": [)"
                                  R"({"slot": 0, "path": "/bin/a", "iconFile": "/new.ico"}]}]})");
    const ToolRun imported =
        runTool(dir_, {"import", "--json", file_.string(), (dir_ / "new.json").string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(runTool(dir_, {"get", file_.string(), "Title", "0"}).out, "新\n");
    EXPECT_EQ(runTool(dir_, {"get", icons.string(), "IconPath", "00"}).out, "/new.ico\n");
    EXPECT_NE(
        runTool(dir_, {"export", "--json", file_.string()}).out.find("\"iconFile\": \"/new.ico\""),
        std::string::npos);

    // The import left exactly one backup of each file; restoring it prints the path of the profile
    // it wrote back.
    for (const std::filesystem::path& profile : {file_, icons}) {
        SCOPED_TRACE(profile.string());
        const ToolRun listed = runTool(dir_, {"backups", profile.string()});
        ASSERT_EQ(listed.exitCode, 0);
        ASSERT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 1) << listed.out;
        // Drops the trailing newline to get the backup's path.
        const std::string backup = listed.out.substr(0, listed.out.size() - 1);
        const ToolRun restored = runTool(dir_, {"restore", backup});
        ASSERT_EQ(restored.exitCode, 0) << restored.err;
        EXPECT_EQ(restored.out, profile.string() + "\n");
    }
    // After both restores each file holds its bytes from before the import.
    EXPECT_EQ(readBytes(file_), kProfile);
    EXPECT_EQ(readBytes(icons), iconsBefore);

    // Without --json, or without a backup path for restore, these commands are usage errors with
    // status 2 and write nothing.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"restore", file_.string()}, {"import", file_.string()}, {"export", file_.string()}})
        EXPECT_EQ(runTool(dir_, args).exitCode, 2) << args[0];
    EXPECT_EQ(readBytes(file_), kProfile);
}

// A backup goes back to the profile of the folder above its "backup" folder, wherever the
// command is run from, and a file anywhere else is no backup.
TEST_F(VnovlaProfileTest, restoreWritesOnlyTheProfileTheBackupBelongsTo)
{
    // kept.made is the path of the new backup, inside the backup folder next to the profile.
    const profile::BackupResult kept = profile::backUp(file_);
    ASSERT_TRUE(kept.status) << kept.status.message();
    const std::string name = kept.made.filename().string();
    // Replaced as the launcher replaces it: the backup is a hard link to the old file.
    writeBytes(dir_ / "new", "[Path]\r\n00=changed\r\n");
    // The rename puts a new file under the profile's name, so the hard link keeps the old bytes.
    std::filesystem::rename(dir_ / "new", file_);

    // Run inside backup/ with the backup's bare name.
    const std::filesystem::path before = std::filesystem::current_path();
    // The bare name resolves only inside backup/; the old directory is restored before the ASSERT,
    // which would return early and leave later steps in the wrong folder.
    std::filesystem::current_path(dir_ / "backup");
    const ToolRun inside = runTool(dir_, {"restore", name});
    std::filesystem::current_path(before);
    ASSERT_EQ(inside.exitCode, 0) << inside.err;
    EXPECT_EQ(inside.out, file_.string() + "\n");
    EXPECT_EQ(readBytes(file_), kProfile);
    // The restore wrote the profile above the backup folder and made no Vnovla.ini inside it.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "backup" / "Vnovla.ini"));

    // The same bytes under a backup's name outside a backup folder, and a link in one.
    std::filesystem::create_directories(dir_ / "any" / "dir");
    std::filesystem::copy_file(kept.made, dir_ / "any" / "dir" / name);
    writeBytes(dir_ / "private", "[Secret]\r\nk=v\r\n");
    // A backup-shaped name inside a backup folder that is a symbolic link to an unrelated file.
    const std::filesystem::path link = dir_ / "backup" / "Vnovla-20260101-000000-000.ini";
    std::filesystem::create_symlink(dir_ / "private", link);
    for (const std::filesystem::path& refused : {dir_ / "any" / "dir" / name, link}) {
        SCOPED_TRACE(refused.string());
        const ToolRun run = runTool(dir_, {"restore", refused.string()});
        // Both the stray copy and the link are refused with status 2 and print nothing on stdout.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("バックアップとして使えません"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The refused copy did not write a profile in the folder above its own.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "any" / "Vnovla.ini"));
    EXPECT_EQ(readBytes(file_), kProfile);
    // Listed: the backup kept first and the one the restore kept, never the link.
    const ToolRun listed = runTool(dir_, {"backups", file_.string()});
    // Exactly two newlines: the backup made first and the one the restore kept, so the link is not
    // listed.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 2) << listed.out;
    EXPECT_EQ(listed.out.find(link.filename().string()), std::string::npos) << listed.out;
}

TEST_F(VnovlaProfileTest, exportOfAMissingProfileIsAnError)
{
    const std::filesystem::path mistyped = dir_ / "Vnovl.ini";
    const ToolRun run = runTool(dir_, {"export", "--json", mistyped.string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // A mistyped profile name is an error with status 2 naming the path, unlike get, which treats
    // a missing file as empty.
    EXPECT_NE(run.err.find(mistyped.string()), std::string::npos) << run.err;
    // The icon file alone may be missing: a profile without icons.
    EXPECT_EQ(runTool(dir_, {"export", "--json", file_.string()}).exitCode, 0);
}

} // namespace
} // namespace vnovla::test
