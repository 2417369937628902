#include "ui/launcher_window_fixture.h"

#include "fakes/fake_monitors.h"
#include "ui/launcher_ticks.h"

#include "editor/editor_presenter.h"
#include "move/move_presenter.h"
#include "options/options_presenter.h"
#include "pages/launcher_menus.h"
#include "pages/launcher_services.h"
#include "pages/page_face.h"
#include "profile/system_error.h"
#include "remote/launcher_session.h"
#include "remote/portal_shortcut.h"
#include "texts/write_texts.h"
#include "ui/editor_dialog.h"
#include "ui/move_dialog.h"
#include "ui/options_dialog.h"
#include "ui/translation.h"
#include "windows_paths/windows_path.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vnovla {
namespace {

bool hasJapanese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F && c != QChar(0x25BD) && c != QChar(0x2190) && c != QChar(0x2192))
            return true;
    return false;
}

// Still in the source language, or with an access key written "(X)" or "(&X)" after English
// words where the English interface underlines one of their letters.
bool notEnglish(const QString& text)
{
    static const QRegularExpression bracketedKey(QStringLiteral("\\(&?[A-Z]\\)$"));
    return hasJapanese(text) || text.contains(bracketedKey);
}

// The texts a user reads in a window that are not English.
QStringList untranslated(QWidget* root)
{
    QStringList found;
    auto check = [&found](QWidget* widget, const QString& text) {
        if (notEnglish(text))
            found << widget->objectName() + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        check(widget, widget->windowTitle());
        check(widget, widget->toolTip());
        check(widget, widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget))
            check(widget, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(widget, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            check(widget, group->title());
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int index = 0; index < tabs->count(); ++index)
                check(widget, tabs->tabText(index));
        else if (auto* choices = qobject_cast<QComboBox*>(widget))
            for (int index = 0; index < choices->count(); ++index)
                check(widget, choices->itemText(index));
    }
    return found;
}

struct Caption
{
    QString where;
    QString text;
    int needed = 0; // pixels the text takes in the widget's font
    int room = 0;   // pixels the widget gives it
};

// Every single-line caption a window shows, in the order of its widgets, with the room it has.
std::vector<Caption> captions(QWidget* root)
{
    std::vector<Caption> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        QString text;
        int room = widget->width();
        const QStyle* style = widget->style();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap())
                continue;
            text = label->text();
            room = label->contentsRect().width() - 2 * label->margin();
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            text = qobject_cast<QAbstractButton*>(widget)->text();
            room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            text = button->text();
            room -= 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
        }
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            // The tabs side by side against their strip: too wide, and arrows hide some.
            for (int index = 0; index < bar->count(); ++index)
                text += bar->tabText(index) + QLatin1Char('|');
            found.push_back({QStringLiteral("tabs"), text, bar->sizeHint().width(),
                             bar->parentWidget()->width()});
            continue;
        }
        text.remove(QLatin1Char('&'));
        found.push_back(
            {widget->objectName(), text, widget->fontMetrics().horizontalAdvance(text), room});
    }
    return found;
}

// English captions cut off where the Japanese ones were whole. Both windows are built alike,
// so their widgets pair up in order; a caption already too wide in Japanese (a symbol on a
// narrow button) is no fault of the translation.
QStringList clippedByTranslation(const std::vector<Caption>& japanese,
                                 const std::vector<Caption>& english)
{
    QStringList found;
    EXPECT_EQ(japanese.size(), english.size());
    for (std::size_t index = 0; index < std::min(japanese.size(), english.size()); ++index) {
        const Caption& ja = japanese[index];
        const Caption& en = english[index];
        if (en.needed > en.room && en.needed > ja.needed && !en.text.isEmpty())
            found << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                         .arg(en.where, en.text)
                         .arg(en.needed)
                         .arg(en.room);
    }
    return found;
}

std::string lines(const QStringList& list)
{
    return list.join(QLatin1Char('\n')).toStdString();
}

