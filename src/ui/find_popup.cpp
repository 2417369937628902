/*
 * A search popup: a text box over a list of matching buttons, driven by a FindPresenter that
 * attach connects after construction. Typing sends the box's text to the presenter, which answers
 * with showMatches. PictureRowsModel then fetches each row's text and picture from the presenter
 * only as the row is shown. Escape, Enter and the navigation keys are filtered in both the box and
 * the list, and focus moving to another control of the same window closes the search.
 */
#include "ui/find_popup.h"
#include "ui/translation.h"

#include "find/find_presenter.h"
#include "platform/icons.h"
#include "ui/picture_rows_model.h"
#include "ui/qt_convert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vnovla::ui {

namespace {

// Logical size; at a pixel ratio of 2 the icons are requested at 32 pixels.
constexpr int kPictureSize = 16;

} // namespace

FindPopup::FindPopup(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FraFind"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);

    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("TxtFind"));
    box_->setAccessibleName(translated("検索するボタン"));
    box_->setToolTip(translated("Enterで起動、Alt+Enterでページを表示、Escで閉じます"));
    box_->setClearButtonEnabled(false);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("LstFind"));
    list_->setAccessibleName(translated("見つかったボタン"));
    // One line of one font per row: the view then asks only for the rows it shows, and the
    // rows' pictures are made as they come into view.
    list_->setUniformItemSizes(true);
    list_->setIconSize(QSize(kPictureSize, kPictureSize));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Both lambdas dereference presenter_, which only attach sets.
    rows_ = new PictureRowsModel(
        [this](int row) { return convert::fromUtf8(presenter_->rowText(row)); },
        [this](int row) { return rowPicture(row); }, this);
    list_->setModel(rows_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(box_);
    layout->addWidget(list_);

    hide();
}

void FindPopup::attach(find::FindPresenter& presenter)
{
    presenter_ = &presenter;
    // textChanged also fires for setText and clear, hence the signal blockers around clear()
    // elsewhere.
    connect(box_, &QLineEdit::textChanged, this,
            [this](const QString& text) { presenter_->TxtFind_Change(convert::toUtf8(text)); });
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        presenter_->LstFind_Choose(index.row(), find::FoundAction::ShowPage);
    });
    box_->installEventFilter(this);
    list_->installEventFilter(this);
    // Watches focus across the whole application, not just this popup.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusMovedTo(now); });
}

QIcon FindPopup::rowPicture(int row)
{
    const pages::IconRequest request = presenter_->rowIcon(row);
    // An empty icon when there is no icon service or the row has no icon source.
    if (!icons_ || request.source == pages::IconSource::None)
        return {};
    const qreal ratio = devicePixelRatioF();
    return QIcon(convert::toPixmap(icons_->picture(request, qRound(kPictureSize * ratio)), ratio));
}

void FindPopup::openFind()
{
    {
        // Clears the box without telling the presenter of an empty search.
        const QSignalBlocker quiet(box_);
        box_->clear();
    }
    rows_->reset(0);
    show();
    raise();
    box_->setFocus(Qt::OtherFocusReason);
}

void FindPopup::showMatches(int count)
{
    rows_->reset(count);
    // The first match is made current, so Enter acts on it without an arrow press.
    if (count > 0)
        list_->setCurrentIndex(rows_->index(0));
}

void FindPopup::closeFind()
{
    hide();
    const QSignalBlocker quiet(box_);
    box_->clear();
    rows_->reset(0);
}

void FindPopup::focusMovedTo(QWidget* now)
{
    // Another control of the launcher window took the keyboard: the search is over. Menus and
    // dialogs over the window leave it open.
    if (!presenter_->isOpen() || !now || now == this || isAncestorOf(now) ||
        now->window() != window())
        return;
    // The presenter decides how to close, which reaches the view through closeFind.
    presenter_->close();
}

bool FindPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != box_ && watched != list_))
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        presenter_->close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Alt+Enter shows the found button's page; plain Enter starts it.
        presenter_->LstFind_Choose(list_->currentIndex().row(),
                                   key->modifiers().testFlag(Qt::AltModifier)
                                       ? find::FoundAction::ShowPage
                                       : find::FoundAction::Start);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The box keeps the keyboard; the arrows and page keys move in the list under it.
        if (watched == box_) {
            // The same key event goes to the list, so the list moves its current row as if it had
            // the focus.
            QApplication::sendEvent(list_, event);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace vnovla::ui
