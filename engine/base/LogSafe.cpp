#include "engine/base/LogSafe.hpp"

#include <array>
#include <cstdint>

namespace engine {

namespace {

struct Range {
    char32_t first, last;
};

// Code points left out of a log line: the C1 controls, the format characters (general category
// Cf) and the line and paragraph separators. C0 and DEL are left out before decoding.
constexpr std::array<Range, 22> kLeftOut{{
    {0x0080, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},
    {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
}};

bool leftOut(char32_t c) {
    for (const Range& r : kLeftOut)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The code point at `text[i]` and its length in bytes; length 0 for a byte that does not
// start a well-formed sequence (a stray continuation, an overlong form, a surrogate, beyond
// U+10FFFF, cut short).
std::pair<char32_t, size_t> decode(std::string_view text, size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) return {b0, 1};
    size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2, c = b0 & 0x1F, least = 0x80;
    else if (b0 >= 0xE0 && b0 <= 0xEF) length = 3, c = b0 & 0x0F, least = 0x800;
    else if (b0 >= 0xF0 && b0 <= 0xF4) length = 4, c = b0 & 0x07, least = 0x10000;
    else return {0, 0};
    if (i + length > text.size()) return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return {0, 0};
        c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

}  // namespace

std::string logSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto [c, length] = decode(text, i);
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        if (c >= 0x20 && c != 0x7F && !leftOut(c)) out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace engine
