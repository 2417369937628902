/*
 * Converts profile text between UTF-8 and the file encodings: CP932 through per-thread iconv
 * descriptors, while UTF-16 and UTF-8 are checked and converted by hand. detectEncoding picks the
 * encoding from a byte-order mark, or from whether the bytes are valid UTF-8 with a non-ASCII
 * byte. The conversions then turn file bytes into UTF-8 and back. Every CP932 path returns
 * pure-ASCII input as it is without calling iconv, since those bytes are the same in both
 * encodings. The CP932 writer decodes its own result back strictly, so a value is either stored
 * exactly or refused, and storedBytes relies on that to measure a value.
 */
#include "profile/encoding.h"

#include <cerrno>
#include <iconv.h>

namespace vnovla::profile {
namespace {

// One iconv conversion descriptor per direction, opened on first use and kept: opening
// one costs far more than a short conversion.
class Converter
{
public:
    // An iconv_open failure, such as an unsupported pair of encoding names, leaves the invalid
    // handle. convert then reports failure on every call, and the destructor does not close it.
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (handle_ != invalidHandle())
            iconv_close(handle_);
    }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input. On a sequence that does not convert, calls onError with the
    // remaining input and the output so far; onError returns how many input bytes to skip,
    // or 0 to give up.
    template <typename OnError>
    bool convert(std::string_view input, std::string& output, OnError onError)
    {
        if (handle_ == invalidHandle())
            return false;
        // Resets the kept descriptor's shift state so nothing left from an earlier call carries
        // into this one, including a call that gave up before its final flush.
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        // iconv's interface is not const-correct; it never writes through the input pointer.
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        // Output passes through a fixed 1024-byte buffer, and each pass appends what it produced,
        // so input of any length converts over several passes.
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            // Appended before the result is checked, so the output produced up to an error is kept
            // as well.
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result != static_cast<std::size_t>(-1))
                continue;
            // E2BIG only means the buffer filled; the next pass empties it and iconv resumes where
            // it stopped.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end of the input).
            const std::size_t skip = onError(output);
            // A skip of 0, or one longer than the remaining input, ends the conversion with
            // failure; output then holds the partial text.
            if (skip == 0 || skip > inLeft)
                return false;
            in += skip;
            inLeft -= skip;
            // Resets the state after the skip, so the bytes after the bad sequence start fresh.
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // The last call passes no input so that iconv writes any closing sequence the target
        // encoding needs.
        iconv(handle_, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        return true;
    }

private:
    // iconv_open's own failure value, (iconv_t)-1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    static iconv_t invalidHandle() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t handle_;
};

// The profile store runs on the user-interface thread, but tools and tests may use it
// from several threads; each thread keeps its own descriptors.
Converter& fromCp932()
{
    // A static thread_local, so each thread opens its descriptor on its first call and keeps it
    // until the thread ends.
    thread_local Converter converter("UTF-8", "CP932");
    return converter;
}
Converter& toCp932()
{
    thread_local Converter converter("CP932", "UTF-8");
    return converter;
}

bool isAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// The replacement character in UTF-8, appended where input does not decode.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Picks one to four bytes by range. For example, 0xE9 takes the second branch: 0xC0|(0xE9>>6)
// gives C3, and 0x80|(0xE9&0x3F) gives A9.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at text[pos]; returns its length, or 0 when malformed
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& cp)
{
    // The lead byte is read unchecked, so pos must be below text.size().
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // The lead's top bits give the length and its low bits the start of the value. min is the
    // smallest value that length may carry: C0 80 decodes to 0, which is below 0x80, so it is
    // refused as overlong.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        // Continuation bytes 80-BF and bytes F8-FF cannot start a character.
        return 0;
    }
    // A sequence cut off by the end of text is malformed.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

// The order matters. The byte-order marks are tested first, and the UTF-8 test needs a non-ASCII
// byte, so an empty or all-ASCII file falls through to Cp932.
TextEncoding detectEncoding(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return TextEncoding::Utf8Bom;
    if (bytes.starts_with("\xFF\xFE"))
        return TextEncoding::Utf16Le;
    if (bytes.starts_with("\xFE\xFF"))
        return TextEncoding::Utf16Be;
    if (!isAscii(bytes) && isValidUtf8(bytes))
        return TextEncoding::Utf8;
    return TextEncoding::Cp932;
}

std::string_view byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return "\xEF\xBB\xBF";
    case TextEncoding::Utf16Le:
        return "\xFF\xFE";
    case TextEncoding::Utf16Be:
        return "\xFE\xFF";
    case TextEncoding::Cp932:
    case TextEncoding::Utf8:
        break;
    }
    return {};
}

// In CP932, a lead byte counts two only when a valid trail byte follows inside text; a lone lead
// at the end counts one. Every encoding but Cp932 is measured as UTF-8.
std::size_t multiByteCharacterLength(std::string_view text, std::size_t pos, TextEncoding encoding)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (encoding == TextEncoding::Cp932) {
        if (isCp932Lead(lead) && pos + 1 < text.size() &&
            isCp932Trail(static_cast<unsigned char>(text[pos + 1])))
            return 2;
        return 1;
    }
    char32_t ignored = 0;
    const std::size_t length = decodeUtf8(text, pos, ignored);
    return length == 0 ? 1 : length;
}

