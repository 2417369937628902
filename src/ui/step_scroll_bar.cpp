#include "ui/step_scroll_bar.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace vnovla::ui {

namespace {

// A wheel's notch, in eighths of a degree.
constexpr int kNotch = 120;

} // namespace

StepScrollBar::StepScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void StepScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (keyPageStep_ <= 0) {
            QScrollBar::keyPressEvent(event);
            return;
        }
        setValue(value() + (event->key() == Qt::Key_PageDown ? keyPageStep_ : -keyPageStep_));
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StepScrollBar::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // Turning the wheel towards the user (down) goes forward, as on any scroll bar.
    const int turn = -(angle.y() != 0 ? angle.y() : angle.x());
    // What was left of a turn the other way no longer counts.
    if ((turn > 0 && wheelRemainder_ < 0) || (turn < 0 && wheelRemainder_ > 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += turn;
    const int notches = wheelRemainder_ / kNotch;
    wheelRemainder_ %= kNotch;
    if (notches != 0)
        setValue(value() + notches * singleStep());
    event->accept();
}

void StepScrollBar::focusInEvent(QFocusEvent* event)
{
    if (focusChangesLook())
        QScrollBar::focusInEvent(event);
}

void StepScrollBar::focusOutEvent(QFocusEvent* event)
{
    if (focusChangesLook())
        QScrollBar::focusOutEvent(event);
}

bool StepScrollBar::focusChangesLook()
{
    if (style() == lookStyle_ && size() == lookSize_)
        return focusChangesLook_;
    lookStyle_ = style();
    lookSize_ = size();
    // Drawn both ways off the screen: a style says nowhere whether it shows the focus on a
    // scroll bar.
    const auto drawn = [this](bool focus) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.state.setFlag(QStyle::State_HasFocus, focus);
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        painter.end();
        return image;
    };
    focusChangesLook_ = size().isEmpty() || drawn(true) != drawn(false);
    return focusChangesLook_;
}

} // namespace vnovla::ui
