#pragma once
// Text from outside the game (push titles and bodies) made safe for one log line.
#include <string>

namespace Quorvath::log_text {

// `text` without control characters: C0 (below 0x20, newlines and escapes included), DEL and
// the C1 controls (U+0080 to U+009F), so outside text cannot forge or colour log lines.
std::string withoutControls(const std::string& text);

}  // namespace Quorvath::log_text
