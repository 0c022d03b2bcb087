#pragma once
// One line of text as it is read on screen: the Unicode bidirectional algorithm (fribidi)
// splits it into runs of one direction, in visual order from left to right. Numbers and Latin
// words inside Arabic stay left-to-right runs of their own; a right-to-left run keeps its
// characters in logical order, for the shaper to lay them out from the right.
#include <string>
#include <vector>

namespace frontend {

struct TextRun {
    std::string utf8;
    bool rightToLeft = false;
    bool operator==(const TextRun&) const = default;
};

class BidiLine {
public:
    // Whether a paragraph of `utf8` reads right to left: its first letter with a strong
    // direction is right to left (a text with none, such as a bare number, reads left to right).
    static bool rightToLeft(const std::string& utf8);
    // The runs of `utf8` as one line of a paragraph of the given direction, left to right on
    // screen; none for empty text.
    static std::vector<TextRun> runs(const std::string& utf8, bool rightToLeftParagraph);
    static std::vector<TextRun> runs(const std::string& utf8) { return runs(utf8, rightToLeft(utf8)); }
    // The characters of `utf8` from the left of the screen to the right, as UTF-8.
    static std::string visual(const std::string& utf8);
};

}  // namespace frontend
