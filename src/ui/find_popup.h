#pragma once

#include "find/find_presenter.h"
#include "find/find_view.h"

#include <QFrame>

#include <memory>

class QLineEdit;
class QListView;

namespace vnovla::platform {
class Icons;
}
namespace vnovla::profile {
class ProfileStore;
}

namespace vnovla::ui {

class PictureRowsModel;

// The find pop-up of the launcher window: the search box TxtFind over the title area and the
// list of matches LstFind under it, in the manner of the title list. Keys and clicks go to
// FindPresenter; the rows are the presenter's.
class FindPopup : public QFrame, public find::FindView
{
    Q_OBJECT

public:
    FindPopup(profile::ProfileStore& store, std::unique_ptr<find::FoundButtonActions> actions,
              QWidget* parent);
    ~FindPopup() override;

    find::FindPresenter& presenter() { return *presenter_; }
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
    std::unique_ptr<find::FoundButtonActions> actions_;
    std::unique_ptr<find::FindPresenter> presenter_;
};

} // namespace vnovla::ui
