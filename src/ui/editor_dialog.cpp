/*
 * Lays out the button editor at fixed twip positions, converted to pixels at the primary screen's
 * logical DPI, and wires each control to an EditorPresenter once attach is called. The presenter
 * pushes its state back through the show methods, which block signals so that a value it sets is
 * never echoed back as a user edit. Drags and drops on the fields, on the icon-file frame and on
 * the dialog body all go through handleDrag, which hands the dropped file paths to one of two
 * presenter handlers. Left-button presses on the body move the window through SurfaceDrag.
 */
#include "ui/editor_dialog.h"

#include "editor/editor_presenter.h"

#include "ui/japanese_font.h"

#include "ui/dialog_keys.h"
#include "ui/qt_convert.h"
#include "ui/step_scroll_bar.h"
#include "ui/translation.h"
#include "ui/twips.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWindow>

namespace vnovla::ui {

namespace {

using convert::fromUtf8;
using convert::toUtf8;

// The client area, in twips.
constexpr double kClientWidth = 5385;
// A twip is 1/1440 inch, so 5385 by 2160 twips is about 359 by 144 pixels at 96 dots per inch.
constexpr double kClientHeight = 2160;
// Frame captions are navy (0x00800000 in the 0x00BBGGRR layout).
const QColor kFrameCaptionColour(0, 0, 0x80);

double logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen, the layout is computed at 96 dots per inch.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

// A drop of anything at all reaches the handlers: a drop that carries no file empties its
// field, as the rules say.
bool carriesData(const QMimeData* mime)
{
    // Any drag with at least one format is accepted, even one that carries no file URL; null mime
    // data is refused.
    return mime && !mime->formats().isEmpty();
}

void setFieldText(QLineEdit* field, const std::string& text)
{
    const QString shown = fromUtf8(text);
    // QLineEdit::setText clears the selection and undo history and moves the cursor to the end, so
    // an unchanged text is left alone.
    if (field->text() == shown)
        return;
    // Silences the field's signals for this call, so the presenter's own value raises no change
    // notification.
    const QSignalBlocker quiet(field);
    field->setText(shown);
}

} // namespace

// dpi_ is set in the initialiser list, before buildLayout uses it through place().
EditorDialog::EditorDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      dpi_(logicalDpi())
{
    buildLayout();
}

// Until this runs, no control reports anything; the lambdas keep this pointer, so the presenter
// must stay alive while the dialog can emit signals.
void EditorDialog::attach(editor::EditorPresenter& presenter)
{
    presenter_ = &presenter;
    connectControls();
}

void EditorDialog::run(editor::EditorPresenter& presenter)
{
    attach(presenter);
    // exec() returns once finish() or the base reject ends the dialog.
    exec();
}

QRect EditorDialog::place(double left, double top, double width, double height) const
{
    // Coordinates are relative to the widget's parent, so children of a frame are placed from the
    // frame's corner.
    return twipsToPixels(left, top, width, height, dpi_);
}

QGroupBox* EditorDialog::frame(const char* name, const QString& caption, const QRect& geometry)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(caption);
    box->setGeometry(geometry);
    // Only the box's own WindowText changes; its children inherit the navy colour unless plain()
    // resets it.
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, kFrameCaptionColour);
    box->setPalette(palette);
    return box;
}

