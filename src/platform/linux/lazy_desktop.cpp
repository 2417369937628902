/*
 * Loads the desktop module once, on demand. DesktopLoader tries each folder until a module's entry
 * function answers. Each Lazy class hands LazyService a maker that builds its service from that
 * module at first use. provideWindowsPaths routes the Windows path resolver's questions through
 * the same loader.
 */
#include "platform/linux/lazy_desktop.h"

#include <dlfcn.h>

#include <utility>

namespace vnovla::platform::linux_desktop {

namespace {

constexpr const char* kModuleFile = "vnovla-desktop.so";

} // namespace

DesktopLoader::DesktopLoader(std::vector<std::string> folders,
                             std::function<void(const texts::Text&)> report)
    : folders_(std::move(folders)), report_(std::move(report))
{}

DesktopModule* DesktopLoader::module()
{
    // Only the first call searches; later calls return what it found, null after a failure, so the
    // failure is reported at most once.
    if (std::exchange(tried_, true))
        return module_;
    // What each folder answered, one a line: the loader's own words or a missing entry.
    texts::Text errors = texts::Text::verbatim("");
    // Each error goes after a line break: two failures A and B turn the empty text into a break
    // and A, then a break, A, a break and B, which then ends the message below.
    const auto addError = [&errors](texts::Text error) {
        errors = texts::Text("%1\n%2").arg(std::move(errors)).arg(std::move(error));
    };
    for (const std::string& folder : folders_) {
        // An empty entry is skipped rather than turned into a path at the root.
        if (folder.empty())
            continue;
        const std::string path = folder + "/" + kModuleFile;
        // Bound at once, so that a module that does not fit this program fails here and not
        // at some later call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = dlerror();
            addError(texts::Text::verbatim(error ? std::string(error) : path));
            continue;
        }
        using Entry = DesktopModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "vnovla_desktop_module"));
        // A module whose entry function is missing or answers null is closed and the next folder
        // tried; a module that answered stays open.
        module_ = entry ? entry() : nullptr;
        if (module_ != nullptr)
            return module_;
        addError(texts::Text(VNOVLA_TEXT("%1: vnovla_desktop_module がありません")).arg(path));
        dlclose(handle);
    }
    failure_ =
        texts::Text(VNOVLA_TEXT("デスクトップ機能のモジュール %1 を読み込めないため、項目の起動、"
                                "アイコンの表示、システムのコマンドが使えません。"
                                "インストールし直してください。%2"))
            .arg(kModuleFile)
            .arg(std::move(errors));
    if (report_)
        report_(failure_);
    return nullptr;
}

LazyShell::LazyShell(DesktopLoader& loader, std::string programFolder)
    : shell_(loader, [programFolder = std::move(programFolder)](DesktopModule& module) {
          return module.shell(programFolder);
      })
{}

LazyIcons::LazyIcons(DesktopLoader& loader, DefaultApplicationFiles defaultApplications)
    : icons_(loader, [](DesktopModule& module) { return module.icons(); }),
      defaultApplications_(std::move(defaultApplications))
{}

LazyApplications::LazyApplications(DesktopLoader& loader)
    : applications_(loader, [](DesktopModule& module) { return module.applications(); })
{}

// The service is made with parent_ as it stands at the first call, so setParent must come before
// that call to reach it.
LazyDesktopActions::LazyDesktopActions(DesktopLoader& loader)
    : actions_(loader, [this](DesktopModule& module) { return module.desktopActions(parent_); })
{}

void provideWindowsPaths(DesktopLoader& loader)
{
    // The loader is captured by reference and must outlive these providers; each loads the module
    // at its first call and, without it, answers no mounts, the load failure, or no network
    // shares.
    windows_paths::localSystem().setProviders({
        [&loader] {
            DesktopModule* module = loader.module();
            return module ? module->windowsMounts() : std::vector<std::string>{};
        },
        [&loader](const std::string& path) {
            DesktopModule* module = loader.module();
            if (!module)
                return windows_paths::ShortcutReading{std::nullopt, loader.failure()};
            return module->readShortcut(path);
        },
        [&loader] {
            DesktopModule* module = loader.module();
            return module && module->opensNetworkShares();
        },
    });
}

} // namespace vnovla::platform::linux_desktop
