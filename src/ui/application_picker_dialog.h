#pragma once

#include "find/application_list.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QListView;
class QPushButton;

namespace vnovla::platform {
class Applications;
class Icons;
} // namespace vnovla::platform

namespace vnovla::ui {

class PictureRowsModel;

// The picker of installed applications (FrmApps): the filter box TxtApp over the list LstApp,
// with OK and Cancel. The list and its matching are ApplicationList's; each row's icon is made
// as the row comes into view.
class ApplicationPickerDialog : public QDialog
{
    Q_OBJECT

public:
    ApplicationPickerDialog(platform::Applications& applications, platform::Icons* icons,
                            QWidget* parent = nullptr);
    ~ApplicationPickerDialog() override;

    // The application chosen with OK, Enter or a double-click; nothing after a cancel.
    const std::optional<platform::Application>& chosen() const { return chosen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QIcon rowPicture(int row) const;
    void showRows();
    void choose();

    platform::Icons* icons_;
    find::ApplicationList list_;
    QLineEdit* filter_ = nullptr;
    QListView* rows_ = nullptr;
    PictureRowsModel* model_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::optional<platform::Application> chosen_;
};

} // namespace vnovla::ui