// Walks whole characters from the start and stops before the first one that would end past
// maxBytes. A CP932 text holding 'a' and then a two-byte character, cut at 2, keeps only 'a' (next
// = 3 > 2).
std::string_view cutAtCharacter(std::string_view text, std::size_t maxBytes, TextEncoding encoding)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t next = pos + characterLength(text, pos, encoding);
        if (next > maxBytes)
            break;
        pos = next;
    }
    return text.substr(0, pos);
}

// ASCII bytes are skipped without decoding. One malformed sequence fails the whole text, and an
// empty text is valid.
bool isValidUtf8(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        char32_t ignored = 0;
        const std::size_t length = decodeUtf8(text, pos, ignored);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

// Reserves half again the input size for the longer UTF-8 form. Each spot that does not decode
// gets one replacement, and one byte is skipped. Because a skip of 1 always fits, convert fails
// only when the descriptor could not be opened; then every byte becomes '?' and the length still
// matches the input.
std::string cp932ToUtf8(std::string_view bytes)
{
    if (isAscii(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    const bool converted = fromCp932().convert(bytes, out, [](std::string& output) {
        output += kReplacement;
        return std::size_t{1};
    });
    if (!converted)
        return std::string(bytes.size(), '?');
    return out;
}

std::optional<std::string> cp932ToUtf8Strict(std::string_view bytes)
{
    if (isAscii(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    // A skip of 0 makes the first bad sequence fail the whole conversion.
    if (!fromCp932().convert(bytes, out, [](std::string&) { return std::size_t{0}; }))
        return std::nullopt;
    return out;
}

std::optional<std::string> utf8ToCp932(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    // Malformed UTF-8 is refused here, so iconv only ever sees well-formed text.
    if (!isValidUtf8(utf8))
        return std::nullopt;
    std::string out;
    if (!toCp932().convert(utf8, out, [](std::string&) { return std::size_t{0}; }))
        return std::nullopt;
    // Some characters (the yen sign, for one) have a CP932 form only by approximation;
    // they would come back as something else, so they count as not representable.
    const auto back = cp932ToUtf8Strict(out);
    if (!back || *back != utf8)
        return std::nullopt;
    return out;
}

namespace {

template <typename OnBroken>
bool decodeUtf16(std::string_view bytes, TextEncoding encoding, std::string& out, OnBroken onBroken)
{
    // Each unit is two bytes in the given order; any encoding other than Utf16Le is read
    // big-endian.
    const bool little = encoding == TextEncoding::Utf16Le;
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(little ? (a | (b << 8)) : ((a << 8) | b));
    };
    const std::size_t units = bytes.size() / 2;
    out.reserve(units * 3 / 2);
    for (std::size_t u = 0; u < units; ++u) {
        const char32_t unit = unitAt(u * 2);
        // A high surrogate joins a following low one into one code point. For example, D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (unit >= 0xD800 && unit <= 0xDBFF && u + 1 < units) {
            const char32_t low = unitAt((u + 1) * 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++u;
                continue;
            }
        }
        // A lone surrogate of either kind goes to onBroken, which may append a replacement and
        // returns whether decoding goes on.
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (!onBroken(out))
                return false;
            continue;
        }
        appendUtf8(out, unit);
    }
    // An odd last byte is reported after all the full units, so the lossy form ends with one
    // replacement for it.
    if (bytes.size() % 2 != 0)
        return onBroken(out);
    return true;
}

} // namespace

std::optional<std::string> utf16ToUtf8(std::string_view bytes, TextEncoding encoding)
{
    std::string out;
    // Any broken unit stops decoding and gives nothing.
    if (!decodeUtf16(bytes, encoding, out, [](std::string&) { return false; }))
        return std::nullopt;
    return out;
}

std::string utf16ToUtf8Lossy(std::string_view bytes, TextEncoding encoding)
{
    std::string out;
    decodeUtf16(bytes, encoding, out, [](std::string& o) {
        o += kReplacement;
        return true;
    });
    return out;
}

// Never fails: each malformed UTF-8 byte becomes U+FFFD, and decoding moves on by one byte. Code
// points from 0x10000 up are split into a surrogate pair, and no byte-order mark is written.
std::string utf8ToUtf16(std::string_view utf8, TextEncoding encoding)
{
    const bool little = encoding == TextEncoding::Utf16Le;
    std::string out;
    out.reserve(utf8.size() * 2);
    const auto put = [&](char32_t unit) {
        const auto high = static_cast<char>((unit >> 8) & 0xFF);
        const auto low = static_cast<char>(unit & 0xFF);
        out += little ? low : high;
        out += little ? high : low;
    };
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        std::size_t length = decodeUtf8(utf8, pos, cp);
        if (length == 0) {
            cp = 0xFFFD;
            length = 1;
        }
        pos += length;
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::size_t storedBytes(std::string_view utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Cp932:
        // Each call converts the whole value and decodes it back, so measuring costs a full round
        // trip; ASCII text returns at once with its own length.
        if (const auto cp932 = utf8ToCp932(utf8))
            return cp932->size();
        return utf8.size();
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
    case TextEncoding::Utf8:
    case TextEncoding::Utf8Bom:
        return utf8.size();
    }
    // Reached only for a value outside the enumeration.
    return utf8.size();
}

} // namespace vnovla::profile
