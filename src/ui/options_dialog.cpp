/*
 * Builds the options dialog's five tab pages with layouts, sends each user edit to the options
 * presenter, and takes the presenter's state back through the show methods. Check boxes are stored
 * in checks_ by their OptionCheck index, and showSettings fills them in that order. Programmatic
 * updates block signals or use signals that fire only on user edits, so the presenter is not told
 * its own changes. Closing goes through the presenter: reject, closeEvent and closeDialog share
 * the closing_ flag, so that the dialog closes only after the presenter has decided, and a close
 * that the presenter ordered does not come back to it.
 */
#include "ui/options_dialog.h"

#include "qt/qt_convert.h"

#include "ui/colour_values.h"
#include "ui/dialog_keys.h"
#include "ui/step_scroll_bar.h"
#include "ui/translation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace vnovla::ui {

namespace {

using options::OptionCheck;
using settings::CheckState;

using qt::fromUtf8;

Qt::CheckState toQt(CheckState state)
{
    // Greyed maps to Qt's partial state; any other value comes out unchecked.
    switch (state) {
    case CheckState::Checked:
        return Qt::Checked;
    case CheckState::Greyed:
        return Qt::PartiallyChecked;
    case CheckState::Unchecked:
        break;
    }
    return Qt::Unchecked;
}

// Takes an int because stateChanged reports the state as an int.
CheckState fromQt(int state)
{
    if (state == Qt::Checked)
        return CheckState::Checked;
    return state == Qt::PartiallyChecked ? CheckState::Greyed : CheckState::Unchecked;
}

// The captions of the colour page's rows, one per pair of slots.
constexpr std::array<const char*, options::kColourSlotCount / 2> kSwatchRows{
    "ﾍﾟｰｼﾞﾅﾝﾊﾞｰ", "ﾍﾟｰｼﾞﾀｲﾄﾙ", "ﾎﾞﾀﾝﾅﾝﾊﾞｰ", "CPU使用率", "物理メモリ",
    "仮想メモリ", "ｼｽﾃﾑﾘｿｰｽ",  "GDI ﾘｿｰｽ",  "ﾕｰｻﾞｰﾘｿｰｽ", "ﾄﾞﾗｲﾌﾞの空き"};
// The two columns of each row; slot = row * 2 + column, so row 3, column 1 is slot 7.
constexpr std::array<const char*, 2> kSwatchColumns{"ﾌｫﾝﾄ/ｹﾞｰｼﾞ", "バック"};

// The label is created without a parent and gets one when its layout is installed on a widget.
QLabel* addLabel(QLayout* layout, const char* name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    layout->addWidget(label);
    return label;
}

QGroupBox* frame(const char* name, const QString& caption)
{
    auto* box = new QGroupBox(caption);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    return box;
}

// A read-only box that mirrors a scroll bar, named after the bar's frame.
QLineEdit* mirrorText(const char* name, const QString& accessibleName)
{
    auto* text = new QLineEdit;
    text->setObjectName(QLatin1String(name));
    text->setAccessibleName(accessibleName);
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setMaximumWidth(60);
    text->setAlignment(Qt::AlignRight);
    return text;
}

} // namespace

OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setAccessibleName(windowTitle());
    if (parent)
        setWindowIcon(parent->windowIcon());

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->setAccessibleName(QStringLiteral("タブ"));
    // The pages must be in the order of kTabCaptions, because selectTab chooses a page by the same
    // tab index.
    QWidget* const pages[] = {buildSettings1(), buildSettings2(), buildAlarm(), buildColours(),
                              buildVersion()};
    for (int index = 0; index < options::kTabCount; ++index) {
        QWidget* page = pages[index];
        page->setObjectName(QStringLiteral("Frame1_%1").arg(index));
        const QString caption = fromUtf8(options::kTabCaptions[static_cast<std::size_t>(index)]);
        page->setAccessibleName(caption);
        tabs_->addTab(page, caption);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setAccessibleName(ok->text());
    // As the default button, OK takes Enter pressed in the dialog's other controls; the presenter
    // decides what follows.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { presenter_->BtOK_Click(); });
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
    cancel->setObjectName(QStringLiteral("BtCancel"));
    cancel->setAccessibleName(cancel->text());
    connect(cancel, &QPushButton::clicked, this, [this] { presenter_->BtCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    // A fixed dialog: the window manager offers neither resizing nor maximising, which would
    // only spread the controls apart.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    addContextMenuKey(this);
    swallowUnansweredAccessKeys(this);

    // The captions above are written in the program's source language.
    translateWidgets(this);
}

void OptionsDialog::run(options::OptionsPresenter& presenter)
{
    attach(presenter);
    exec();
}

// stateChanged also fires when showSettings sets the state, which is why it blocks these boxes.
// The box is stored at its enum index, and showSettings relies on that index.
QCheckBox* OptionsDialog::addCheck(OptionCheck check, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    connect(box, &QCheckBox::stateChanged, this,
            [this, check](int state) { presenter_->setCheck(check, fromQt(state)); });
    checks_[static_cast<std::size_t>(check)] = box;
    return box;
}

QWidget* OptionsDialog::buildSettings1()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QCheckBox* startMin = addCheck(OptionCheck::ChkStartMin, "ChkStartMin",
                                   QStringLiteral("VESKA NOVLAを起動直後に最小化"));
    startMin->setToolTip(
        QStringLiteral("「最小化時タスクトレイに入れる」と一緒にチェックすることにより、"
                       "ﾉﾌﾞﾗ起動直後にトレイに格納できます"));
    layout->addWidget(startMin);
    layout->addWidget(
        addCheck(OptionCheck::ChkTray, "ChkTray", QStringLiteral("最小化時タスクトレイに入れる")));

    QGroupBox* all = frame("Frame2", QStringLiteral("【 ALLボタンの設定 】"));
    auto* allLayout = new QVBoxLayout(all);
    allLayout->addWidget(addCheck(OptionCheck::ChkWait, "ChkWait",
                                  QStringLiteral("次のボタンまでの待ち時間を有効")));
    waitBar_ = new StepScrollBar;
    waitBar_->setObjectName(QStringLiteral("ScrAll"));
    waitBar_->setAccessibleName(all->title());
    // Single step 50 and page step 200: from 1000, an arrow goes to 1050 and a click in the trough
    // to 1200.
    waitBar_->setRange(settings::kMinimumWait, settings::kMaximumWait);
    waitBar_->setSingleStep(50);
    waitBar_->setPageStep(200);
    waitBar_->setFocusPolicy(Qt::StrongFocus);
    waitBar_->setMinimumWidth(200);
    connect(waitBar_, &QScrollBar::valueChanged, this,
            [this](int value) { presenter_->ScrAll_Change(value); });
    auto* barRow = new QHBoxLayout;
    addLabel(barRow, "LblAllMin", QStringLiteral("0"));
    barRow->addWidget(waitBar_, 1);
    addLabel(barRow, "LblAllMax", QStringLiteral("5000"));
    allLayout->addLayout(barRow);
    auto* textRow = new QHBoxLayout;
    // Mirrors the bar; showSettings fills it from options.waitText(), and showEvent asks the
    // presenter to refresh it.
    waitText_ = mirrorText("TxtAll", all->title());
    textRow->addWidget(waitText_);
    addLabel(textRow, "LblAllUnit", QStringLiteral("1秒 = 1000"));
    textRow->addStretch();
    allLayout->addLayout(textRow);
    allLayout->addWidget(
        addCheck(OptionCheck::ChkEnd, "ChkEnd", QStringLiteral("実行後VESKA NOVLAを閉じる")));
    allLayout->addWidget(addCheck(OptionCheck::ChkMin, "ChkMin",
                                  QStringLiteral("ボタンで起動後VESKA NOVLAを最小化")));
    layout->addWidget(all);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildSettings2()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(addCheck(OptionCheck::ChkEndTop, "ChkEndTop", QStringLiteral("起動時は")));
    startPageBar_ = new StepScrollBar;
    startPageBar_->setObjectName(QStringLiteral("ScrEndPG"));
    startPageBar_->setAccessibleName(QStringLiteral("起動時に表示するページ"));
    startPageBar_->setFocusPolicy(Qt::StrongFocus);
    startPageBar_->setMinimumWidth(80);
    // Driven both by the user and by showSettings, which blocks this signal while it sets the
    // range and value.
    connect(startPageBar_, &QScrollBar::valueChanged, this,
            [this](int value) { presenter_->ScrEndPG_Change(value); });
    startRow->addWidget(startPageBar_);
    startPageText_ = mirrorText("TxtEndPG", startPageBar_->accessibleName());
    startRow->addWidget(startPageText_);
    addLabel(startRow, "Label7", QStringLiteral("ページを表示する"));
    startRow->addStretch();
    layout->addLayout(startRow);
    layout->addWidget(addCheck(OptionCheck::ChkEndSaikin, "ChkEndSaikin",
                               QStringLiteral("終了時に最近使ったﾌｧｲﾙを空にする")));

    QGroupBox* drop = frame("Frame3", QStringLiteral("【 ボタンにﾌｧｲﾙをドロップした時 】"));
    auto* dropLayout = new QVBoxLayout(drop);
    const QString dropCaptions[] = {QStringLiteral("登録アプリ(*.exe)に渡して起動"),
                                    QStringLiteral("ドロップしたボタンに登録する")};
    for (int index = 0; index < 2; ++index) {
        auto* choice = new QRadioButton(dropCaptions[index]);
        choice->setObjectName(QStringLiteral("Option3_%1").arg(index));
        choice->setAccessibleName(dropCaptions[index]);
        // Both buttons share the group box, so ticking one unticks the other; only the button that
        // comes on reports to the presenter.
        connect(choice, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                presenter_->setChoice(options::OptionGroup::Option3, index);
        });
        dropLayout->addWidget(choice);
        dropChoices_[static_cast<std::size_t>(index)] = choice;
    }
    layout->addWidget(drop);

    // In the room the page leaves below its frame: the dialog keeps its size.
    auto* hotKeyRow = new QHBoxLayout;
    QLabel* hotKeyLabel = addLabel(hotKeyRow, "LblHotKey", QStringLiteral("ホットキー"));
    hotKey_ = new QLineEdit;
    hotKey_->setObjectName(QStringLiteral("TxtHotKey"));
    hotKey_->setAccessibleName(QStringLiteral("ホットキー"));
    hotKey_->setToolTip(QStringLiteral("どこからでもﾉﾌﾞﾗを呼び出すキー（例: Ctrl+Alt+Space）"));
    hotKey_->setMaxLength(40);
    hotKeyLabel->setBuddy(hotKey_);
    // textEdited fires only on user edits, so showHotKey can set the text without a blocker.
    connect(hotKey_, &QLineEdit::textEdited, this,
            [this](const QString& text) { presenter_->TxtHotKey_Change(text.toStdString()); });
    hotKeyRow->addWidget(hotKey_, 1);
    layout->addLayout(hotKeyRow);
    layout->addStretch();
    return page;
}

