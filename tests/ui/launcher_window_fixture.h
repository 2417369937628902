#pragma once

#include "launcher/launcher_screen.h"
#include "pages/launcher_menus.h"
#include "ui/dialog_windows.h"
#include "ui/launcher_window.h"

#include "fakes/fake_clock.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_shell.h"
#include "platform/icons.h"
#include "profile/profile_store.h"
#include "settings/options.h"
#include "support/temp_dir.h"

#include "support/qt_application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <memory>
#include <string>

namespace vnovla::test {

class LauncherWindowTest : public ::testing::Test
{
protected:
    void start(const std::string& settings)
    {
        test::writeBytes(dir.path() / "Vnovla.ini", settings);
        store = std::make_unique<profile::ProfileStore>(dir.path());
        openWindow();
    }

    // Builds the window over `store` with the fake desktop and runs its start-up.
    void openWindow()
    {
        dialogWindows =
            std::make_unique<ui::DialogWindows>(ui::DialogServices{dialogIcons, applications});
        pages::LauncherServices services{shell,   dialogs, clock,
                                         screens, recent,  dialogWindows.get()};
        services.icons = dialogIcons;
        build(services);
        dialogWindows->setParent(window.get());
        window->load();
    }

    // The window, and the screen over its views handed back to it; not yet loaded.
    void build(const pages::LauncherServices& services)
    {
        window.reset();
        window = std::make_unique<ui::LauncherWindow>();
        screen =
            std::make_unique<launcher::LauncherScreen>(*store, options, window->views(), services);
        window->attach(*screen);
    }

    template <typename Widget> Widget* child(const char* name) const
    {
        auto* widget = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // A menu item by its name. The menus are built when first popped up: a test that chooses
    // an item without popping its menu up has them built first.
    QAction* menuItem(const char* name) const
    {
        for (const pages::MenuRoot root :
             {pages::MenuRoot::Context, pages::MenuRoot::Button, pages::MenuRoot::Tray})
            window->menu(root);
        return child<QAction>(name);
    }

    test::TempDir dir;
    settings::Options options;
    test::FakeClock clock;
    test::FakeShell shell{&clock};
    test::FakeDialogs dialogs;
    test::FakeScreenGeometry screens;
    test::FakeRecentDocuments recent;
    std::unique_ptr<profile::ProfileStore> store;
    // The button pictures the dialogs show; none by default.
    platform::Icons* dialogIcons = nullptr;
    // The installed applications the picker lists; none by default.
    platform::Applications* applications = nullptr;
    // The launcher's real dialogs, answering their questions from `dialogs`.
    std::unique_ptr<ui::DialogWindows> dialogWindows;
    // Before the window, which forwards to it: the window goes first.
    std::unique_ptr<launcher::LauncherScreen> screen;
    std::unique_ptr<ui::LauncherWindow> window;
};

} // namespace vnovla::test
