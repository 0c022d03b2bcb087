#pragma once
// Text to pixels with SDL2_ttf, through a chain of packaged fonts: each string takes the
// first font that has all of its glyphs (Latin, Cyrillic and Arabic in the first, CJK in a
// later one). Mixed text is set in its reading order: each right-to-left run (Arabic) shaped
// from the right, numbers and Latin words inside it left to right (see BidiLine).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf names it so

namespace frontend {

struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  // one coverage byte per pixel, rows from the top
};

class TextRaster {
public:
    // The font files looked for, in order; missing ones are skipped.
    static std::vector<std::filesystem::path> defaultFonts();

    explicit TextRaster(const std::vector<std::filesystem::path>& fonts = defaultFonts());
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // False when SDL_ttf could not start or no font file opened.
    bool ready() const { return ready_ && !files_.empty(); }
    // The index in the chain of the font that draws all of `utf8`; the first font when none does.
    int fontFor(const std::string& utf8) const;
    // An empty bitmap for empty text or when not ready. With a positive `wrapWidth`, text
    // wider than that breaks into centred lines at word gaps, so it stays inside its box; a
    // single word is never broken.
    TextBitmap render(const std::string& utf8, int pointSize, int wrapWidth = 0);

    // Whether `utf8` holds a character of the Arabic blocks.
    static bool hasArabic(const std::string& utf8);
    static std::vector<std::uint32_t> codepoints(const std::string& utf8);

private:
    TTF_Font* font(int index, int pointSize, bool rightToLeft);
    // One line of a paragraph of the given direction: its runs side by side.
    int lineWidth(int index, int pointSize, const std::string& line, bool rightToLeft);
    TextBitmap renderLine(int index, int pointSize, const std::string& line, bool rightToLeft);
    // The paragraph cut at spaces into lines no wider than `wrapWidth` (a word wider stands alone).
    std::vector<std::string> breakLines(int index, int pointSize, const std::string& utf8, int wrapWidth,
                                        bool rightToLeft);

    bool ready_ = false;
    std::vector<std::filesystem::path> files_;
    std::vector<TTF_Font*> probes_;  // one open size per file, for glyph checks
    std::map<std::tuple<int, int, bool>, TTF_Font*> open_;
};

}  // namespace frontend