void OptionsDialog::showHotKeyProblem(const std::string& text)
{
    // An empty text adds nothing.
    if (text.empty())
        return;
    const QString problem = QString::fromStdString(text);
    // The warning icon sits at the field's trailing end. The problem text also goes before the
    // existing tooltip and into the accessible description, so a screen reader hears it too.
    QAction* sign = hotKey_->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                       QLineEdit::TrailingPosition);
    sign->setObjectName(QStringLiteral("HotKeyProblem"));
    sign->setToolTip(problem);
    hotKey_->setToolTip(problem + QLatin1Char('\n') + hotKey_->toolTip());
    hotKey_->setAccessibleDescription(problem);
}

void OptionsDialog::showHotKey(const std::string& text)
{
    // setText does not emit textEdited, so the presenter is not told this text again.
    hotKey_->setText(QString::fromStdString(text));
}

QWidget* OptionsDialog::buildAlarm()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        addCheck(OptionCheck::ChkShow, "ChkShow", QStringLiteral("指定時間にダイアログを出す")));
    layout->addWidget(addCheck(OptionCheck::ChkAlarmSoundOn, "ChkAlarmSoundOn",
                               QStringLiteral("指定時間にアラーム音を鳴らす")));

    QGroupBox* sound = frame("Frame4", QStringLiteral("【 アラーム音の設定 】"));
    auto* soundLayout = new QVBoxLayout(sound);
    const QString captions[] = {QStringLiteral("BEEP音"), QStringLiteral("ｻｳﾝﾄﾞ（*.wav）")};
    for (int index = 0; index < 2; ++index) {
        auto* choice = new QRadioButton(captions[index]);
        choice->setObjectName(QStringLiteral("Option2_%1").arg(index));
        choice->setAccessibleName(captions[index]);
        connect(choice, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                presenter_->setChoice(options::OptionGroup::Option2, index);
        });
        soundLayout->addWidget(choice);
        soundChoices_[static_cast<std::size_t>(index)] = choice;
    }
    auto* pathRow = new QHBoxLayout;
    soundPath_ = new QLineEdit;
    soundPath_->setObjectName(QStringLiteral("TxtSoundPath"));
    soundPath_->setAccessibleName(sound->title());
    // As with the hot key, only the user's typing reaches the presenter.
    connect(soundPath_, &QLineEdit::textEdited, this,
            [this](const QString& text) { presenter_->TxtSoundPath_Change(text.toStdString()); });
    pathRow->addWidget(soundPath_, 1);
    auto* browse = new QPushButton(QStringLiteral("__"));
    browse->setObjectName(QStringLiteral("BtSound"));
    browse->setAccessibleName(QStringLiteral("サウンドの登録"));
    browse->setMaximumWidth(40);
    connect(browse, &QPushButton::clicked, this, [this] {
        presenter_->BtSound_Click();
        // After the presenter's handling, the dialog is brought to the front and the path field
        // takes the focus.
        activateWindow();
        soundPath_->setFocus();
    });
    pathRow->addWidget(browse);
    soundLayout->addLayout(pathRow);
    layout->addWidget(sound);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildColours()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QGroupBox* schemeFrame = frame("Frame5", QStringLiteral("【 色の設定 】"));
    auto* schemeLayout = new QHBoxLayout(schemeFrame);
    schemes_ = new QComboBox;
    schemes_->setObjectName(QStringLiteral("CmbCol"));
    schemes_->setAccessibleName(schemeFrame->title());
    // activated fires only on the user's choice, not when showSchemes fills the box.
    connect(schemes_, &QComboBox::activated, this,
            [this](int index) { presenter_->CmbCol_Click(index); });
    schemeLayout->addWidget(schemes_);
    schemeLayout->addStretch();
    layout->addWidget(schemeFrame);

    auto* grid = new QGridLayout;
    for (int column = 0; column < 2; ++column) {
        auto* header = new QLabel(fromUtf8(kSwatchColumns[column]));
        header->setObjectName(QStringLiteral("LblColHead_%1").arg(column));
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, column + 1);
    }
    for (int row = 0; row < options::kColourSlotCount / 2; ++row) {
        const QString caption = translated(kSwatchRows[static_cast<std::size_t>(row)]);
        auto* label = new QLabel(caption);
        label->setObjectName(QStringLiteral("LblColRow_%1").arg(row));
        grid->addWidget(label, row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            const int slot = row * 2 + column;
            auto* swatch = new QPushButton;
            swatch->setObjectName(QStringLiteral("LblCol_%1").arg(slot));
            swatch->setAccessibleName(caption + QLatin1Char(' ') +
                                      translated(kSwatchColumns[column]));
            // A fixed size keeps every swatch the same size in the grid.
            swatch->setFixedSize(60, 18);
            swatch->setAutoDefault(false);
            // The dialog is activated again after the presenter has handled the click.
            connect(swatch, &QPushButton::clicked, this, [this, slot] {
                presenter_->LblCol_Click(slot);
                activateWindow();
            });
            grid->addWidget(swatch, row + 1, column + 1);
            swatches_[static_cast<std::size_t>(slot)] = swatch;
        }
    }
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::buildVersion()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("ImgIcon"));
    picture->setAccessibleName(QStringLiteral("VESKA NOVLA のアイコン"));
    // The constructor has already copied the parent's icon by the time this page is built; without
    // one, the style's desktop icon is used.
    QIcon icon = windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DesktopIcon);
    picture->setPixmap(icon.pixmap(32, 32));
    top->addWidget(picture);
    auto* names = new QVBoxLayout;
    QLabel* title = addLabel(names, "Label1", QStringLiteral("VESKA NOVLA"));
    QFont bigger = title->font();
    // Example: a 9-point font becomes 13.5 points, and bold.
    bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
    bigger.setBold(true);
    title->setFont(bigger);
    // Stays empty until showVersion fills it.
    version_ = addLabel(names, "LblVer", QString());
    top->addLayout(names);
    top->addStretch();
    layout->addLayout(top);

    addLabel(layout, "LblSite", QStringLiteral("VESKA NOVLA 説明書 (readme.txt)"));
    address_ = new QLineEdit;
    address_->setObjectName(QStringLiteral("TxtAdd"));
    address_->setAccessibleName(QStringLiteral("説明書のアドレス"));
    address_->setReadOnly(true);
    address_->setFocusPolicy(Qt::NoFocus);
    address_->setCursor(Qt::PointingHandCursor);
    QPalette linkColours = address_->palette();
    linkColours.setColor(QPalette::Text, QColor(Qt::blue));
    // The field's base takes the page's window colour, so the blue address reads as a link on the
    // page rather than as an edit box.
    linkColours.setColor(QPalette::Base, linkColours.color(QPalette::Window));
    address_->setPalette(linkColours);
    // The event filter turns a left click on the address into TxtAdd_Click.
    address_->installEventFilter(this);
    layout->addWidget(address_);
    QLabel* note = addLabel(layout, "LblAddNote",
                            QStringLiteral("上のアドレスは、プログラムと一緒にインストールされた"
                                           "説明書です。クリックすると開きます。"));
    note->setWordWrap(true);
    layout->addStretch();
    return page;
}

