// The launcher window's controls: where each stands, in twips as the design gives them, and
// which event of each goes where.
#include "launcher/launcher_screen.h"
#include "ui/gauge_row.h"
#include "ui/japanese_font.h"
#include "ui/launch_button.h"
#include "ui/launcher_window.h"
#include "ui/qt_convert.h"
#include "ui/step_scroll_bar.h"
#include "ui/translation.h"
#include "ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

#include <initializer_list>

namespace vnovla::ui {

namespace {

using convert::toUtf8;

// The client area Qt fixes; the window manager adds title bar and borders around it. The
// content frame reaches 5700 twips wide, but its left 20 twips are cut off and the outer
// window of 5700 twips leaves about 5580 inside its borders. Down to the bottom of the gauge
// row the frame needs 1110 twips (it starts 100 twips above the client area).
constexpr double kClientWidthTwips = 5580;
constexpr double kClientHeightTwips = 1125;

// Frame1's offset: its top and left border lie outside the client area.
constexpr double kFrameLeft = -20;
constexpr double kFrameTop = -100;
constexpr double kFrameWidth = 5700;
constexpr double kFrameHeight = 1260;

// The page-title label, in Frame1's coordinates.
constexpr double kTitleLeft = 1770;
constexpr double kTitleTop = 120;
// The title list takes the label's frame position as a window position, 10 twips further left
// and 120 twips further down: with the frame's offset that opens it just under the label.
constexpr double kTitleListLeft = kTitleLeft - 10;
constexpr double kTitleListTop = kTitleTop + 120;

constexpr double kButtonPitch = 540;

// The page number and the title stand out yellow on black; the slot numbers are black on
// the window's own background.
void setLabelColours(QLabel* label, const QColor& text, const QColor* background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    if (background) {
        palette.setColor(QPalette::Window, *background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
}

void setStandOutColours(QLabel* label)
{
    const QColor black(Qt::black);
    setLabelColours(label, QColor(Qt::yellow), &black);
}

} // namespace

QRect LauncherWindow::place(double left, double top, double width, double height) const
{
    return twipsToPixels(left, top, width, height, dpi_);
}

void LauncherWindow::buildLayout()
{
    setObjectName(QStringLiteral("FrmMain"));
    // The controls without a face of their own use the window's font, a Japanese one.
    setFont(japaneseFont(9));
    setFixedSize(twipsToPixels(kClientWidthTwips, dpi_), twipsToPixels(kClientHeightTwips, dpi_));

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    frame_->setGeometry(place(kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));

    pageScrollBar_ = new StepScrollBar(frame_);
    pageScrollBar_->setObjectName(QStringLiteral("ScrNo"));
    pageScrollBar_->setGeometry(place(90, 120, 480, 255));
    pageScrollBar_->setFocusPolicy(Qt::StrongFocus);
    pageScrollBar_->setAccessibleName(translated("ページ番号"));
    // The scroll bar's own menu would stand in for the launcher's context menu: its right
    // button reaches the window like the rest of the body does.
    pageScrollBar_->setContextMenuPolicy(Qt::NoContextMenu);
    connect(pageScrollBar_, &QScrollBar::valueChanged, this,
            [this](int page) { screen_->cursor().ScrNo_Change(page); });

    pageNumber_ = new QLabel(frame_);
    pageNumber_->setObjectName(QStringLiteral("LblNo"));
    pageNumber_->setGeometry(place(570, 120, 520, 255));
    pageNumber_->setFont(japaneseFont(9, QFont::Bold));
    pageNumber_->setAlignment(Qt::AlignCenter);
    setStandOutColours(pageNumber_);
    pageNumber_->setToolTip(translated("追加削除は最後のページが対象になります"));

    allButton_ = new QPushButton(translated("ALL(&A)"), frame_);
    allButton_->setObjectName(QStringLiteral("BtAll"));
    allButton_->setGeometry(place(1110, 120, 660, 260));
    allButton_->setToolTip(translated("現在のページの登録ボタンをすべて実行します"));
    connect(allButton_, &QPushButton::clicked, this, [this] { screen_->buttons().BtAll_Click(); });

    pageTitle_ = new QLabel(frame_);
    pageTitle_->setObjectName(QStringLiteral("LblTitle"));
    pageTitle_->setGeometry(place(kTitleLeft, kTitleTop, 3480, 255));
    pageTitle_->setAlignment(Qt::AlignCenter);
    setStandOutColours(pageTitle_);
    pageTitle_->setToolTip(translated("ページのタイトルです。右クリックで変更を選び、Enterで決定、"
                                      "Escでキャンセルできます"));

    titleJumpButton_ = new QPushButton(translated("▽"), frame_);
    titleJumpButton_->setObjectName(QStringLiteral("BtTJanp"));
    titleJumpButton_->setGeometry(place(5250, 120, 270, 270));
    titleJumpButton_->setFont(japaneseFont(8.25));
    titleJumpButton_->setToolTip(translated("ページタイトルを選んでジャンプ"));

    buttonRow_ = new QWidget(frame_);
    buttonRow_->setObjectName(QStringLiteral("Picture1"));
    buttonRow_->setGeometry(place(90, 360, 5455, 720));

    for (int slot = 0; slot < pages::kSlotCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        auto* button = new LaunchButton(buttonRow_);
        button->setObjectName(QStringLiteral("Bt%1").arg(slot));
        button->setGeometry(place(kButtonPitch * slot, 0, 540, 540));
        button->setFont(japaneseFont(6.75));
        // Any mouse button marks the slot for the button menu and the drop, before a click.
        button->installEventFilter(this);
        // Files dropped on a button register it or are handed to its program.
        button->setAcceptDrops(true);
        connect(button, &LaunchButton::clicked, this,
                [this, slot] { screen_->buttons().Bt_Click(slot); });
        launchButtons_[index] = button;

        auto* number = new QLabel(QString::number(slot), buttonRow_);
        number->setObjectName(QStringLiteral("Label3_%1").arg(slot));
        number->setGeometry(place(kButtonPitch * slot, 530, 550, 150));
        number->setFont(japaneseFont(8.25));
        number->setAlignment(Qt::AlignCenter);
        setLabelColours(number, QColor(Qt::black), nullptr);
        slotNumbers_[index] = number;
    }
    gauges_ = new GaugeRow(*this, *frame_, dpi_);

    // The double-clicks on the labels.
    for (QWidget* watched : std::initializer_list<QWidget*>{pageNumber_, pageTitle_})
        watched->installEventFilter(this);
    connect(titleJumpButton_, &QPushButton::clicked, this,
            [this] { screen_->cursor().BtTJanp_Click(); });
}

// The pop-up controls take their place in the keyboard's order beside the control they open
// from, as if built with the others; their keys and double-clicks go to the page cursor.
QLineEdit* LauncherWindow::pageNumberEntry()
{
    if (pageNumberEntry_)
        return pageNumberEntry_;
    pageNumberEntry_ = new QLineEdit(frame_);
    pageNumberEntry_->setObjectName(QStringLiteral("TxtJanp"));
    pageNumberEntry_->setGeometry(place(570, 360, 520, 270));
    pageNumberEntry_->setAccessibleName(translated("ジャンプするページ番号"));
    closeControl(pageNumberEntry_);
    QWidget::setTabOrder(pageScrollBar_, pageNumberEntry_);
    pageNumberEntry_->installEventFilter(this);
    connect(pageNumberEntry_, &QLineEdit::textChanged, this,
            [this](const QString& text) { screen_->cursor().TxtJanp_Change(toUtf8(text)); });
    return pageNumberEntry_;
}

QLineEdit* LauncherWindow::titleEditor()
{
    if (titleEditor_)
        return titleEditor_;
    titleEditor_ = new QLineEdit(frame_);
    titleEditor_->setObjectName(QStringLiteral("TxtTitle"));
    titleEditor_->setGeometry(place(1780, 360, 3480, 270));
    titleEditor_->setToolTip(translated("リターンで決定、ESCでキャンセルできます"));
    titleEditor_->setAccessibleName(translated("ページタイトルの変更"));
    closeControl(titleEditor_);
    QWidget::setTabOrder(allButton_, titleEditor_);
    titleEditor_->installEventFilter(this);
    connect(titleEditor_, &QLineEdit::textChanged, this,
            [this](const QString& text) { screen_->cursor().TxtTitle_Change(toUtf8(text)); });
    return titleEditor_;
}

QListWidget* LauncherWindow::titleList()
{
    if (titleList_)
        return titleList_;
    // A child of the window, not of the frame, so that it opens over the buttons.
    titleList_ = new QListWidget(this);
    titleList_->setObjectName(QStringLiteral("LstJanp"));
    titleList_->setGeometry(place(kTitleListLeft, kTitleListTop, 3480, 930));
    titleList_->setAccessibleName(translated("ページタイトルの一覧"));
    // Every row is one line of the same font: without this the view measures all 1001 rows
    // each time the list opens.
    titleList_->setUniformItemSizes(true);
    closeControl(titleList_);
    QWidget::setTabOrder(launchButtons_.back(), titleList_);
    titleList_->installEventFilter(this);
    connect(titleList_, &QListWidget::currentRowChanged, this,
            [this](int row) { screen_->cursor().LstJanp_Click(row); });
    return titleList_;
}

} // namespace vnovla::ui
