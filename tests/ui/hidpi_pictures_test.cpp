// Button pictures on a screen with two device pixels to the logical one (QT_SCALE_FACTOR=2):
// the editor's preview draws a large icon as the launch buttons do, sharp and at full size.

#include "editor/editor_presenter.h"
#include "fakes/fake_icons.h"
#include "pages/page_face.h"
#include "platform/icons.h"
#include "profile/profile_store.h"
#include "ui/editor_dialog.h"
#include "ui/launch_button.h"

#include "fakes/fake_dialogs.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include <cstdlib>
#include <string>

namespace vnovla {
namespace {

// Before main(): Qt reads the scale factor when the application starts.
[[maybe_unused]] const bool twiceTheScale = [] {
    setenv("QT_SCALE_FACTOR", "2", 1);
    return true;
}();

TEST(HiDpiPicturesTest, theEditorPreviewIsDrawnLikeTheLaunchButtons)
{
    test::TempDir dir;
    test::writeBytes(dir / "Vnovla.ini", "[Path]\n01=/opt/tool/run\n");
    profile::ProfileStore store(dir.path());
    test::FakeDialogs dialogs;
    // Any request, at any size, gets a square of one colour.
    test::FakeIcons icons;
    icons.everyFileOpensItself = true;
    icons.draw = [](const pages::IconRequest&, int size) {
        return test::FakeIcons::filled(size, 0xff2040c0u);
    };
    std::string iconFolder;

    ui::LaunchButton button;
    button.showFace(pages::buttonFace("tool", "/opt/tool/run", "", ""), &icons);
    ASSERT_EQ(button.devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 was not applied";
    const QPixmap onButton = button.icon().pixmap(button.iconSize(), button.devicePixelRatioF());

    ui::EditorDialog editor;
    editor::EditorPresenter presenter(editor, {store, dialogs, &icons, iconFolder});
    presenter.open(0, 1);
    const auto* preview = editor.findChild<QLabel*>(QStringLiteral("PicIcon"));
    ASSERT_NE(preview, nullptr);
    const QPixmap shown = preview->pixmap();

    EXPECT_EQ(onButton.size(), QSize(64, 64));
    EXPECT_EQ(shown.size(), onButton.size()) << "as many pixels as the button's picture";
    EXPECT_EQ(shown.deviceIndependentSize(), onButton.deviceIndependentSize())
        << "as large on the screen as the button's picture";
    EXPECT_EQ(shown.deviceIndependentSize(),
              QSizeF(editor::kPreviewPixels, editor::kPreviewPixels));
}

} // namespace
} // namespace vnovla