void OptionsDialog::showSettings(const settings::Options& options)
{
    // The order must match the OptionCheck order, because checks_ is indexed by that enum.
    const CheckState states[] = {
        options.waitCheck,      options.endCheck,  options.minimiseAfterLaunch,
        options.startMinimised, options.tray,      options.endTop,
        options.endSaikin,      options.alarmShow, options.alarmSoundOn};
    for (std::size_t index = 0; index < checks_.size(); ++index) {
        const QSignalBlocker blocker(checks_[index]);
        checks_[index]->setCheckState(toQt(states[index]));
    }
    {
        const QSignalBlocker blocker(waitBar_);
        waitBar_->setValue(options.wait);
    }
    // Nothing is connected to the mirror box, so it needs no blocker.
    waitText_->setText(QString::fromStdString(options.waitText()));
    {
        const QSignalBlocker blocker(startPageBar_);
        // The range is set first, so the new value is not clamped to the old range.
        startPageBar_->setRange(options.endTopNoRange.minimum, options.endTopNoRange.maximum);
        startPageBar_->setValue(options.endTopNo);
    }
    startPageText_->setText(QString::number(options.endTopNo));
    // Each button is blocked while it is set. If exclusivity unticks the other button while that
    // one is not blocked, its lambda ignores the false and the presenter hears nothing.
    const auto choose = [](std::array<QRadioButton*, 2>& pair, int index) {
        for (QRadioButton* choice : pair) {
            const QSignalBlocker blocker(choice);
            choice->setChecked(choice == pair[static_cast<std::size_t>(index)]);
        }
    };
    // options.drop and options.sound must be 0 or 1, since they index the two-button pairs.
    choose(dropChoices_, static_cast<int>(options.drop));
    choose(soundChoices_, static_cast<int>(options.sound));
    const QString path = QString::fromStdString(options.soundPath);
    // setText moves the cursor to the end, so an unchanged path is left alone while the user is
    // typing in the field.
    if (soundPath_->text() != path)
        soundPath_->setText(path);
}

