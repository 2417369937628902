/*
 * Builds the copy/move dialog at fixed positions and wires each control to the presenter, which
 * draws the dialog back through the MoveView methods below. buildSide runs once per side and fills
 * one SideWidgets in sides_, reached through widgets(); buildActionRow fills the row between the
 * two sides. Every control's lambda dereferences presenter_, so attach must come before the dialog
 * is shown, and run does it just before exec. Methods that draw the presenter's state block the
 * signals of the control they change, so a change made for the presenter is not reported back to
 * it. The event filter closes an open title list on Esc and drags the window by its surface.
 */
#include "ui/move_dialog.h"

#include "move/move_presenter.h"

#include "qt/qt_convert.h"

#include "ui/dialog_keys.h"
#include "ui/japanese_font.h"
#include "ui/launch_button.h"
#include "ui/translation.h"
#include "ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWindow>

namespace vnovla::ui {

namespace {

using move::Side;

// The outer frame that fills the dialog, and the two sides inside it.
constexpr double kOuterWidth = 5760;
// Positions and sizes are in the units twipsToPixels takes, converted at dpi_; the outer frame's
// size is also the dialog's fixed size.
constexpr double kOuterHeight = 3860;
constexpr double kSideLeft = 30;
constexpr double kSourceTop = 130;
// The source side ends at 130 + 1520 = 1650 and the action row's backdrop spans 1680 to 2250, so
// the destination side starts 30 below the backdrop.
constexpr double kDestinationTop = 2280;
// Starting at 30, a side ends at 5730, leaving the same 30 margin on the right of the 5760-wide
// outer frame.
constexpr double kSideWidth = 5700;
constexpr double kSideHeight = 1520;

// Inside a side.
constexpr double kTitleLeft = 1800;
constexpr double kTitleTop = 195;
constexpr double kTitleWidth = 3495;
constexpr double kHolderLeft = 75;
constexpr double kHolderTop = 450;
// Each image is 540 wide, so a pitch of 550 leaves 10 between images; slot 9 starts at 4950 and
// ends at 5490, inside the holder's 5550.
constexpr double kImagePitch = 550;
// The holder spans 450 to 1185 within the side, so the option buttons sit just below the images
// and their digits.
constexpr double kSelectorTop = 1230;

using qt::fromUtf8;

// Read once, in the constructor: dpi_ keeps this value for every later place() call. With no
// primary screen it falls back to 96.
double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

// The page number and the title stand out yellow on black.
void setStandOutColours(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(Qt::yellow));
    palette.setColor(QPalette::Window, QColor(Qt::black));
    // Without auto-fill a QLabel does not paint its Window colour, and the black background would
    // not show.
    label->setAutoFillBackground(true);
    label->setPalette(palette);
}

// Gives the enum's underlying value for object names only; widgets() does not use it and picks the
// array entry by comparing with Side::Source.
int sideNumber(Side side)
{
    return static_cast<int>(side);
}

} // namespace

