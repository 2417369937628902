// Fuzz target for the JSON import of pages.
//
// Every input is imported into a small profile. Besides never crashing, hanging or leaking: a
// refused document leaves the file byte for byte as it was; an accepted one exports again as a
// document that is itself accepted and whose import changes nothing more.

#include "exchange/profile_json.h"
#include "profile/profile_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace vnovla;

void check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "json_import_fuzz: %s\n", what);
    std::abort();
}

// Pages 0 to 3, two of them with buttons, one title in Japanese (CP932).
constexpr std::string_view kProfile =
    "[Window]\r\nPage=3\r\nNow=0\r\n[Title]\r\n0=\x83\x81\x83\x43"
    "\x83\x93\r\n[Path]\r\n00=/usr/bin/ls\r\n21=C:\\tools\\a.exe\r\n"
    "[PopUp]\r\n00=ls\r\n[Icon]\r\n21=2\r\n";

// One file per process, in memory where there is a /dev/shm: every input writes it.
const std::filesystem::path& profilePath()
{
    static const std::filesystem::path* const path = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const auto folder = base / ("vnovla-json-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder, error);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(profilePath().parent_path(), ignored);
        });
        return new std::filesystem::path(folder / "Vnovla.ini");
    }();
    return *path;
}

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return -1;
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path& path = profilePath();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kProfile;
    // No backups pile up: the folder is the profile's own.
    std::error_code ignored;
    std::filesystem::remove_all(path.parent_path() / "backup", ignored);

    profile::ProfileFile settings(path);
    const exchange::ImportPlan plan = exchange::planImport(json, settings);
    const profile::WriteStatus status = exchange::importJson(json, settings);
    check(status.ok() == plan.error.empty(), "the plan and the import disagree");
    if (!status.ok()) {
        check(slurp(path) == kProfile, "a refused import changed the file");
        return 0;
    }

    const std::string exported = exchange::exportJson(settings);
    profile::ProfileFile fresh(path);
    const exchange::ImportPlan again = exchange::planImport(exported, fresh);
    check(again.error.empty(), "an export is refused");
    check(exchange::importJson(exported, fresh).ok(), "an export does not import");
    check(exchange::exportJson(fresh) == exported, "an export imports as something else");
    return 0;
}