void OptionsDialog::showSwatches(const options::ColourSlots& swatches)
{
    for (std::size_t slot = 0; slot < swatches_.size(); ++slot) {
        const QColor colour = toQColor(swatches[slot], palette());
        // A style sheet, because styles may draw a button's face without its palette.
        swatches_[slot]->setStyleSheet(
            QStringLiteral("QPushButton { background-color: %1; border: 1px solid gray; }"
                           "QPushButton:focus { border: 2px solid palette(highlight); }")
                .arg(colour.name()));
    }
}

void OptionsDialog::showSchemes(const std::vector<std::string>& names)
{
    const QSignalBlocker blocker(schemes_);
    schemes_->clear();
    for (const std::string& name : names)
        schemes_->addItem(translated(QString::fromStdString(name)));
    // No scheme is chosen until the user picks one.
    schemes_->setCurrentIndex(-1);
}

void OptionsDialog::showVersion(const options::VersionFace& face)
{
    version_->setText(translated(QString::fromStdString(face.version)));
    // An installed guide is shown as a file URL; otherwise the missing-guide message takes its
    // place.
    const QString address =
        face.readmeInstalled
            ? QUrl::fromLocalFile(QString::fromStdString(face.readme.string())).toString()
            : translated(std::string(utilities::kGuideMissingMessage));
    address_->setText(address);
    // From its start, which says where the guide lies; the whole address in its tooltip.
    address_->setCursorPosition(0);
    address_->setToolTip(address);
}