void collectCaptions(const std::vector<pages::MenuItem>& items, std::vector<texts::Text>& into)
{
    for (const pages::MenuItem& item : items) {
        into.push_back(item.caption);
        collectCaptions(item.children, into);
    }
}

class TranslationTest : public test::LauncherWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(english.loadEnglish());
        QCoreApplication::installTranslator(&english);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&english); }

    static QString tr(const char* context, const char* source)
    {
        return QCoreApplication::translate(context, source);
    }

    ui::InterfaceTranslator english;
};

TEST_F(TranslationTest, looksUpThePatternInOneContextAndFillsTheSameValuesIn)
{
    const texts::Text unreadable =
        texts::Text("「%1」を読み込めないため、上書きせずに保存を中止しました（%2）。")
            .arg("/home/u/%2 Vnovla.ini")
            .arg(profile::systemErrorText(EACCES));
    const struct
    {
        texts::Text text;
        const char* expected; // nullptr: no translation, the source is shown
    } cases[] = {
        {"キャンセル", "Cancel"},
        {texts::Text("Page %1 を追加してもよろしいですか？").arg(12), "Add page 12?"},
        {texts::Text("Page %1 :  ボタンNo. %2").arg(3).arg(7), "Page 3 :  Button No. 7"},
        {texts::Text("全ページ数は %1 です。%2 ページ目を表示しますか？").arg(16).arg(16),
         "There are 16 pages. Show page 16?"},
        {"1分後", "In 1 minute"},
        // A value is filled in once, as it is: a path holding "%2" keeps it.
        {unreadable,
         "\"/home/u/%2 Vnovla.ini\" could not be read, so it was not overwritten and nothing "
         "was saved (permission denied)."},
        // Sentences core and the platform used to join from pieces: the value keeps its place.
        {remote::portalCallProblem("AccessDenied"),
         "Cannot register the hot-key with the desktop portal (AccessDenied). Assign \"vnovla "
         "--raise\" to a key in the desktop's shortcut settings to call the launcher with it."},
        {remote::kdeTakenProblem(*remote::parseHotKey("Ctrl+Alt+Space")),
         "Cannot register the hot-key Ctrl+Alt+Space (another shortcut of the desktop uses it). "
         "Please choose another key in the options."},
        {remote::planStart(remote::FolderLock::Unavailable, remote::RuntimeLock::NoRuntimeFolder,
                           false, "")
             .warning,
         "Cannot create the lock file (no runtime folder) that keeps a second copy from "
         "starting, so the launcher starts without checking."},
        {windows_paths::problemText(
             {windows_paths::Problem::MappedFolderMissing, "E:\\a.txt", false, "/mnt/データ"},
             "E:\\a.txt"),
         "This item cannot be opened:\nE:\\a.txt\nThe folder mapped under [Drives] in Vnovla.ini "
         "does not exist:\n/mnt/データ\nMap a drive by writing its folder under [Drives] in "
         "Vnovla.ini, as in \"C=/mnt/windows\" (vnovla-profile set Vnovla.ini Drives C "
         "/mnt/windows)."},
        {texts::Text::verbatim("キャンセル"), "キャンセル"},
        {"Page 3 に登録済みのテキスト", nullptr},
        {"未知のテキスト", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString expected =
            c.expected ? QString::fromUtf8(c.expected) : QString::fromStdString(c.text.japanese());
        EXPECT_EQ(ui::translated(c.text), expected) << c.text.japanese();
    }
    // The table answers in its one context only: what lupdate and the program agree on.
    EXPECT_EQ(QCoreApplication::translate("vnovla::ui::EditorDialog", "キャンセル"),
              QStringLiteral("キャンセル"));
}

QStringList untranslatedSources(const std::vector<texts::Text>& sources)
{
    QStringList missing;
    for (const texts::Text& source : sources) {
        if (const QString text = ui::translated(source); notEnglish(text))
            missing << text;
    }
    return missing;
}

// The texts lupdate finds in the sources (marked VNOVLA_TEXT in core, translated("...") in
// the windows), whatever context it guesses for them.
QStringList markedSources()
{
    QTemporaryDir out;
    const QString extracted = out.filePath(QStringLiteral("extracted.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(VNOVLA_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-tr-function-alias"),
                   QStringLiteral("QT_TR_NOOP+=VNOVLA_TEXT,QT_TR_NOOP+=translated"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                   QStringLiteral(VNOVLA_SOURCE_DIR "/src"), QStringLiteral("-ts"), extracted});
    lupdate.waitForFinished(120'000);
    // Its notes on classes without Q_OBJECT are about contexts, which the program does not use.
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile file(extracted);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList sources;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"source")
            sources << xml.readElementText();
    return sources;
}

// The table is complete: every text marked in the sources, and what core puts together at run
// time from marked pieces (the menus as the window builds them, a refused value named in each
// way the windows name it). A text added without its English entry fails here, named, instead
// of showing Japanese in the English interface; a menu caption left unmarked fails too, as
// nothing else would keep its entry.
TEST_F(TranslationTest, everyTextOfTheProgramHasAnEnglishEntry)
{
    const QStringList marked = markedSources();
    EXPECT_GE(marked.size(), 250);
    std::vector<texts::Text> inSources;
    for (const QString& source : marked)
        inSources.emplace_back(source.toStdString());

    std::vector<texts::Text> menus;
    collectCaptions(pages::contextMenu(pages::MenuState{}).items, menus);
    collectCaptions(pages::buttonMenu().items, menus);
    pages::MenuState state;
    state.currentPage = 1;
    collectCaptions(pages::trayMenu(state, pages::PageFace{}).items, menus);
    QStringList unmarked;
    for (const texts::Text& caption : menus)
        if (const QString source = QString::fromStdString(caption.source());
            !caption.isVerbatim() && hasJapanese(source) && !marked.contains(source))
            unmarked << source;
    EXPECT_EQ(lines(unmarked), "");

    // Refused values as the windows name them: a drop or a title (button naming), a
    // transfer (page and button), and a switch to UTF-8 that would cut another value.
    using Code = profile::WriteStatus::Code;
    const struct
    {
        Code code;
        const char* section;
        const char* key;
        texts::RefusalNaming naming;
    } refusals[] = {
        {Code::InvalidValue, "Path", "12", texts::RefusalNaming::Button},
        {Code::TooLong, "Path", "12", texts::RefusalNaming::Button},
        {Code::TooLong, "PopUp", "12", texts::RefusalNaming::Button},
        {Code::TooLong, "Title", "1", texts::RefusalNaming::Button},
        {Code::TooLong, "Path", "12", texts::RefusalNaming::PageAndButton},
        {Code::TooLong, "PopUp", "12", texts::RefusalNaming::PageAndButton},
        {Code::TooLong, "IconPath", "12", texts::RefusalNaming::Field},
        {Code::WouldCut, "Path", "12", texts::RefusalNaming::Field},
        {Code::WouldCut, "PopUp", "12", texts::RefusalNaming::Button},
        {Code::WouldCut, "IconPath", "12", texts::RefusalNaming::Button},
        {Code::WouldCut, "Title", "1", texts::RefusalNaming::Button},
    };
    std::vector<texts::Text> refused;
    for (const auto& r : refusals)
        refused.push_back(texts::writeFailure(
            profile::WriteStatus::failure(r.code, "", r.section, r.key), r.naming));

    const struct
    {
        const char* where;
        const std::vector<texts::Text>& texts;
    } sources[] = {
        {"marked in the sources", inSources},
        {"menus", menus},
        {"refused values", refused},
    };
    for (const auto& source : sources)
        EXPECT_EQ(lines(untranslatedSources(source.texts)), "") << source.where;
}

// Every text of every menu (submenus included) a window owns, with the item's name.
QStringList menuTexts(QWidget* root)
{
    QStringList texts;
    for (const QMenu* menu : root->findChildren<QMenu*>()) {
        texts << menu->objectName() + QStringLiteral(": ") + menu->title();
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->objectName() + QStringLiteral(": ") + action->text();
    }
    return texts;
}

// The texts that are not English. Stored user data (titles, tooltips, drive names) is the
// user's own language and is taken out first.
QStringList notEnglish(const QStringList& texts, const QStringList& userData)
{
    QStringList found;
    for (const QString& text : texts) {
        QString shown = text;
        for (const QString& data : userData)
            shown.remove(data);
        if (notEnglish(shown))
            found << text;
    }
    return found;
}

// Under Lang=en nothing the program says itself stays Japanese: the menus (the tray's
// unregistered slots among them), the gauges' tooltips and the title-bar clock, whatever the
// readings; and the access keys follow one style.
TEST_F(TranslationTest, theRunningWindowSaysEverythingOfItsOwnInEnglish)
{
    const QStringList userData = {QStringLiteral("記録する"), QStringLiteral("作業フォルダ"),
                                  QStringLiteral("メイン"), QStringLiteral("/データ")};
    test::writeBytes(
        dir.path() / "Vnovla.ini",
        "[Window]\r\nTime=True\r\n[Title]\r\n0=\x83\x81\x83\x43\x83\x93\r\n"
        "[Path]\r\n03=/bin/true\r\n[PopUp]\r\n03=\x8b\x4c\x98\x5e\x82\xb7\x82\xe9\r\n");
    store = std::make_unique<profile::ProfileStore>(dir.path());
    test::FakeReadings readings;
    test::FakeSound sound;
    test::FakeWallClock wallClock;
    constexpr std::uint64_t kMb = std::uint64_t{1024} * 1024;
    readings.cpu = 42;
    readings.memory = {8'000 * kMb, 1'234 * kMb, 12'345 * kMb, 6'789 * kMb};
    readings.space["/"] = {250'000 * static_cast<std::int64_t>(kMb),
                           100'000 * static_cast<std::int64_t>(kMb)};
    readings.space["/データ2"] = {2'000 * static_cast<std::int64_t>(kMb),
                                  500 * static_cast<std::int64_t>(kMb)};
    readings.mounted = {{"/", "/"}, {"/データ2", "/データ2"}};
    wallClock.now = {2026, 12, 13, 0, 9, 5, 7};
    build(pages::LauncherServices{.shell = shell,
                                  .dialogs = dialogs,
                                  .clock = clock,
                                  .screens = screens,
                                  .recentDocuments = recent,
                                  .readings = &readings,
                                  .sound = &sound,
                                  .wallClock = &wallClock});
    window->load();
    auto* ticks = window->findChild<ui::LauncherTicks*>();
    ASSERT_NE(ticks, nullptr);
    screen->alarm()->tick();
    // A drive chosen from the list whose name holds a digit of its own.
    screen->monitors()->PicDrive_DblClick();
    screen->monitors()->Drive1_Change(1);
    screen->monitors()->tick();
    QCoreApplication::processEvents();

    window->buildEveryControl();
    QStringList shown = menuTexts(window.get());
    for (const char* gauge :
         {"PicCpu", "PicButuri", "PicKasou", "PicSys", "PicGdi", "PicUser", "PicDrive"}) {
        const QString tip = child<QWidget>(gauge)->toolTip();
        EXPECT_FALSE(tip.isEmpty()) << gauge;
        shown << QLatin1String(gauge) + QStringLiteral(": ") + tip;
    }
    shown << QStringLiteral("caption: ") + window->windowTitle();
    EXPECT_EQ(lines(notEnglish(shown, userData)), "");
    // The figures survive the translation, the drive's own digits among them.
    const QString thousand =
        QStringLiteral("1") + QLocale::system().groupSeparator() + QStringLiteral("234");
    EXPECT_EQ(child<QWidget>("PicButuri")->toolTip().count(thousand) +
                  child<QWidget>("PicDrive")->toolTip().count(QStringLiteral("/データ2")),
              2)
        << lines(shown);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("2026/12/13(Sun)")))
        << window->windowTitle().toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("MnuApp3: 3: 記録する")));
    EXPECT_TRUE(shown.contains(QStringLiteral("MnuApp4: 4: Not registered"))) << lines(shown);

    // A save that fails as the window closes says its cause in English too.
    std::filesystem::remove(dir.path() / "Vnovla.ini");
    std::filesystem::create_directory(dir.path() / "Vnovla.ini");
    window->close();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(lines(notEnglish({ui::translated(dialogs.shown.back())}, userData)), "");
}

