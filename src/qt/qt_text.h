#pragma once

#include "texts/text.h"

#include <QString>

namespace vnovla::qt {

// Every text of the program is looked up in this one context of the translation table,
// whichever file or class shows it: a text keeps its translation when code moves.
inline constexpr char kTranslationContext[] = "vnovla";

// A text as the user reads it, in the interface's language: its source is looked up in the
// installed table (the Japanese source itself without one) and its values are filled in,
// the texts among them translated the same way, the verbatim ones as they are.
QString translated(const texts::Text& text);

} // namespace vnovla::qt
