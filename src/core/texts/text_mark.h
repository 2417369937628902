#pragma once

// Marks a text of the program for the English table: `lupdate` reads the marked literals
// (TranslationTest runs it over src/), the compiler sees the literal itself, so a mark fits
// wherever a literal does: a constexpr std::string_view, an array of captions, a Text.
#define VNOVLA_TEXT(source) source
