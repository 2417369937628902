#pragma once

#include "find/find_view.h"

#include <QFrame>

class QLineEdit;
class QListView;

namespace vnovla::find {
class FindPresenter;
}
namespace vnovla::platform {
class Icons;
}

namespace vnovla::ui {

class PictureRowsModel;

// The find pop-up of the launcher window: the search box TxtFind over the title area and the
// list of matches LstFind under it, in the manner of the title list. Keys and clicks go to
// the launcher's FindPresenter, handed over with attach(); the rows are the presenter's.
class FindPopup : public QFrame, public find::FindView
{
    Q_OBJECT

public:
    explicit FindPopup(QWidget* parent);

    // The presenter built over this view; the pop-up does nothing before.
    void attach(find::FindPresenter& presenter);
    // Where the rows' pictures come from; none shows rows without pictures.
    void setIcons(platform::Icons* icons) { icons_ = icons; }

    // FindView
    void openFind() override;
    void showMatches(int count) override;
    void closeFind() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QIcon rowPicture(int row);
    void focusMovedTo(QWidget* now);

    platform::Icons* icons_ = nullptr;
    QLineEdit* box_ = nullptr;
    QListView* list_ = nullptr;
    PictureRowsModel* rows_ = nullptr;
    find::FindPresenter* presenter_ = nullptr;
};

} // namespace vnovla::ui