// CustomizeWindowHint with these hints gives a title bar with a system menu and a close button,
// but no minimise or maximise button.
MoveDialog::MoveDialog(platform::Icons* icons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      icons_(icons), dpi_(logicalDpi())
{
    setObjectName(QStringLiteral("FrmMove"));
    setWindowTitle(translated("ボタンのコピー/移動"));
    setFont(japaneseFont(9));
    if (parent)
        setWindowIcon(parent->windowIcon());
    // dpi_ is set in the initialiser list, so place() can already convert here.
    const QRect outer = place(0, 0, kOuterWidth, kOuterHeight);
    setFixedSize(outer.size());

    outerFrame_ = new QWidget(this);
    outerFrame_->setObjectName(QStringLiteral("Frame3"));
    outerFrame_->setGeometry(outer);
    // The outer frame is watched so that a left press on it drags the dialog.
    outerFrame_->installEventFilter(this);

    // Built in the order the keyboard visits them: source, actions, destination.
    buildSide(Side::Source, kSourceTop);
    buildActionRow();
    buildSide(Side::Destination, kDestinationTop);
    addContextMenuKey(this);
}

// exec blocks until the dialog closes, so the presenter must outlive this call.
void MoveDialog::run(move::MovePresenter& presenter)
{
    attach(presenter);
    exec();
}

QRect MoveDialog::place(double left, double top, double width, double height) const
{
    return twipsToPixels(left, top, width, height, dpi_);
}

MoveDialog::SideWidgets& MoveDialog::widgets(Side side)
{
    // Source uses the first entry and any other side uses the second.
    return sides_[side == Side::Source ? 0 : 1];
}

void MoveDialog::buildSide(Side side, double top)
{
    SideWidgets& w = widgets(side);
    const int number = sideNumber(side);
    // The bracketed name captions the group box; sideName prefixes the accessible names of the
    // side's controls.
    const QString name = side == Side::Source ? translated("【 コピー/移動元 】")
                                              : translated("【 コピー/移動先 】");
    const QString sideName =
        side == Side::Source ? translated("コピー/移動元") : translated("コピー/移動先");

    w.frame = new QGroupBox(name, outerFrame_);
    w.frame->setObjectName(QStringLiteral("Frame%1").arg(number));
    w.frame->setGeometry(place(kSideLeft, top, kSideWidth, kSideHeight));
    w.frame->installEventFilter(this);

    w.stepper = new QScrollBar(Qt::Horizontal, w.frame);
    w.stepper->setObjectName(QStringLiteral("ScrNo%1").arg(number));
    w.stepper->setGeometry(place(75, 200, 500, 255));
    w.stepper->setFocusPolicy(Qt::StrongFocus);
    w.stepper->setAccessibleName(translated("%1のページ番号").arg(sideName));
    // A click in the trough then moves one page, just as an arrow does.
    w.stepper->setPageStep(1);
    // The right arrow goes to the next page, as on the scroll bars the layout was drawn with.
    w.stepper->setInvertedControls(false);
    // valueChanged also fires on programmatic changes; showPageRange blocks it so the presenter
    // hears only the user's steps.
    connect(w.stepper, &QScrollBar::valueChanged, this,
            [this, side](int page) { presenter_->ScrNo_Change(side, page); });

    w.pageNumber = new QLabel(w.frame);
    w.pageNumber->setObjectName(QStringLiteral("LblNo%1").arg(number));
    w.pageNumber->setGeometry(place(555, 195, 615, 255));
    w.pageNumber->setFont(japaneseFont(9, QFont::Bold));
    w.pageNumber->setAlignment(Qt::AlignCenter);
    w.pageNumber->setAccessibleName(translated("%1のページ").arg(sideName));
    setStandOutColours(w.pageNumber);

    w.title = new QLabel(w.frame);
    w.title->setObjectName(QStringLiteral("LblTitle%1").arg(number));
    w.title->setGeometry(place(kTitleLeft, kTitleTop, kTitleWidth, 255));
    w.title->setAlignment(Qt::AlignCenter);
    w.title->setAccessibleName(translated("%1のページタイトル").arg(sideName));
    setStandOutColours(w.title);

    w.titleJump = new QPushButton(translated("▽"), w.frame);
    w.titleJump->setObjectName(QStringLiteral("BtTJanp%1").arg(number));
    w.titleJump->setGeometry(place(5310, 190, 285, 285));
    w.titleJump->setFont(japaneseFont(8.25));
    w.titleJump->setToolTip(translated("ページタイトルを選んでジャンプ"));
    w.titleJump->setAccessibleName(translated("%1のページタイトルを選んでジャンプ").arg(sideName));
    // Not auto-default, so Enter pressed elsewhere does not open the title list.
    w.titleJump->setAutoDefault(false);
    connect(w.titleJump, &QPushButton::clicked, this,
            [this, side] { presenter_->BtTJanp_Click(side); });

    w.holder = new QWidget(w.frame);
    w.holder->setObjectName(QStringLiteral("Picture%1").arg(number));
    w.holder->setGeometry(place(kHolderLeft, kHolderTop, 5550, 735));

    // A QButtonGroup is not a widget, so its parent is the dialog. Each button's id is its slot,
    // so idToggled reports the slot directly.
    w.selectorGroup = new QButtonGroup(this);
    w.selectorGroup->setExclusive(true);
    for (int slot = 0; slot < pages::kSlotCount; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        auto* image = new LaunchButton(w.holder);
        image->setObjectName(QStringLiteral("Bt%1_%2").arg(number).arg(slot));
        // Example: slot 3 starts 1650 into the holder, which is 75 + 1650 = 1725 from the side
        // frame's left.
        image->setGeometry(place(kImagePitch * slot, 0, 540, 540));
        image->setAccessibleName(translated("%1のボタン %2").arg(sideName).arg(slot));
        // The images only show the buttons; the option buttons below select.
        image->setFocusPolicy(Qt::NoFocus);
        w.images[index] = image;

        // The destination's digits carry the indexes 19 down to 10.
        const int labelIndex = side == Side::Source ? slot : 19 - slot;
        auto* digit = new QLabel(QString::number(slot), w.holder);
        digit->setObjectName(QStringLiteral("Label3_%1").arg(labelIndex));
        digit->setGeometry(place(kImagePitch * slot, 540, 550, 150));
        digit->setFont(japaneseFont(8.25));
        digit->setAlignment(Qt::AlignCenter);

        auto* selector = new QRadioButton(w.frame);
        selector->setObjectName(QStringLiteral("Option%1_%2").arg(number).arg(slot));
        selector->setGeometry(
            place(kHolderLeft + kImagePitch * slot + 170, kSelectorTop, 240, 240));
        selector->setAccessibleName(translated("%1のボタン %2 を選択").arg(sideName).arg(slot));
        w.selectorGroup->addButton(selector, slot);
        w.selectors[index] = selector;
    }
    // idToggled fires for the button that goes off as well as for the one that comes on; passing
    // only the second tells the presenter once per choice.
    connect(w.selectorGroup, &QButtonGroup::idToggled, this, [this, side](int slot, bool on) {
        if (on)
            presenter_->Option_Click(side, slot);
    });

    // A child of the outer frame, created after the sides' controls, so that it opens over them.
    w.titleList = new QListWidget(outerFrame_);
    w.titleList->setObjectName(QStringLiteral("LstJanp%1").arg(number));
    w.titleList->setGeometry(
        place(kSideLeft + kTitleLeft, top + kTitleTop + 220, kTitleWidth, 930));
    w.titleList->setAccessibleName(translated("%1のページタイトルの一覧").arg(sideName));
    w.titleList->setUniformItemSizes(true);
    w.titleList->hide();
    // The list stays hidden and disabled until openTitleList enables it; closeTitleList disables
    // it again.
    w.titleList->setEnabled(false);
    w.titleList->installEventFilter(this);
    // A click or Enter chooses; the arrow keys only move the selection.
    connect(w.titleList, &QListWidget::itemClicked, this, [this, side](QListWidgetItem* item) {
        // row() indexes the titles last passed to openTitleList.
        presenter_->LstJanp_Click(side, widgets(side).titleList->row(item));
    });
    connect(w.titleList, &QListWidget::itemActivated, this, [this, side](QListWidgetItem* item) {
        presenter_->LstJanp_Click(side, widgets(side).titleList->row(item));
    });
}

void MoveDialog::buildActionRow()
{
    backdrop_ = new QLabel(outerFrame_);
    backdrop_->setObjectName(QStringLiteral("Label1"));
    // Top = 130 + 1520 + 30 = 1680, width as a side's, and height 570, ending 30 above the
    // destination side.
    backdrop_->setGeometry(place(kSideLeft, kSourceTop + kSideHeight + 30, kSideWidth, 570));
    backdrop_->installEventFilter(this);

    const auto button = [this](const char* name, const QString& caption, const QString& tip,
                               QRect geometry) {
        auto* pushButton = new QPushButton(caption, outerFrame_);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setToolTip(tip);
        pushButton->setAccessibleName(caption);
        pushButton->setGeometry(geometry);
        // Enter on another control must never copy or move by accident.
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    pageMake_ = button("BtPageMake", translated("ページ作成"),
                       translated("新しいページを追加します"), place(120, 1785, 1095, 375));
    copy_ = button("BtCopy", translated("コピー"), translated("選択されたボタンをコピーします"),
                   place(1440, 1800, 855, 375));
    move_ = button("BtMove", translated("移動"), translated("選択されたボタンを移動します"),
                   place(2400, 1800, 855, 375));
    moveAll_ = new QCheckBox(translated("一括処理"), outerFrame_);
    moveAll_->setObjectName(QStringLiteral("ChkMoveAll"));
    moveAll_->setToolTip(translated("空のページへ一括で処理します"));
    moveAll_->setAccessibleName(translated("一括処理"));
    moveAll_->setGeometry(place(3360, 1800, 975, 375));
    finish_ = button("Command3", translated("編集終了"), translated("編集を終了します"),
                     place(4550, 1785, 1095, 375));

    connect(pageMake_, &QPushButton::clicked, this, [this] { presenter_->BtPageMake_Click(); });
    connect(copy_, &QPushButton::clicked, this, [this] { presenter_->BtCopy_Click(); });
    connect(move_, &QPushButton::clicked, this, [this] { presenter_->BtMove_Click(); });
    // showMoveAll blocks this signal, so only the user's ticks reach the presenter.
    connect(moveAll_, &QCheckBox::toggled, this,
            [this](bool ticked) { presenter_->ChkMoveAll_Click(ticked); });
    // The cancel button: Esc reaches it through QDialog's reject.
    connect(finish_, &QPushButton::clicked, this, &QDialog::reject);
}

void MoveDialog::showSide(Side side, const pages::PageFace& face)
{
    SideWidgets& w = widgets(side);
    // Expects face.buttons to have an entry for every slot index of images.
    w.pageNumber->setText(fromUtf8(face.pageNumber));
    w.title->setText(fromUtf8(face.title));
    for (std::size_t slot = 0; slot < w.images.size(); ++slot)
        w.images[slot]->showFace(face.buttons[slot], icons_);
}

void MoveDialog::showPageRange(Side side, int highestPage, int page)
{
    QScrollBar* stepper = widgets(side).stepper;
    // setRange can clamp the current value and emit valueChanged; blocking covers that and the
    // setValue below. Example: highestPage 4 allows pages 0 to 4.
    const QSignalBlocker quiet(stepper);
    stepper->setRange(0, highestPage);
    stepper->setValue(page);
}

void MoveDialog::selectSlot(Side side, int slot)
{
    QButtonGroup* group = widgets(side).selectorGroup;
    // Blocks the group's idToggled; an unknown slot has no button and changes nothing.
    const QSignalBlocker quiet(group);
    if (QAbstractButton* selector = group->button(slot))
        selector->setChecked(true);
}

void MoveDialog::openTitleList(Side side, const std::vector<std::string>& titles, int selectedRow)
{
    QListWidget* list = widgets(side).titleList;
    // A programmatic fill emits neither itemClicked nor itemActivated, so nothing is reported
    // while the rows are replaced.
    const QSignalBlocker quiet(list);
    list->clear();
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(titles.size()));
    for (const std::string& title : titles)
        rows.push_back(fromUtf8(title));
    list->addItems(rows);
    list->setCurrentRow(selectedRow);
    list->setEnabled(true);
    list->show();
    // Raised above its siblings and given focus so that the arrow keys move through the titles at
    // once.
    list->raise();
    list->setFocus();
}

void MoveDialog::closeTitleList(Side side)
{
    QListWidget* list = widgets(side).titleList;
    // Focus is not moved here; the Esc path in eventFilter puts it back on the stepper itself.
    list->hide();
    list->setEnabled(false);
}

void MoveDialog::focusPageStepper(Side side)
{
    widgets(side).stepper->setFocus();
}

void MoveDialog::showMoveAll(bool ticked)
{
    const QSignalBlocker quiet(moveAll_);
    moveAll_->setChecked(ticked);
}

bool MoveDialog::eventFilter(QObject* watched, QEvent* event)
{
    for (const Side side : {Side::Source, Side::Destination}) {
        if (watched != widgets(side).titleList || event->type() != QEvent::KeyPress)
            continue;
        // Esc closes the open list instead of the dialog.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            presenter_->TitleJanp(side);
            focusPageStepper(side);
            return true;
        }
    }
    // The dialog is dragged by its surface: a left press on the outer frame, the destination
    // frame or the action row's backdrop, or a move with the left button over the source frame.
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool drag = event->type() == QEvent::MouseMove;
    // These widgets are watched for dragging; the title lists are also watched but take only the
    // key path above.
    const bool surface = watched == outerFrame_ || watched == backdrop_ ||
                         watched == widgets(Side::Destination).frame;
    if ((press && surface) || (drag && watched == widgets(Side::Source).frame)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A window handle exists only once the dialog is shown; startSystemMove hands the drag to
        // the window system, and returning true swallows the mouse event.
        if ((mouse->buttons() & Qt::LeftButton) && windowHandle()) {
            windowHandle()->startSystemMove();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vnovla::ui
