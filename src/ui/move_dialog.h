#pragma once

#include "move/move_view.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace vnovla::platform {
class Icons;
}

namespace vnovla::ui {

class LaunchButton;

// The copy/move dialog (FrmMove): the source page above, the destination page below and the
// action row between them. It forwards every event to the launcher's MovePresenter and draws
// what it is told; the buttons' pictures come from icons.
class MoveDialog : public QDialog, public move::MoveWindow
{
    Q_OBJECT

public:
    explicit MoveDialog(platform::Icons* icons, QWidget* parent = nullptr);

    // The presenter built over this dialog: the controls report to it from now on.
    void attach(move::MovePresenter& presenter) { presenter_ = &presenter; }
    // MoveWindow: attaches the presenter and runs the dialog modally.
    void run(move::MovePresenter& presenter) override;

    // MoveView
    void showSide(move::Side side, const pages::PageFace& face) override;
    void showPageRange(move::Side side, int highestPage, int page) override;
    void selectSlot(move::Side side, int slot) override;
    void openTitleList(move::Side side, const std::vector<std::string>& titles,
                       int selectedRow) override;
    void closeTitleList(move::Side side) override;
    void focusPageStepper(move::Side side) override;
    void showMoveAll(bool ticked) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SideWidgets
    {
        QGroupBox* frame = nullptr;
        QScrollBar* stepper = nullptr;
        QLabel* pageNumber = nullptr;
        QLabel* title = nullptr;
        QPushButton* titleJump = nullptr;
        QListWidget* titleList = nullptr;
        QWidget* holder = nullptr;
        std::array<LaunchButton*, pages::kSlotCount> images{};
        std::array<QRadioButton*, pages::kSlotCount> selectors{};
        QButtonGroup* selectorGroup = nullptr;
    };

    void buildSide(move::Side side, double top);
    void buildActionRow();
    QRect place(double left, double top, double width, double height) const;
    SideWidgets& widgets(move::Side side);

    platform::Icons* icons_ = nullptr;
    double dpi_ = 96.0;
    QWidget* outerFrame_ = nullptr;
    QLabel* backdrop_ = nullptr;
    std::array<SideWidgets, 2> sides_;
    QPushButton* pageMake_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* move_ = nullptr;
    QCheckBox* moveAll_ = nullptr;
    QPushButton* finish_ = nullptr;
    move::MovePresenter* presenter_ = nullptr;
};

} // namespace vnovla::ui
