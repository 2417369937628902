#pragma once

#include <QScrollBar>
#include <QSize>

class QStyle;

namespace vnovla::ui {

// A horizontal scroll bar that stands alone (the launcher's page bar ScrNo, the options'
// ScrAll and ScrEndPG, the editor's ScrIcon): its keys and the wheel follow its own arrow
// buttons. Right, Down and Page Down go forward, Left, Up and Page Up back; a plain horizontal
// QScrollBar turns Left and Right round, as it is meant to scroll a view. One notch of the
// wheel is one small step, whatever the desktop's lines-per-notch setting.
class StepScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit StepScrollBar(QWidget* parent = nullptr);

    // Page Up and Page Down step by this much instead of the page step, which the track
    // keeps; 0 (the default) leaves them on the page step.
    void setKeyPageStep(int step) { keyPageStep_ = step; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // A focus change redraws the bar only where the style draws the focus on it: the page bar
    // takes the focus as the launcher's window becomes active, just after the window's first
    // frame, and a bar that looks the same either way (Fusion's) would be drawn a second time.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool focusChangesLook();

    int keyPageStep_ = 0;
    // The part of a notch that high-resolution wheels and touch pads have turned so far.
    int wheelRemainder_ = 0;
    // Whether the focus changes the bar's look, found for this style and size.
    const QStyle* lookStyle_ = nullptr;
    QSize lookSize_;
    bool focusChangesLook_ = true;
};

} // namespace vnovla::ui
