#pragma once

#include "editor/editor_view.h"
#include "ui/surface_drag.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vnovla::ui {

class StepScrollBar;

// The button editor (FrmEdit) with its icon picker. It shows what the launcher's
// EditorPresenter decides and forwards the user's edits, clicks and drops to it.
class EditorDialog : public QDialog, public editor::EditorWindow
{
    Q_OBJECT

public:
    explicit EditorDialog(QWidget* parent = nullptr);

    // The presenter built over this dialog: the controls report to it from now on.
    void attach(editor::EditorPresenter& presenter);
    // EditorWindow: attaches the presenter and runs the dialog modally.
    void run(editor::EditorPresenter& presenter) override;

    // EditorView
    void setCaption(const texts::Text& caption) override;
    void showPath(const std::string& text) override;
    void showTooltip(const std::string& text) override;
    void showIconFile(const std::string& text) override;
    void showIconIndex(int index) override;
    void setOkEnabled(bool enabled) override;
    void showPreview(const platform::Picture& picture) override;
    int previewPixels() const override;
    void focusDialog() override;
    void finish(editor::EditorOutcome outcome) override;

    // Esc and the close box end the dialog as Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class DropTarget {
        Path,
        IconFile,
    };
    void buildLayout();
    QRect place(double left, double top, double width, double height) const;
    QGroupBox* frame(const char* name, const QString& caption, const QRect& geometry);
    void connectControls();
    // Routes a drag or a drop on a control to the field it sets; true when it was handled.
    bool handleDrag(QEvent* event, DropTarget target);
    void showIconNumber(int index);

    double dpi_;
    SurfaceDrag surfaceDrag_;
    QGroupBox* pathFrame_ = nullptr;
    QGroupBox* tooltipFrame_ = nullptr;
    QGroupBox* iconFrame_ = nullptr;
    QGroupBox* iconFileFrame_ = nullptr;
    QLineEdit* path_ = nullptr;
    QPushButton* browsePath_ = nullptr;
    QPushButton* browseApps_ = nullptr;
    QLineEdit* tooltip_ = nullptr;
    QLabel* preview_ = nullptr;
    StepScrollBar* iconIndex_ = nullptr;
    QLabel* iconNumber_ = nullptr;
    QLabel* iconIndexLabel_ = nullptr;
    QPushButton* associatedIcon_ = nullptr;
    QLineEdit* iconFile_ = nullptr;
    QPushButton* browseIconFile_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    editor::EditorPresenter* presenter_ = nullptr;
};

} // namespace vnovla::ui
