/*
 * Keeps the always-on-top check apart from what the window was last told; every change goes
 * through put, which records it and tells the view.
 */
#include "pages/top_band.h"

namespace vnovla::pages {

void TopBand::load(bool checked)
{
    checked_ = checked;
    put(checked_);
}

void TopBand::toggle()
{
    checked_ = !checked_;
    put(checked_);
}

void TopBand::leave()
{
    put(false);
}

void TopBand::restore()
{
    if (checked_)
        put(true);
}

void TopBand::reassert()
{
    put(checked_);
}

void TopBand::keepOnTop()
{
    if (checked_ && !inBand_)
        put(true);
}

void TopBand::put(bool inBand)
{
    inBand_ = inBand;
    view_.setStayOnTop(inBand ? StayOnTop::On : StayOnTop::Off);
}

} // namespace vnovla::pages
