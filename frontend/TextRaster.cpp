#include "frontend/TextRaster.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/base/Log.hpp"

namespace frontend {

std::vector<std::filesystem::path> TextRaster::defaultFonts() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
}

TextRaster::TextRaster(std::vector<std::filesystem::path> fonts) {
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
        if (TTF_Font* probe = TTF_OpenFont(f.c_str(), 16)) {
            files_.push_back(f);
            probes_.push_back(probe);
        }
    }
    if (files_.empty()) engine::log().error("Text: none of the font files opened; texts are not drawn");
}

TextRaster::~TextRaster() {
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
    for (TTF_Font* f : probes_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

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

TTF_Font* TextRaster::font(int index, int pointSize, bool rightToLeft) {
    const auto key = std::make_tuple(index, pointSize, rightToLeft);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(files_[static_cast<size_t>(index)].c_str(), pointSize);
    // Other scripts keep the shaper's own guess; Arabic is set so it joins and runs right to left.
    if (f && rightToLeft) {
        TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(f, "Arab");
    }
    open_[key] = f;
    return f;
}

TextBitmap TextRaster::render(const std::string& utf8, int pointSize, int wrapWidth) {
    TextBitmap out;
    if (!ready() || utf8.empty()) return out;
    TTF_Font* f = font(fontFor(utf8), std::clamp(pointSize, 4, 300), hasArabic(utf8));
    if (!f) return out;
    const SDL_Color white{255, 255, 255, 255};
    int natural = 0;
    // A single word stays one line: broken between letters it would read worse than running over.
    const bool wrap = wrapWidth > 0 && utf8.find(' ') != std::string::npos && TTF_SizeUTF8(f, utf8.c_str(), &natural, nullptr) == 0 && natural > wrapWidth;
    if (wrap) TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = wrap ? TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, static_cast<Uint32>(wrapWidth))
                          : TTF_RenderUTF8_Blended(f, utf8.c_str(), white);
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] = row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace frontend
