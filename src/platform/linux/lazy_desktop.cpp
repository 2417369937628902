#include "platform/linux/lazy_desktop.h"

#include <dlfcn.h>

#include <utility>

namespace vnovla::platform::linux_desktop {

namespace {

constexpr const char* kModuleFile = "vnovla-desktop.so";

} // namespace

DesktopLoader::DesktopLoader(std::vector<std::string> folders,
                             std::function<void(const std::string&)> report)
    : folders_(std::move(folders)), report_(std::move(report))
{}

DesktopModule* DesktopLoader::module()
{
    if (std::exchange(tried_, true))
        return module_;
    std::string errors;
    for (const std::string& folder : folders_) {
        if (folder.empty())
            continue;
        const std::string path = folder + "/" + kModuleFile;
        // Bound at once, so that a module that does not fit this program fails here and not
        // at some later call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = dlerror();
            errors += "\n" + (error ? std::string(error) : path);
            continue;
        }
        using Entry = DesktopModule* (*)();
        auto entry = reinterpret_cast<Entry>(dlsym(handle, "vnovla_desktop_module"));
        module_ = entry ? entry() : nullptr;
        if (module_ != nullptr)
            return module_;
        errors += "\n" + path + ": vnovla_desktop_module がありません";
        dlclose(handle);
    }
    failure_ = std::string("デスクトップ機能のモジュール ") + kModuleFile +
               " を読み込めないため、項目の起動、アイコンの表示、システムのコマンドが使えません。" +
               "インストールし直してください。" + errors;
    if (report_)
        report_(failure_);
    return nullptr;
}

LazyShell::LazyShell(DesktopLoader& loader, std::string programFolder)
    : loader_(loader), programFolder_(std::move(programFolder))
{}

LazyShell::~LazyShell() = default;

Shell* LazyShell::made()
{
    if (!shell_)
        if (DesktopModule* module = loader_.module())
            shell_ = module->shell(programFolder_);
    return shell_.get();
}

void LazyShell::launch(const LaunchRequest& request)
{
    if (Shell* shell = made())
        shell->launch(request);
}

void LazyShell::startWithArgument(const std::string& program, const std::string& argument)
{
    if (Shell* shell = made())
        shell->startWithArgument(program, argument);
}

LazyIcons::LazyIcons(DesktopLoader& loader, DefaultApplicationFiles defaultApplications)
    : loader_(loader), defaultApplications_(std::move(defaultApplications))
{}

LazyIcons::~LazyIcons() = default;

Icons* LazyIcons::made()
{
    if (!icons_)
        if (DesktopModule* module = loader_.module())
            icons_ = module->icons();
    return icons_.get();
}

std::string LazyIcons::associatedProgram(const std::string& path)
{
    Icons* icons = made();
    return icons ? icons->associatedProgram(path) : std::string();
}

Picture LazyIcons::picture(const pages::IconRequest& request, int sizePixels)
{
    Icons* icons = made();
    return icons ? icons->picture(request, sizePixels) : Picture{};
}

std::uint64_t LazyIcons::defaultApplicationsStamp()
{
    return defaultApplications_.stamp();
}

std::vector<Application> LazyApplications::installed()
{
    if (!applications_)
        if (DesktopModule* module = loader_.module())
            applications_ = module->applications();
    return applications_ ? applications_->installed() : std::vector<Application>{};
}

LazyDesktopActions::LazyDesktopActions(DesktopLoader& loader) : loader_(loader) {}

LazyDesktopActions::~LazyDesktopActions() = default;

DesktopActions* LazyDesktopActions::made() const
{
    if (!actions_)
        if (DesktopModule* module = loader_.module())
            actions_ = module->desktopActions(parent_);
    return actions_.get();
}

ActionResult LazyDesktopActions::missing() const
{
    return {false, loader_.failure()};
}

bool LazyDesktopActions::canRun(const std::string& program) const
{
    DesktopActions* actions = made();
    return actions && actions->canRun(program);
}

ActionResult LazyDesktopActions::run(const std::vector<std::string>& argv)
{
    DesktopActions* actions = made();
    return actions ? actions->run(argv) : missing();
}

bool LazyDesktopActions::hasFolder(SpecialFolder folder) const
{
    DesktopActions* actions = made();
    return actions && actions->hasFolder(folder);
}

ActionResult LazyDesktopActions::openFolder(SpecialFolder folder)
{
    DesktopActions* actions = made();
    return actions ? actions->openFolder(folder) : missing();
}

ActionResult LazyDesktopActions::emptyTrash()
{
    DesktopActions* actions = made();
    return actions ? actions->emptyTrash() : missing();
}

bool LazyDesktopActions::canPowerOff() const
{
    DesktopActions* actions = made();
    return actions && actions->canPowerOff();
}

ActionResult LazyDesktopActions::powerOff()
{
    DesktopActions* actions = made();
    return actions ? actions->powerOff() : missing();
}

} // namespace vnovla::platform::linux_desktop