TEST_F(TranslationTest, windowsShowNoJapaneseAndNoCaptionIsCutOff)
{
    start("");
    std::string iconFolder;
    // The launcher and its fixed-layout dialogs, built and shown in the current language.
    const auto measure = [&](const std::function<void(QWidget*)>& inspect) {
        openWindow();
        // The controls built at first use too, each as it will show.
        window->buildEveryControl();
        window->show();
        ui::EditorDialog editor(window.get());
        editor::EditorPresenter editing(editor, {*store, dialogs, nullptr, iconFolder});
        editing.open(0, 3);
        ui::MoveDialog mover(nullptr, window.get());
        move::MovePresenter moving(*store, dialogs, mover);
        moving.Form_Load(0, 15);
        editor.show();
        mover.show();
        QCoreApplication::processEvents();
        for (QWidget* shown : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&editor),
                               static_cast<QWidget*>(&mover)})
            inspect(shown);
    };
    std::vector<std::vector<Caption>> japanese;
    QCoreApplication::removeTranslator(&english);
    measure([&](QWidget* shown) { japanese.push_back(captions(shown)); });
    QCoreApplication::installTranslator(&english);
    std::size_t index = 0;
    measure([&](QWidget* shown) {
        const std::string name = shown->objectName().toStdString();
        EXPECT_EQ(lines(untranslated(shown)), "") << name;
        EXPECT_EQ(lines(clippedByTranslation(japanese.at(index++), captions(shown))), "") << name;
    });
}

