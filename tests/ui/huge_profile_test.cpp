// The largest profile the launcher allows, with every value as long as a hand-made file can
// make it: 1001 pages of ten buttons, 10,000-character paths and page titles (about 110 MB).
// The window opens it, goes through every page and the title list and saves it at exit
// without a stall. Prints the figures; the bounds are loose enough for a sanitizer build on a
// shared machine and still catch work that grows with the file on every page switch.

#include "ui/launcher_window_fixture.h"

#include "pages/icon_cache.h"
#include "platform/linux/gio_icons.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLastPage = 1000;
constexpr std::size_t kLongValue = 10'000;

// A value of `length` bytes that begins with head; the rest is a path of numbered folders.
std::string longText(std::string_view head, std::size_t length)
{
    static const std::string folders = [] {
        std::string text;
        while (text.size() < 3 * kLongValue)
            text += "/folder-" + std::to_string(text.size());
        return text;
    }();
    std::string text(head);
    text.append(folders, 0, length - std::min(length, text.size()));
    return text;
}

std::string hugeProfile()
{
    // 5,000 double-byte characters (題 in CP932), then 5,000 ASCII ones: 10,000 characters in
    // 15,000 bytes, after the page number.
    std::string doubleBytes;
    for (std::size_t i = 0; i < kLongValue / 2; ++i)
        doubleBytes += "\x91\xE8";
    std::string text = "[Window]\r\nPage=" + std::to_string(kLastPage) + "\r\nNow=0\r\n[Title]\r\n";
    text.reserve(120'000'000);
    for (int page = 0; page <= kLastPage; ++page) {
        const std::string title = std::to_string(page) + " " + doubleBytes;
        text +=
            std::to_string(page) + "=" + longText(title, title.size() + kLongValue / 2) + "\r\n";
    }
    text += "[Path]\r\n";
    for (int page = 0; page <= kLastPage; ++page) {
        for (int slot = 0; slot < pages::kSlotCount; ++slot) {
            const std::string key = pages::entryKey(page, slot);
            text += key + "=" + longText("/home/user/" + key, kLongValue) + "\r\n";
        }
    }
    text += "[PopUp]\r\n";
    for (int page = 0; page <= kLastPage; ++page) {
        for (int slot = 0; slot < pages::kSlotCount; ++slot)
            text += pages::entryKey(page, slot) + "=Button " + pages::entryKey(page, slot) + "\r\n";
    }
    return text;
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class HugeProfileTest : public test::LauncherWindowTest
{
protected:
    // Painted now, as the window system would ask for it.
    void paint() { (void)window->grab(); }
};

TEST_F(HugeProfileTest, opensGoesThroughEveryPageAndTheTitleListAndSavesWithoutAStall)
{
    const auto making = Clock::now();
    const std::string bytes = hugeProfile();
    test::writeBytes(dir / "Vnovla.ini", bytes);
    const double made = milliseconds(Clock::now() - making);

    // Open: the window built over the file with the desktop's icons, shown and painted.
    const auto opening = Clock::now();
    platform::linux_desktop::GioIcons desktopIcons;
    pages::IconCache icons(desktopIcons);
    store = std::make_unique<profile::ProfileStore>(dir.path());
    dialogWindows = std::make_unique<ui::DialogWindows>(ui::DialogServices{&icons});
    pages::LauncherServices services{shell, dialogs, clock, screens, recent, dialogWindows.get()};
    services.icons = &icons;
    build(services);
    dialogWindows->setParent(window.get());
    window->setIcons(&icons);
    window->load();
    window->show();
    paint();
    const double open = milliseconds(Clock::now() - opening);

    // Every page in turn, as holding the scroll bar's arrow does, each one painted.
    auto* scrollBar = child<QScrollBar>("ScrNo");
    ASSERT_EQ(scrollBar->maximum(), kLastPage);
    std::vector<double> switches;
    for (int page = 1; page <= kLastPage; ++page) {
        const auto started = Clock::now();
        scrollBar->setValue(page);
        paint();
        switches.push_back(milliseconds(Clock::now() - started));
    }
    EXPECT_EQ(child<QLabel>("LblNo")->text(), QString::number(kLastPage));
    EXPECT_TRUE(child<QLabel>("LblTitle")->text().startsWith(QStringLiteral("1000 題題")));

    // The title list: opened, scrolled to its end and back, a row chosen.
    const auto listing = Clock::now();
    QTest::mouseDClick(child<QLabel>("LblTitle"), Qt::LeftButton);
    auto* list = child<QListWidget>("LstJanp");
    ASSERT_TRUE(list->isVisible());
    paint();
    const double listOpen = milliseconds(Clock::now() - listing);
    ASSERT_EQ(list->count(), kLastPage + 1);
    const auto scrolling = Clock::now();
    for (int row = 0; row <= kLastPage; row += 25) {
        list->scrollToItem(list->item(row));
        paint();
    }
    list->scrollToBottom();
    paint();
    const double listScroll = milliseconds(Clock::now() - scrolling);
    const auto jumping = Clock::now();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(list->count() - 1)).center());
    paint();
    const double listJump = milliseconds(Clock::now() - jumping);

    // Exit: the window state saved into the file, every other byte kept.
    const auto closing = Clock::now();
    window->close();
    const double save = milliseconds(Clock::now() - closing);
    // The icons go before the window that uses them.
    window.reset();
    EXPECT_TRUE(dialogs.messages.empty());
    // (Compared as a whole: a failure must not print 110 MB.)
    const std::string saved = test::readBytes(dir / "Vnovla.ini");
    const std::string_view pages = std::string_view(bytes).substr(bytes.find("[Title]"));
    const std::size_t savedPages = saved.find("[Title]");
    EXPECT_TRUE(savedPages != std::string::npos &&
                std::string_view(saved).substr(savedPages, pages.size()) == pages)
        << "the pages changed at exit";

    const double slowest = *std::max_element(switches.begin(), switches.end());
    std::printf("%zu-byte profile made in %.0f ms: open %.0f ms; page switch median %.2f ms, "
                "slowest %.1f ms; "
                "title list open %.1f ms, scrolled %.1f ms, jump %.1f ms; exit save %.0f ms\n",
                bytes.size(), made, open, median(switches), slowest, listOpen, listScroll, listJump,
                save);
    RecordProperty("open_ms", static_cast<int>(open));
    RecordProperty("switch_median_us", static_cast<int>(median(switches) * 1000));
    RecordProperty("switch_slowest_ms", static_cast<int>(slowest));
    EXPECT_LT(open, 20'000);
    EXPECT_LT(median(switches), 100);
    EXPECT_LT(slowest, 1'000);
    EXPECT_LT(listOpen, 2'000);
    EXPECT_LT(listJump, 1'000);
    EXPECT_LT(save, 20'000);
}

} // namespace
} // namespace vnovla
