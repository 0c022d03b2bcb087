// Text from data or services made safe for one log line.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/LogSafe.hpp"

// Each row runs through logSafe twice: once against the exact text expected, then on its own
// output, which must come back unchanged, replacement characters included.
TEST(LogSafe, KeepsVisibleTextAndLeavesOutControlAndFormatCharacters) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    // The literals are split because a hex escape takes every hex digit after it: \x85b would be
    // read as one escape, not as a byte and the letter b. In the row of bad UTF-8 each stray byte
    // gets a U+FFFD of its own, so the three bytes ED A0 80 become three marks.
    const Case cases[] = {
        {"plain text", "coins_pack_1", "coins_pack_1"},
        {"letters of every script and emoji", "Ракеты 火箭 صواريخ café 🚀", "Ракеты 火箭 صواريخ café 🚀"},
        {"newlines, tabs and escapes", "id\n[error] forged\r\t\x1b[31mred\x7f", "id[error] forged[31mred"},
        {"C1 controls",
         "a\xC2\x85"
         "b\xC2\x9B"
         "c",
         "abc"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c",
         "abc"},
        {"direction overrides and isolates",
         "\xE2\x80\xAE"
         "exe.txt\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9",
         "exe.txt"},
        {"zero-width characters and the byte order mark",
         "a\xE2\x80\x8B"
         "b\xE2\x80\x8D\xEF\xBB\xBF"
         "c",
         "abc"},
        {"soft hyphen, Arabic letter mark, tags",
         "a\xC2\xAD"
         "b\xD8\x9C"
         "c\xF3\xA0\x80\x81\xF3\xA0\x81\x81",
         "abc"},
        {"bytes that are not UTF-8",
         "a\xFF"
         "b\xC0\xAF"
         "c\xED\xA0\x80"
         "d\xE2\x82",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD"
         "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "d\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a NUL inside", std::string("a\0b", 3), "ab"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, since EXPECT_EQ carries on to the next one.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::logSafe(c.text), c.logged);
        EXPECT_EQ(engine::logSafe(engine::logSafe(c.text)), c.logged) << "safe text stays as it is";
    }
}