TEST_F(TranslationTest, theOptionsDialogKeepsItsSizeInEnglish)
{
    start("");
    const auto build = [this] {
        auto dialog = std::make_unique<ui::OptionsDialog>();
        options::OptionsPresenter filling(*store, options, *dialog, dialogs, {}, {1, 2, 3});
        filling.Form_Load();
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    };
    QCoreApplication::removeTranslator(&english);
    const auto japanese = build();
    QCoreApplication::installTranslator(&english);
    const auto dialog = build();
    EXPECT_LE(dialog->sizeHint().width(), japanese->sizeHint().width());
    // A line's height follows the font that draws it; Latin text may take a pixel more.
    EXPECT_LE(dialog->sizeHint().height(), japanese->sizeHint().height() + 2);
    EXPECT_EQ(lines(clippedByTranslation(captions(japanese.get()), captions(dialog.get()))), "");
    EXPECT_EQ(lines(untranslated(dialog.get())), "");
}

TEST_F(TranslationTest, theSameChoicesSaveTheSameFileInEitherLanguage)
{
    // The options dialog holds the most stored choices behind translated captions.
    const auto saveChoices = [this](const char* folderName) {
        const auto folder = dir.path() / folderName;
        std::filesystem::create_directory(folder);
        profile::ProfileStore profile(folder);
        settings::Options live;
        ui::OptionsDialog dialog;
        options::OptionsPresenter presenter(profile, live, dialog, dialogs, {}, {1, 2, 3});
        dialog.attach(presenter);
        presenter.Form_Load();
        dialog.show();
        auto* schemes = dialog.findChild<QComboBox*>(QStringLiteral("CmbCol"));
        schemes->setFocus();
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(schemes, Qt::Key_Down);
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkEnd"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
        return test::readBytes(folder / "Vnovla.ini");
    };
    QCoreApplication::removeTranslator(&english);
    const std::string inJapanese = saveChoices("ja");
    QCoreApplication::installTranslator(&english);
    const std::string inEnglish = saveChoices("en");
    EXPECT_NE(inJapanese.find("EndCheck=1"), std::string::npos) << inJapanese;
    EXPECT_EQ(inEnglish, inJapanese);
}

} // namespace
} // namespace vnovla
