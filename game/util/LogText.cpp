/*
 * Filters text byte by byte, looking one byte ahead where a control character takes two.
 */
#include "game/util/LogText.hpp"

namespace Quorvath::log_text {

std::string withoutControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) continue;
        // U+0080..U+009F are encoded as 0xC2 0x80..0x9F.
        if (c == 0xc2 && i + 1 < text.size()) {
            // 0xC2 also leads printable characters, such as U+00A9 (0xC2 0xA9), so the pair goes
            // only for a C1 second byte.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace Quorvath::log_text
