/*
 * Renders a string into a coverage bitmap by picking one font for the whole text, splitting it
 * into runs of one direction and setting the runs side by side. render is the way in: it measures
 * the text, breaks it into lines when it is too wide, has renderLine draw each and stacks the
 * results. Measuring and drawing take their fonts from the same cache and split lines with the
 * same BidiLine call, which keeps the wrapping in step with what is drawn. The font handles belong
 * to the raster and are closed before it quits SDL_ttf.
 */
#include "frontend/TextRaster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.hpp"
#include "frontend/BidiLine.hpp"

namespace frontend {

std::vector<std::filesystem::path> TextRaster::defaultFonts() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

TextRaster::TextRaster(const std::vector<std::filesystem::path>& fonts) {
    // SDL_ttf counts its starts: every raster starts it and quits it once, so one raster's end
    // never shuts the library under another's fonts.
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        engine::log().error("Text: SDL_ttf did not start: {}", TTF_GetError());
        return;
    }
    for (auto& f : fonts) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f, ec)) continue;
        // A file and its probe are added together, so one index names the same font in files_ and
        // probes_. Files that don't open take no index.
        if (TTF_Font* probe = TTF_OpenFont(f.c_str(), 16)) {
            files_.push_back(f);
            probes_.push_back(probe);
        }
    }
    if (files_.empty()) engine::log().error("Text: none of the font files opened; texts are not drawn");
}

// Fonts have to be closed while SDL_ttf is still running, so the quit comes last. open_ can hold
// null for a size that failed to open; probes_ holds opened fonts only.
TextRaster::~TextRaster() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
    for (TTF_Font* f : probes_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

// The lead byte's high bits give the sequence length, and each following byte adds six bits. For
// "é", bytes C3 A9: the length is 2, C3 & 1F leaves 3, and 3 << 6 | 29 gives E9. A byte that can't
// lead a sequence is passed on as a value of its own.
std::vector<std::uint32_t> TextRaster::codepoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool TextRaster::hasArabic(const std::string& utf8) {
    for (std::uint32_t c : codepoints(utf8))
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0xFB50 && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    return false;
}

// Control characters and the direction marks U+200E and U+200F are not asked of the font, so
// lacking them doesn't rule it out. The fallback 0 is a valid index only when some font opened,
// which render makes sure of through ready().
int TextRaster::fontFor(const std::string& utf8) const {
    const auto cps = codepoints(utf8);
    for (size_t i = 0; i < probes_.size(); ++i) {
        const bool all = std::all_of(cps.begin(), cps.end(), [&](std::uint32_t c) {
            return c < 0x20 || c == 0x200F || c == 0x200E || TTF_GlyphIsProvided32(probes_[i], c);
        });
        if (all) return static_cast<int>(i);
    }
    return 0;
}

// Direction is part of the key because it is set on the font handle itself, so one file and size
// may be open twice. A failed open is cached as null and not tried again; callers must check for
// it.
TTF_Font* TextRaster::font(int index, int pointSize, bool rightToLeft) {
    const auto key = std::make_tuple(index, pointSize, rightToLeft);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(files_[static_cast<size_t>(index)].c_str(), pointSize);
    // Left-to-right runs keep the shaper's own guess of their script; a right-to-left run (the
    // game's is Arabic) is set so its letters join and run from the right.
    if (f && rightToLeft) {
        TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(f, "Arab");
    }
    open_[key] = f;
    return f;
}

namespace {

// The coverage of an SDL_ttf surface, one byte per pixel.
TextBitmap coverageOf(SDL_Surface* s) {
    TextBitmap out;
    // RGBA32 lays its bytes out as R, G, B, A on any byte order, so the fourth byte of each pixel
    // is its alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows may be padded, so they are stepped by pitch and not by width * 4.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
                row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return out;
}

// `part` copied into `into` with its top-left corner at (x, y); what falls outside is cut.
void blit(const TextBitmap& part, TextBitmap& into, int x, int y) {
    for (int row = 0; row < part.height; ++row) {
        if (y + row < 0 || y + row >= into.height) continue;
        for (int col = 0; col < part.width; ++col) {
            if (x + col < 0 || x + col >= into.width) continue;
            into.alpha[static_cast<size_t>(y + row) * static_cast<size_t>(into.width) + static_cast<size_t>(x + col)] =
                part.alpha[static_cast<size_t>(row) * static_cast<size_t>(part.width) + static_cast<size_t>(col)];
        }
    }
}

// A line's runs, left to right.
TextBitmap sideBySide(const std::vector<TextBitmap>& parts) {
    // The first pass finds the size, the second copies: runs of 30x20 and 50x24 give an 80x24
    // bitmap, with the second run starting at x = 30. Tops are aligned, and the space under a
    // shorter run stays 0.
    TextBitmap out;
    for (const TextBitmap& p : parts) {
        out.width += p.width;
        out.height = std::max(out.height, p.height);
    }
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    int x = 0;
    for (const TextBitmap& p : parts) {
        blit(p, out, x, 0);
        x += p.width;
    }
    return out;
}

// A paragraph's lines one under another, `step` pixels apart, each centred across the widest.
TextBitmap stacked(const std::vector<TextBitmap>& lines, int step) {
    TextBitmap out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out.width = std::max(out.width, lines[i].width);
        out.height = std::max(out.height, static_cast<int>(i) * step + lines[i].height);
    }
    out.alpha.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    for (size_t i = 0; i < lines.size(); ++i)
        blit(lines[i], out, (out.width - lines[i].width) / 2, static_cast<int>(i) * step);
    return out;
}

}  // namespace