void EditorDialog::buildLayout()
{
    setObjectName(QStringLiteral("FrmEdit"));
    setModal(true);
    setFont(japaneseFont(9));
    // The size is fixed from the twip constants, so the window cannot be resized.
    setFixedSize(twipsToPixels(kClientWidth, dpi_), twipsToPixels(kClientHeight, dpi_));
    setAcceptDrops(true);
    // Only the frame captions are navy; what the frames hold keeps the dialog's colours.
    const QColor plainText = palette().color(QPalette::WindowText);
    // Gives a control inside a frame the dialog's text colour back, overriding what it would
    // inherit from its frame.
    const auto plain = [&plainText](QWidget* widget) {
        QPalette own = widget->palette();
        own.setColor(QPalette::WindowText, plainText);
        widget->setPalette(own);
    };

    pathFrame_ = frame("Frame1", translated("【 登録するパス 】"), place(0, 0, 5355, 555));
    path_ = new QLineEdit(pathFrame_);
    path_->setObjectName(QStringLiteral("TxtPath"));
    path_->setAccessibleName(translated("登録するパス"));
    path_->setGeometry(place(120, 195, 3885, 270));
    plain(path_);
    // An installed application as the path, in place of a file found by browsing.
    browseApps_ = new QPushButton(translated("アプリ..."), pathFrame_);
    browseApps_->setObjectName(QStringLiteral("BtApps"));
    browseApps_->setAccessibleName(translated("インストールされたアプリから選ぶ"));
    browseApps_->setToolTip(translated("インストールされたアプリから選ぶ"));
    browseApps_->setGeometry(place(4050, 195, 885, 270));
    browsePath_ = new QPushButton(translated("__"), pathFrame_);
    browsePath_->setObjectName(QStringLiteral("btOpen"));
    browsePath_->setAccessibleName(translated("登録するパスを選ぶ"));
    browsePath_->setToolTip(translated("登録するパスを選ぶ"));
    browsePath_->setGeometry(place(4965, 195, 270, 270));

    iconFileFrame_ =
        frame("Frame4", translated("【 アイコンファイルのパス 】"), place(0, 600, 3405, 555));
    // The frame itself accepts drops so that a drop on its browse button, passed up to it, still
    // sets the icon file.
    iconFileFrame_->setAcceptDrops(true);
    iconFile_ = new QLineEdit(iconFileFrame_);
    iconFile_->setObjectName(QStringLiteral("TIcPath"));
    iconFile_->setAccessibleName(translated("アイコンファイルのパス"));
    iconFile_->setGeometry(place(120, 195, 2925, 270));
    plain(iconFile_);
    browseIconFile_ = new QPushButton(translated("__"), iconFileFrame_);
    browseIconFile_->setObjectName(QStringLiteral("BtIcpath"));
    browseIconFile_->setAccessibleName(translated("アイコンファイルを選ぶ"));
    browseIconFile_->setToolTip(translated("アイコンファイルを選ぶ"));
    browseIconFile_->setGeometry(place(3060, 210, 270, 270));

    tooltipFrame_ = frame("Frame2", translated("【 オンマウスで表示するテキスト 】"),
                          place(0, 1200, 3420, 555));
    tooltip_ = new QLineEdit(tooltipFrame_);
    tooltip_->setObjectName(QStringLiteral("TxtToll"));
    tooltip_->setAccessibleName(translated("オンマウスで表示するテキスト"));
    tooltip_->setGeometry(place(120, 195, 3180, 270));
    plain(tooltip_);

    iconFrame_ = frame("Frame3", translated("【 アイコン 】"), place(3480, 600, 1890, 1335));
    preview_ = new QLabel(iconFrame_);
    preview_->setObjectName(QStringLiteral("PicIcon"));
    preview_->setAccessibleName(translated("アイコンのプレビュー"));
    preview_->setGeometry(place(80, 240, 540, 540));
    preview_->setFrameShape(QFrame::Panel);
    preview_->setFrameShadow(QFrame::Sunken);
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plain(preview_);
    // A StepScrollBar standing for the icon index inside the chosen file.
    iconIndex_ = new StepScrollBar(iconFrame_);
    iconIndex_->setObjectName(QStringLiteral("ScrIcon"));
    iconIndex_->setAccessibleName(translated("ｱｲｺﾝｾﾚｸﾄ"));
    iconIndex_->setGeometry(place(60, 780, 495, 220));
    // The range comes from the editor's constants, and setValue clamps any index outside it.
    iconIndex_->setRange(editor::kIconIndexMinimum, editor::kIconIndexMaximum);
    iconIndex_->setSingleStep(1);
    // Page step 1: a click in the trough moves one icon, just as an arrow does.
    iconIndex_->setPageStep(1);
    // Icon 150 of a library is fifteen Page Downs away rather than 150 arrow presses.
    iconIndex_->setKeyPageStep(10);
    // A scroll bar takes no focus by default; this one is reached with Tab and stepped with
    // the keys.
    iconIndex_->setFocusPolicy(Qt::StrongFocus);
    iconNumber_ = new QLabel(iconFrame_);
    iconNumber_->setObjectName(QStringLiteral("LblIconNo"));
    iconNumber_->setGeometry(place(615, 780, 675, 220));
    iconNumber_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    plain(iconNumber_);
    // Fills the number label with the bar's starting value; nothing is connected yet, so the
    // presenter is not told.
    showIconNumber(iconIndex_->value());
    iconIndexLabel_ = new QLabel(translated("ｱｲｺﾝｾﾚｸﾄ"), iconFrame_);
    iconIndexLabel_->setObjectName(QStringLiteral("Label1"));
    iconIndexLabel_->setAccessibleName(translated("ｱｲｺﾝｾﾚｸﾄ"));
    iconIndexLabel_->setGeometry(place(60, 1035, 1000, 240));
    plain(iconIndexLabel_);
    associatedIcon_ = new QPushButton(translated("関連ｱｲｺﾝ"), iconFrame_);
    associatedIcon_->setObjectName(QStringLiteral("Command1"));
    associatedIcon_->setAccessibleName(translated("関連ｱｲｺﾝ"));
    associatedIcon_->setGeometry(place(690, 270, 1100, 315));
    plain(associatedIcon_);

    ok_ = new QPushButton(translated("OK(&O)"), this);
    ok_->setObjectName(QStringLiteral("BtOK"));
    ok_->setAccessibleName(translated("OK"));
    ok_->setGeometry(place(150, 1800, 1095, 330));
    cancel_ = new QPushButton(translated("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("btCan"));
    cancel_->setAccessibleName(translated("キャンセル"));
    cancel_->setGeometry(place(1440, 1800, 1040, 330));

    // Enter in a field saves when OK can be pressed; on a focused button it presses that one.
    ok_->setDefault(true);

    // The three fields and the icon-file frame have their drags caught in eventFilter; drops
    // anywhere else that accepts them go up to the dialog's own drop handlers, which set the path.
    for (QWidget* dropTarget :
         {static_cast<QWidget*>(path_), static_cast<QWidget*>(tooltip_),
          static_cast<QWidget*>(iconFile_), static_cast<QWidget*>(iconFileFrame_)})
        dropTarget->installEventFilter(this);

    // Tab goes path, apps, browse, tooltip, index bar, OK, Cancel, associated icon, icon-file
    // browse and finally the icon-file field.
    setTabOrder(path_, browseApps_);
    setTabOrder(browseApps_, browsePath_);
    setTabOrder(browsePath_, tooltip_);
    setTabOrder(tooltip_, iconIndex_);
    setTabOrder(iconIndex_, ok_);
    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, associatedIcon_);
    setTabOrder(associatedIcon_, browseIconFile_);
    setTabOrder(browseIconFile_, iconFile_);
    path_->setFocus();
    addContextMenuKey(this);
    // Covers only the line edits that exist at this call, so it comes after every field has been
    // built.
    swallowUnansweredAccessKeys(this);
}

void EditorDialog::connectControls()
{
    // Copied into a local so that each lambda captures the pointer by value.
    editor::EditorPresenter* presenter = presenter_;
    // textEdited fires only for the user's typing, never for setText, so the presenter's own
    // updates do not come back to it.
    connect(path_, &QLineEdit::textEdited, this,
            [presenter](const QString& text) { presenter->TxtPath_Change(toUtf8(text)); });
    connect(tooltip_, &QLineEdit::textEdited, this,
            [presenter](const QString& text) { presenter->TxtToll_Change(toUtf8(text)); });
    connect(iconFile_, &QLineEdit::textEdited, this,
            [presenter](const QString& text) { presenter->TIcPath_Change(toUtf8(text)); });
    // valueChanged also fires for setValue, which is why showIconIndex blocks the bar's signals.
    connect(iconIndex_, &QScrollBar::valueChanged, this, [this, presenter](int value) {
        showIconNumber(value);
        presenter->ScrIcon_Change(value);
    });
    connect(browsePath_, &QPushButton::clicked, this, [presenter] { presenter->btOpen_Click(); });
    connect(browseApps_, &QPushButton::clicked, this, [presenter] { presenter->BtApps_Click(); });
    connect(browseIconFile_, &QPushButton::clicked, this,
            [presenter] { presenter->BtIcpath_Click(); });
    connect(associatedIcon_, &QPushButton::clicked, this,
            [presenter] { presenter->Command1_Click(); });
    connect(ok_, &QPushButton::clicked, this, [presenter] { presenter->BtOK_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [presenter] { presenter->btCan_Click(); });
}

void EditorDialog::setCaption(const texts::Text& caption)
{
    setWindowTitle(translated(caption));
}

void EditorDialog::showPath(const std::string& text)
{
    setFieldText(path_, text);
}

void EditorDialog::showTooltip(const std::string& text)
{
    setFieldText(tooltip_, text);
}

void EditorDialog::showIconFile(const std::string& text)
{
    setFieldText(iconFile_, text);
}

void EditorDialog::showIconIndex(int index)
{
    {
        const QSignalBlocker quiet(iconIndex_);
        iconIndex_->setValue(index);
    }
    // Reads the value back because setValue clamps: an index above kIconIndexMaximum shows the
    // maximum.
    showIconNumber(iconIndex_->value());
}

// The number beside the bar only shows where the bar stands; nothing reads it back.
void EditorDialog::showIconNumber(int index)
{
    iconNumber_->setText(QString::number(index));
    iconNumber_->setAccessibleName(translated("アイコン番号 %1").arg(index));
}

void EditorDialog::setOkEnabled(bool enabled)
{
    ok_->setEnabled(enabled);
}

// As the launch buttons draw theirs: asked for at the screen's pixel ratio and shown at that
// ratio, so that a HiDPI screen shows a large icon sharp and at its full size.
void EditorDialog::showPreview(const platform::Picture& picture)
{
    preview_->setPixmap(convert::toPixmap(picture, devicePixelRatioF()));
}

int EditorDialog::previewPixels() const
{
    // At a pixel ratio of 2 the presenter asks for twice kPreviewPixels, which showPreview then
    // draws at that ratio.
    return qRound(editor::kPreviewPixels * devicePixelRatioF());
}

void EditorDialog::focusDialog()
{
    activateWindow();
}

void EditorDialog::finish(editor::EditorOutcome outcome)
{
    // Saved maps to Accepted; any other outcome maps to Rejected.
    done(outcome == editor::EditorOutcome::Saved ? QDialog::Accepted : QDialog::Rejected);
}

// Without a presenter, as before attach, Esc and the close box end the dialog directly.
void EditorDialog::reject()
{
    // The presenter ends the dialog through finish(), which does not come back here.
    if (presenter_)
        presenter_->btCan_Click();
    else
        QDialog::reject();
}

bool EditorDialog::handleDrag(QEvent* event, DropTarget target)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (carriesData(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the line edit from handling the drag itself.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // A drop with no local files gives an empty list, which still reaches the presenter.
        const std::vector<std::string> paths = convert::localPaths(drop->mimeData());
        if (target == DropTarget::IconFile)
            presenter_->BtIcpath_OLEDragDrop(paths);
        else
            presenter_->Form_OLEDragDrop(paths);
        drop->acceptProposedAction();
        return true;
    }
    default:
        // Every other event is left for the caller to pass on.
        return false;
    }
}

bool EditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The text boxes would insert a dropped file's address as text; the icon-file frame (and
    // its browse button, which passes drops on to it) sets the icon file instead of the path.
    const DropTarget target = (watched == iconFile_ || watched == iconFileFrame_)
                                  ? DropTarget::IconFile
                                  : DropTarget::Path;
    if (handleDrag(event, target))
        return true;
    return QDialog::eventFilter(watched, event);
}

void EditorDialog::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags over the dialog body, or over frames that let drops through, set the path.
    handleDrag(event, DropTarget::Path);
}

void EditorDialog::dragMoveEvent(QDragMoveEvent* event)
{
    handleDrag(event, DropTarget::Path);
}

void EditorDialog::dropEvent(QDropEvent* event)
{
    handleDrag(event, DropTarget::Path);
}

// The dialog, like the launcher, is dragged by its body and its frames (which pass their
// mouse presses on here) with the left button.
void EditorDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    // The left press starts a possible window drag; accepting it keeps it away from the base
    // class.
    surfaceDrag_.press();
    event->accept();
}

void EditorDialog::mouseMoveEvent(QMouseEvent* event)
{
    // When move() reports that it moved nothing, the event goes on to the base class.
    if (!surfaceDrag_.move(*this, *event)) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    event->accept();
}

void EditorDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Always ends any window drag, before the base class sees the release.
    surfaceDrag_.release();
    QDialog::mouseReleaseEvent(event);
}

} // namespace vnovla::ui
