/*
 * Decodes UTF-8 to code points, has fribidi give each an embedding level, cuts the line into
 * stretches of equal level and sorts those by their place on screen. Indices in between count code
 * points, not bytes, so text is decoded on entry and each run is encoded again at the end. Runs
 * keep logical order inside; visual() reverses the right-to-left ones to get plain screen order.
 */
#include "frontend/BidiLine.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace frontend {

namespace {

std::vector<FriBidiChar> toUnicode(const std::string& utf8) {
    // A code point takes at least one byte, so the byte count bounds the output; the resize below
    // trims it to what was decoded.
    std::vector<FriBidiChar> out(utf8.size() + 1);
    const FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, utf8.data(),
                                                         static_cast<FriBidiStrIndex>(utf8.size()), out.data());
    out.resize(static_cast<size_t>(std::max<FriBidiStrIndex>(n, 0)));
    return out;
}

std::string toUtf8(const FriBidiChar* text, size_t length) {
    // UTF-8 needs at most four bytes per code point; the extra one leaves room for the terminating
    // zero fribidi writes, which the resize cuts off.
    std::string out(4 * length + 1, '\0');
    const FriBidiStrIndex n =
        fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, text, static_cast<FriBidiStrIndex>(length), out.data());
    out.resize(static_cast<size_t>(std::max<FriBidiStrIndex>(n, 0)));
    return out;
}

std::vector<FriBidiCharType> typesOf(const std::vector<FriBidiChar>& text) {
    std::vector<FriBidiCharType> types(text.size());
    fribidi_get_bidi_types(text.data(), static_cast<FriBidiStrIndex>(text.size()), types.data());
    return types;
}

}  // namespace

bool BidiLine::rightToLeft(const std::string& utf8) {
    const auto text = toUnicode(utf8);
    const auto types = typesOf(text);
    // Text without a strong letter comes back as neutral, which fails this test and so counts as
    // left to right.
    return FRIBIDI_IS_RTL(fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())));
}

std::vector<TextRun> BidiLine::runs(const std::string& utf8, bool rightToLeftParagraph) {
    const auto text = toUnicode(utf8);
    if (text.empty()) return {};
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    const auto types = typesOf(text);
    std::vector<FriBidiBracketType> brackets(text.size());
    fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());

    // 1. The level of every character (odd reads right to left).
    FriBidiParType direction = rightToLeftParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiStrIndex> toLogical(text.size());
    // Starts as the identity; the reordering permutes it with the line, so that each screen place
    // ends up holding the logical index shown there.
    std::iota(toLogical.begin(), toLogical.end(), 0);
    // Both calls return 0 on failure. The text is then still shown, as one unsplit run in the
    // paragraph's direction.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) ||
        !fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), n, 0, direction, levels.data(), nullptr,
                              toLogical.data()))
        return {{utf8, rightToLeftParagraph}};

    // 2. Runs: the longest stretches of one level, in logical order.
    struct Span {
        size_t begin, end;
        size_t shownAt = 0;  // where its first character on screen sits, from the left
    };
    // Cut only after the reordering, because that step also resets trailing white space to the
    // paragraph's level.
    std::vector<Span> spans;
    for (size_t i = 0; i < text.size(); ++i)
        if (spans.empty() || levels[i] != levels[spans.back().begin]) spans.push_back({i, i + 1});
        else spans.back().end = i + 1;

    // 3. Each run keeps together on screen; order them by where the reordering put them.
    std::vector<size_t> shownAt(text.size());
    // Inverts the map. For two Hebrew letters followed by "ab" in a right-to-left paragraph,
    // toLogical is 2,3,1,0 and shownAt becomes 3,2,0,1. The Hebrew run then starts at 2 and "ab"
    // at 0, so "ab" sorts first. The minimum is needed because a right-to-left run has its last
    // character leftmost.
    for (size_t v = 0; v < text.size(); ++v) shownAt[static_cast<size_t>(toLogical[v])] = v;
    for (Span& s : spans)
        s.shownAt = *std::min_element(shownAt.begin() + static_cast<std::ptrdiff_t>(s.begin),
                                      shownAt.begin() + static_cast<std::ptrdiff_t>(s.end));
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.shownAt < b.shownAt; });

    std::vector<TextRun> out;
    out.reserve(spans.size());
    for (const Span& s : spans)
        out.push_back({toUtf8(text.data() + s.begin, s.end - s.begin), FRIBIDI_LEVEL_IS_RTL(levels[s.begin]) != 0});
    return out;
}

std::string BidiLine::visual(const std::string& utf8) {
    std::string out;
    for (const TextRun& run : runs(utf8)) {
        if (!run.rightToLeft) {
            out += run.utf8;
            continue;
        }
        // Reversed as code points, since reversing the bytes would break multi-byte sequences.
        auto text = toUnicode(run.utf8);
        std::reverse(text.begin(), text.end());
        out += toUtf8(text.data(), text.size());
    }
    return out;
}

}  // namespace frontend