// Adds up the runs as renderLine would place them. A run whose font doesn't open or that can't be
// measured counts as 0.
int TextRaster::lineWidth(int index, int pointSize, const std::string& line, bool rightToLeft) {
    int width = 0;
    for (const TextRun& run : BidiLine::runs(line, rightToLeft)) {
        int w = 0;
        if (TTF_Font* f = font(index, pointSize, run.rightToLeft);
            f && TTF_SizeUTF8(f, run.utf8.c_str(), &w, nullptr) == 0)
            width += w;
    }
    return width;
}

// Fills each line greedily, measuring the whole candidate line again for each word. With words 20
// wide, spaces 5 and a wrapWidth of 50, "aa bb cc" becomes "aa bb" (45) and "cc", since all three
// would take 70.
std::vector<std::string> TextRaster::breakLines(int index, int pointSize, const std::string& utf8, int wrapWidth,
                                                bool rightToLeft) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t at = 0; at <= utf8.size();) {
        // Without another space the word runs to the end of the text, and at then becomes size +
        // 1, which ends the loop.
        const size_t gap = std::min(utf8.find(' ', at), utf8.size());
        const std::string word = utf8.substr(at, gap - at);
        at = gap + 1;
        // Repeated, leading or trailing spaces give empty words; skipping them leaves single gaps
        // within a line.
        if (word.empty()) continue;
        std::string longer = line;
        if (!longer.empty()) longer += ' ';
        longer += word;
        // An empty line takes its word whatever the width; otherwise a word that is too wide would
        // push an empty line first.
        if (line.empty() || lineWidth(index, pointSize, longer, rightToLeft) <= wrapWidth) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TextBitmap TextRaster::renderLine(int index, int pointSize, const std::string& line, bool rightToLeft) {
    const SDL_Color white{255, 255, 255, 255};
    std::vector<TextBitmap> parts;
    for (const TextRun& run : BidiLine::runs(line, rightToLeft)) {
        TTF_Font* f = font(index, pointSize, run.rightToLeft);
        // One missing font gives up the whole line, so no text appears with a run left out.
        if (!f) return {};
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.utf8.c_str(), white);
        if (!s) {
            // A run with nothing to draw (spaces alone, say) still takes its width.
            TextBitmap blank;
            if (TTF_SizeUTF8(f, run.utf8.c_str(), &blank.width, nullptr) != 0) blank.width = 0;
            blank.height = TTF_FontHeight(f);
            blank.alpha.assign(static_cast<size_t>(blank.width) * static_cast<size_t>(blank.height), 0);
            parts.push_back(std::move(blank));
            continue;
        }
        parts.push_back(coverageOf(s));
        // coverageOf has copied the pixels, so the surface is released here.
        SDL_FreeSurface(s);
    }
    return sideBySide(parts);
}

TextBitmap TextRaster::render(const std::string& utf8, int pointSize, int wrapWidth) {
    if (!ready() || utf8.empty()) return {};
    const int index = fontFor(utf8), size = std::clamp(pointSize, 4, 300);
    // The paragraph's direction holds for every line it breaks into.
    const bool rightToLeft = BidiLine::rightToLeft(utf8);
    // A single word stays one line: broken between letters it would read worse than running over.
    const bool wrap =
        wrapWidth > 0 && utf8.find(' ') != std::string::npos && lineWidth(index, size, utf8, rightToLeft) > wrapWidth;
    if (!wrap) return renderLine(index, size, utf8, rightToLeft);
    // This font supplies only the line step, so lines are evenly spaced even when their runs
    // differ in direction.
    TTF_Font* f = font(index, size, rightToLeft);
    if (!f) return {};
    std::vector<TextBitmap> lines;
    for (const std::string& line : breakLines(index, size, utf8, wrapWidth, rightToLeft))
        lines.push_back(renderLine(index, size, line, rightToLeft));
    return stacked(lines, TTF_FontLineSkip(f));
}

}  // namespace frontend
