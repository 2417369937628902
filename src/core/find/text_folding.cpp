#include "find/text_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace vnovla::find {

namespace {

const icu::Normalizer2* nfkcCasefold()
{
    static const icu::Normalizer2* const instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* made = icu::Normalizer2::getNFKCCasefoldInstance(status);
        return U_SUCCESS(status) ? made : nullptr;
    }();
    return instance;
}

// Katakana and hiragana stand in the same order 0x60 code points apart; the few katakana
// without a hiragana twin (ヷ, ヺ, ヿ...) stay as they are.
char16_t hiraganaOf(char16_t unit)
{
    if ((unit >= u'ァ' && unit <= u'ヶ') || unit == u'ヽ' || unit == u'ヾ')
        return static_cast<char16_t>(unit - 0x60);
    return unit;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string foldForMatching(std::string_view utf8)
{
    // Most paths and many tooltips are ASCII, whose whole folding is lower case; NFKC_Casefold
    // leaves printable ASCII alone apart from the letters' case.
    if (isAscii(utf8)) {
        std::string folded(utf8);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return folded;
    }
    icu::UnicodeString text;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    for (std::int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        text.append(c < 0 ? UChar32{0xFFFD} : c);
    }
    if (const icu::Normalizer2* normalizer = nfkcCasefold()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString normalised = normalizer->normalize(text, status);
        if (U_SUCCESS(status))
            text = std::move(normalised);
    }
    for (std::int32_t i = 0; i < text.length(); ++i) {
        const char16_t unit = text.charAt(i);
        if (const char16_t hiragana = hiraganaOf(unit); hiragana != unit)
            text.setCharAt(i, hiragana);
    }
    std::string folded;
    text.toUTF8String(folded);
    return folded;
}

} // namespace vnovla::find
