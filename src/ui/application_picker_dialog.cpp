/*
 * A modal dialog for picking one installed application. list_ holds the loaded and filtered
 * entries, and model_ keeps no rows of its own: it asks list_ for each row's text and picture.
 * Typing in the filter box narrows list_ and rebuilds the rows. Enter, a double click or OK stores
 * the current row's entry in chosen_ and accepts, while Cancel rejects. The filter box keeps the
 * keyboard, and the list is sent its navigation keys.
 */
#include "ui/application_picker_dialog.h"
#include "ui/translation.h"

#include "platform/icons.h"
#include "ui/dialog_keys.h"
#include "ui/japanese_font.h"
#include "ui/picture_rows_model.h"
#include "ui/qt_convert.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace vnovla::ui {

namespace {

// The side of a row's picture in device-independent pixels; rowPicture scales it by the device
// pixel ratio.
constexpr int kPictureSize = 24;

} // namespace

ApplicationPickerDialog::ApplicationPickerDialog(platform::Applications& applications,
                                                 platform::Icons* icons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      icons_(icons)
{
    setObjectName(QStringLiteral("FrmApps"));
    setWindowTitle(translated("アプリを選ぶ"));
    setModal(true);
    setFont(japaneseFont(9));

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("TxtApp"));
    filter_->setAccessibleName(translated("アプリの絞り込み"));
    filter_->setPlaceholderText(translated("名前の一部を入力"));

    rows_ = new QListView(this);
    rows_->setObjectName(QStringLiteral("LstApp"));
    rows_->setAccessibleName(translated("インストールされたアプリ"));
    rows_->setUniformItemSizes(true);
    rows_->setIconSize(QSize(kPictureSize, kPictureSize));
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both callbacks read list_ by row each time the view asks, so they always show what the last
    // filter left.
    model_ = new PictureRowsModel([this](int row) { return convert::fromUtf8(list_.rowText(row)); },
                                  [this](int row) { return rowPicture(row); }, this);
    rows_->setModel(model_);

    ok_ = new QPushButton(translated("OK(&O)"), this);
    ok_->setObjectName(QStringLiteral("BtAppOK"));
    ok_->setAccessibleName(translated("OK"));
    cancel_ = new QPushButton(translated("キャンセル"), this);
    cancel_->setObjectName(QStringLiteral("BtAppCan"));
    cancel_->setAccessibleName(translated("キャンセル"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(rows_);
    layout->addLayout(buttons);
    resize(360, 420);

    // Loaded before the first showRows, so the rows open with whatever load gave, the first of
    // them current.
    list_.load(applications);
    showRows();

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        list_.filter(convert::toUtf8(text));
        showRows();
    });
    connect(rows_, &QListView::doubleClicked, this, [this] { choose(); });
    connect(ok_, &QPushButton::clicked, this, [this] { choose(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    filter_->installEventFilter(this);
    filter_->setFocus();
    addContextMenuKey(this);
}

ApplicationPickerDialog::~ApplicationPickerDialog() = default;

QIcon ApplicationPickerDialog::rowPicture(int row) const
{
    if (!icons_)
        return {};
    // For example, at ratio 2 the picture is asked for at qRound(24 × 2) = 48 pixels and handed
    // the ratio, so it fills the 24-pixel icon size.
    const qreal ratio = devicePixelRatioF();
    const platform::Picture picture =
        icons_->picture(list_.rowIcon(row), qRound(kPictureSize * ratio));
    return QIcon(convert::toPixmap(picture, ratio));
}

void ApplicationPickerDialog::showRows()
{
    // The count is reset first, then row 0 is made current so that Enter picks the top match; with
    // no rows OK is disabled.
    model_->reset(list_.count());
    if (list_.count() > 0)
        rows_->setCurrentIndex(model_->index(0));
    ok_->setEnabled(list_.count() > 0);
}

void ApplicationPickerDialog::choose()
{
    // With no current row, row() is -1; the dialog accepts only when list_.at yields an entry, and
    // otherwise stays open.
    chosen_ = list_.at(rows_->currentIndex().row());
    if (chosen_)
        accept();
}

bool ApplicationPickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the filter box are handled here; everything else goes on to QDialog's
    // filter.
    if (watched != filter_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The event is consumed here, so Enter goes only to choose, which decides whether the
        // dialog accepts.
        choose();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The filter keeps the keyboard; the arrows and page keys move in the list.
        QApplication::sendEvent(rows_, event);
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace vnovla::ui
