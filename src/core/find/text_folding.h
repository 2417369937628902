#pragma once

#include <string>
#include <string_view>

namespace vnovla::find {

// The form a text is compared in when the user searches: Unicode compatibility normalisation
// with case folding (NFKC_Casefold: ﾒﾓ and ＡＢＣ become メモ and abc), then katakana written as
// hiragana, so that what a Japanese user types matches however the text was stored. Bytes that
// are not UTF-8 (a CP932 value with broken bytes) count as U+FFFD and match nothing typed.
std::string foldForMatching(std::string_view utf8);

} // namespace vnovla::find
