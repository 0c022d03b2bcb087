#pragma once
// Text from data files or services (product ids, reward names, ad-unit ids, push titles and
// bodies, a service's error message) made safe for one log line. Such text must not forge a
// line, colour the terminal or turn the rest of a line around, so everything that is not a
// visible character goes: control characters (C0 with newlines and escapes, DEL, C1), Unicode
// format characters (bidirectional overrides and isolates, zero-width characters, the byte
// order mark, tags...) and the line and paragraph separators. Bytes that are not UTF-8 become
// U+FFFD. Everything else is kept as it is.
#include <string>
#include <string_view>

namespace engine {

std::string logSafe(std::string_view text);

}  // namespace engine