void OptionsDialog::selectTab(options::OptionsTab tab)
{
    tabs_->setCurrentIndex(static_cast<int>(tab));
}

void OptionsDialog::closeDialog()
{
    // Set before done(), so that the reject or close this causes goes straight through instead of
    // returning to the presenter.
    closing_ = true;
    done(presenter_->confirmed() ? QDialog::Accepted : QDialog::Rejected);
}

std::uint32_t OptionsDialog::systemColour(options::SystemColourRole role) const
{
    return toColourValue(palette().color(paletteRole(role)));
}

void OptionsDialog::reject()
{
    // Esc and other rejects ask the presenter through BtCancel_Click; the dialog closes here only
    // once closing_ is set or no presenter is attached.
    if (closing_ || !presenter_) {
        QDialog::reject();
        return;
    }
    presenter_->BtCancel_Click();
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    // A title-bar close tells the presenter once. QDialog's close handling then rejects the
    // visible dialog, and because closing_ is already set, that reject passes straight to
    // QDialog::reject.
    if (!closing_ && presenter_) {
        closing_ = true;
        presenter_->Form_QueryUnload();
    }
    QDialog::closeEvent(event);
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The pause text follows its scroll bar whenever the dialog comes up.
    if (presenter_)
        presenter_->ScrAll_Change(waitBar_->value());
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A left release on the read-only address opens the guide through the presenter; returning
    // true swallows the release.
    if (watched == address_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        presenter_->TxtAdd_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vnovla::ui
