#pragma once

#include "platform/linux/default_application_files.h"
#include "platform/linux/desktop_module.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QWidget;

namespace vnovla::platform::linux_desktop {

// Loads the desktop module (vnovla-desktop.so) the first time a service of it is used, from
// the first of the given folders that holds it. A module that cannot be loaded is reported
// once, through `report`, and the services then do nothing and say so where they can.
class DesktopLoader
{
public:
    DesktopLoader(std::vector<std::string> folders, std::function<void(const texts::Text&)> report);
    DesktopLoader(const DesktopLoader&) = delete;
    DesktopLoader& operator=(const DesktopLoader&) = delete;
    // The module stays loaded to the end of the program: what it made may be in use until then.
    ~DesktopLoader() = default;

    // The module, loaded now if it was not yet; null when it cannot be.
    DesktopModule* module();

    // Why the module could not be loaded, for the services to say; empty while it can.
    const texts::Text& failure() const { return failure_; }

private:
    std::vector<std::string> folders_;
    std::function<void(const texts::Text&)> report_;
    DesktopModule* module_ = nullptr;
    bool tried_ = false;
    texts::Text failure_;
};

// One service of the module behind its core interface, made at its first use: call() hands a
// call to it, or, while the module cannot be loaded, answers what "not available" is for the
// call's result type (nothing, an empty value, a failed action that says why).
template <class Service> class LazyService
{
public:
    using Make = std::function<std::unique_ptr<Service>(DesktopModule&)>;

    LazyService(DesktopLoader& loader, Make make) : loader_(loader), make_(std::move(make)) {}

    // The service, made now if it was not yet; null while the module cannot be loaded.
    Service* get() const
    {
        if (!service_)
            if (DesktopModule* module = loader_.module())
                service_ = make_(*module);
        return service_.get();
    }

    template <class Result, class... Parameters, class... Arguments>
    Result call(Result (Service::*method)(Parameters...), Arguments&&... arguments) const
    {
        if (Service* service = get())
            return (service->*method)(std::forward<Arguments>(arguments)...);
        return unavailable<Result>();
    }

    template <class Result, class... Parameters, class... Arguments>
    Result call(Result (Service::*method)(Parameters...) const, Arguments&&... arguments) const
    {
        if (const Service* service = get())
            return (service->*method)(std::forward<Arguments>(arguments)...);
        return unavailable<Result>();
    }

private:
    template <class Result> Result unavailable() const
    {
        if constexpr (std::is_same_v<Result, ActionResult>)
            return {false, loader_.failure()};
        else if constexpr (!std::is_void_v<Result>)
            return Result{};
    }

    DesktopLoader& loader_;
    Make make_;
    mutable std::unique_ptr<Service> service_;
};

// The module's services as the launcher holds them from its start.
class LazyShell final : public Shell
{
public:
    LazyShell(DesktopLoader& loader, std::string programFolder);

    void launch(const LaunchRequest& request) override { shell_.call(&Shell::launch, request); }
    void startWithArgument(const std::string& program, const std::string& argument) override
    {
        shell_.call(&Shell::startWithArgument, program, argument);
    }

private:
    LazyService<Shell> shell_;
};

// Whether the default applications changed is told without the module, by the files they are
// kept in: a start whose pictures all come from the icon cache loads no GIO.
class LazyIcons final : public Icons
{
public:
    explicit LazyIcons(DesktopLoader& loader,
                       DefaultApplicationFiles defaultApplications = DefaultApplicationFiles());

    std::string associatedProgram(const std::string& path) override
    {
        return icons_.call(&Icons::associatedProgram, path);
    }
    Picture picture(const pages::IconRequest& request, int sizePixels) override
    {
        return icons_.call(&Icons::picture, request, sizePixels);
    }
    std::uint64_t defaultApplicationsStamp() override { return defaultApplications_.stamp(); }

private:
    LazyService<Icons> icons_;
    DefaultApplicationFiles defaultApplications_;
};

// Loaded when the application picker first opens.
class LazyApplications final : public Applications
{
public:
    explicit LazyApplications(DesktopLoader& loader);

    std::vector<Application> installed() override
    {
        return applications_.call(&Applications::installed);
    }

private:
    LazyService<Applications> applications_;
};

// Lets the resolution of Windows paths ask the desktop module for mounts, shortcuts and
// network shares, loading it only when a page holds such a path.
void provideWindowsPaths(DesktopLoader& loader);

class LazyDesktopActions final : public DesktopActions
{
public:
    explicit LazyDesktopActions(DesktopLoader& loader);

    // Where the progress of a long trash emptying is shown.
    void setParent(QWidget* parent) { parent_ = parent; }

    bool canRun(const std::string& program) const override
    {
        return actions_.call(&DesktopActions::canRun, program);
    }
    ActionResult run(const std::vector<std::string>& argv) override
    {
        return actions_.call(&DesktopActions::run, argv);
    }
    bool hasFolder(SpecialFolder folder) const override
    {
        return actions_.call(&DesktopActions::hasFolder, folder);
    }
    ActionResult openFolder(SpecialFolder folder) override
    {
        return actions_.call(&DesktopActions::openFolder, folder);
    }
    ActionResult emptyTrash() override { return actions_.call(&DesktopActions::emptyTrash); }
    bool canPowerOff() const override { return actions_.call(&DesktopActions::canPowerOff); }
    ActionResult powerOff() override { return actions_.call(&DesktopActions::powerOff); }

private:
    QWidget* parent_ = nullptr;
    LazyService<DesktopActions> actions_;
};

} // namespace vnovla::platform::linux_desktop
