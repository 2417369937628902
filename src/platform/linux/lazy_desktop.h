#pragma once

#include "platform/linux/default_application_files.h"
#include "platform/linux/desktop_module.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace vnovla::platform::linux_desktop {

// Loads the desktop module (vnovla-desktop.so) the first time a service of it is used, from
// the first of the given folders that holds it. A module that cannot be loaded is reported
// once, through `report`, and the services then do nothing and say so where they can.
class DesktopLoader
{
public:
    DesktopLoader(std::vector<std::string> folders, std::function<void(const std::string&)> report);
    DesktopLoader(const DesktopLoader&) = delete;
    DesktopLoader& operator=(const DesktopLoader&) = delete;
    // The module stays loaded to the end of the program: what it made may be in use until then.
    ~DesktopLoader() = default;

    // The module, loaded now if it was not yet; null when it cannot be.
    DesktopModule* module();

    // Why the module could not be loaded, for the services to say; empty while it can.
    const std::string& failure() const { return failure_; }

private:
    std::vector<std::string> folders_;
    std::function<void(const std::string&)> report_;
    DesktopModule* module_ = nullptr;
    bool tried_ = false;
    std::string failure_;
};

// The module's services behind core's interfaces, each made at its first use.
class LazyShell final : public Shell
{
public:
    LazyShell(DesktopLoader& loader, std::string programFolder);
    ~LazyShell() override;

    void launch(const LaunchRequest& request) override;
    void startWithArgument(const std::string& program, const std::string& argument) override;

private:
    Shell* made();

    DesktopLoader& loader_;
    std::string programFolder_;
    std::unique_ptr<Shell> shell_;
};

// The module's pictures. Whether the default applications changed is told without the
// module, by the files they are kept in: a start whose pictures all come from the icon cache
// loads no GIO.
class LazyIcons final : public Icons
{
public:
    explicit LazyIcons(DesktopLoader& loader,
                       DefaultApplicationFiles defaultApplications = DefaultApplicationFiles());
    ~LazyIcons() override;

    std::string associatedProgram(const std::string& path) override;
    Picture picture(const pages::IconRequest& request, int sizePixels) override;
    std::uint64_t defaultApplicationsStamp() override;

private:
    Icons* made();

    DesktopLoader& loader_;
    DefaultApplicationFiles defaultApplications_;
    std::unique_ptr<Icons> icons_;
};

// The module's list of installed applications, loaded when the picker first opens.
class LazyApplications final : public Applications
{
public:
    explicit LazyApplications(DesktopLoader& loader) : loader_(loader) {}

    std::vector<Application> installed() override;

private:
    DesktopLoader& loader_;
    std::unique_ptr<Applications> applications_;
};

class LazyDesktopActions final : public DesktopActions
{
public:
    explicit LazyDesktopActions(DesktopLoader& loader);
    ~LazyDesktopActions() override;

    // Where the progress of a long trash emptying is shown.
    void setParent(QWidget* parent) { parent_ = parent; }

    bool canRun(const std::string& program) const override;
    ActionResult run(const std::vector<std::string>& argv) override;
    bool hasFolder(SpecialFolder folder) const override;
    ActionResult openFolder(SpecialFolder folder) override;
    ActionResult emptyTrash() override;
    bool canPowerOff() const override;
    ActionResult powerOff() override;

private:
    DesktopActions* made() const;
    ActionResult missing() const;

    DesktopLoader& loader_;
    QWidget* parent_ = nullptr;
    mutable std::unique_ptr<DesktopActions> actions_;
};

} // namespace vnovla::platform::linux_desktop
