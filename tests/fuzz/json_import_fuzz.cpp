// Fuzz target for the JSON import of pages.
//
// Every input is imported into a small profile. Besides never crashing, hanging or leaking: a
// refused document leaves both files byte for byte as they were, and so does an accepted one
// without icon files for the icon file; an accepted one exports again as a document that is
// itself accepted and whose import changes nothing more.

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
constexpr std::string_view kIcons = "[IconPath]\r\n00=/icons/ls.png\r\n35=/icons/free.ico\r\n";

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
    const std::filesystem::path iconPath = path.parent_path() / "icon.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << kProfile;
    std::ofstream(iconPath, std::ios::binary | std::ios::trunc) << kIcons;
    // No backups pile up: the folder is the profile's own.
    std::error_code ignored;
    std::filesystem::remove_all(path.parent_path() / "backup", ignored);

    profile::ProfileFile settings(path);
    profile::ProfileFile icons(iconPath);
    const exchange::ImportPlan plan = exchange::planImport(json, settings, icons);
    const profile::WriteStatus status = exchange::importJson(json, settings, icons);
    check(status.ok() == plan.error.empty(), "the plan and the import disagree");
    if (!status.ok()) {
        check(slurp(path) == kProfile, "a refused import changed the settings file");
        check(slurp(iconPath) == kIcons, "a refused import changed the icon file");
        return 0;
    }
    // A key can also be spelt with escapes ("icon\\u0046ile").
    if (json.find("iconFile") == std::string_view::npos &&
        json.find("\\u") == std::string_view::npos)
        check(slurp(iconPath) == kIcons, "a document without icon files changed the icon file");

    const std::string exported = exchange::exportJson(settings, icons);
    profile::ProfileFile fresh(path);
    profile::ProfileFile freshIcons(iconPath);
    const exchange::ImportPlan again = exchange::planImport(exported, fresh, freshIcons);
    check(again.error.empty(), "an export is refused");
    check(exchange::importJson(exported, fresh, freshIcons).ok(), "an export does not import");
    check(exchange::exportJson(fresh, freshIcons) == exported,
          "an export imports as something else");
    return 0;
}
