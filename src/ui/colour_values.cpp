/*
 * Turns a stored colour value into the colour Qt draws with. A value that names a Windows system
 * colour goes through the matching palette role and takes that role's colour from the given
 * palette; any other value is converted as a plain colour number.
 */
#include "ui/colour_values.h"

namespace vnovla::ui {

QPalette::ColorRole paletteRole(options::SystemColourRole role)
{
    using Role = options::SystemColourRole;
    switch (role) {
    case Role::Window:
        return QPalette::Window;
    case Role::WindowText:
        return QPalette::WindowText;
    case Role::Base:
        return QPalette::Base;
    case Role::Text:
        return QPalette::Text;
    case Role::Button:
        return QPalette::Button;
    case Role::ButtonText:
        return QPalette::ButtonText;
    case Role::Highlight:
        return QPalette::Highlight;
    case Role::HighlightedText:
        return QPalette::HighlightedText;
    case Role::Light:
        return QPalette::Light;
    case Role::Midlight:
        return QPalette::Midlight;
    case Role::Mid:
        return QPalette::Mid;
    case Role::Dark:
        return QPalette::Dark;
    case Role::Shadow:
        return QPalette::Shadow;
    case Role::ToolTipBase:
        return QPalette::ToolTipBase;
    case Role::ToolTipText:
        return QPalette::ToolTipText;
    case Role::Link:
        return QPalette::Link;
    case Role::PlaceholderText:
        // PlaceholderText falls through to the return after the switch, which also covers any
        // value outside the listed roles.
        break;
    }
    return QPalette::PlaceholderText;
}

QColor toQColor(options::ColourValue value, const QPalette& palette)
{
    // Only a system-colour value yields a role here; the palette then decides the actual colour.
    if (const auto role = options::systemColourRole(value))
        return palette.color(paletteRole(*role));
    return qt::fromColourValue(static_cast<std::uint32_t>(value));
}

} // namespace vnovla::ui
