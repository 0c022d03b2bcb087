// The audio event record: it keeps the latest events, numbered, and its texts stay put.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEvents.hpp"

using engine::AudioEvent;
using engine::AudioEventKind;
using engine::AudioEvents;

namespace {
// Tests the audio event record, a bounded log that readers follow with a running number. A reader
// passes the count it last saw to since() and then takes recorded() as its next number, so it
// keeps its place even when old events are dropped. The tests put each event's number in its frame
// field, which makes gaps and repeats visible. The record also stores texts that events refer to
// by view.
AudioEvent numbered(long n) {
    AudioEvent e;
    e.frame = n;
    return e;
}
}  // namespace

TEST(AudioEvents, ALongSessionKeepsTheLatestEventsAndReadersGetWhatCameSinceTheirNumber) {
    AudioEvents record;
    // More than twice the guaranteed number of events, so old ones have to be dropped during the
    // run.
    const long total = static_cast<long>(2 * AudioEvents::kKept + 5);
    size_t cursor = 0;
    long seen = 0;
    for (long n = 0; n < total; ++n) {
        record.record(numbered(n));
        if (n % 1000 == 999) {  // a reader that keeps up gets every event once, in order
            for (const AudioEvent& e : record.since(cursor)) EXPECT_EQ(e.frame, seen++);
            // The number counts all events recorded so far, not a position in events(), which
            // shifts when old ones go.
            cursor = record.recorded();
        }
    }
    // Picks up the events recorded after the last full thousand.
    for (const AudioEvent& e : record.since(cursor)) EXPECT_EQ(e.frame, seen++);
    EXPECT_EQ(seen, total);

    EXPECT_EQ(record.recorded(), static_cast<size_t>(total));
    // The record may hold up to twice kKept events, so code must not rely on an exact size.
    ASSERT_GE(record.events().size(), AudioEvents::kKept);
    ASSERT_LE(record.events().size(), 2 * AudioEvents::kKept);
    EXPECT_EQ(record.events().back().frame, total - 1);
    EXPECT_EQ(record.last()->frame, total - 1);

    // A reader that fell behind the oldest kept event gets all that is kept.
    auto behind = record.since(0);
    EXPECT_EQ(behind.size(), record.events().size());
    // With the newest numbered total - 1, the oldest kept one is total minus the number kept.
    EXPECT_EQ(behind.front().frame, total - static_cast<long>(record.events().size()));
    EXPECT_TRUE(record.since(record.recorded()).empty());
}

TEST(AudioEvents, AfterAClearAReaderPastTheEndGetsTheNewEvents) {
    AudioEvents record;
    for (long n = 0; n < 10; ++n) record.record(numbered(n));
    // The number is 10 here, while the count restarts at 0 after the clear and reaches only 2. A
    // number beyond the count must give what is there instead of nothing.
    const size_t cursor = record.recorded();
    record.clear();
    EXPECT_EQ(record.recorded(), 0u);
    EXPECT_EQ(record.last(), nullptr);
    record.record(numbered(100));
    record.record(numbered(101));
    auto fresh = record.since(cursor);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].frame, 100);
}

TEST(AudioEvents, InternedTextsAreSharedAndStayValidAsMoreAreAdded) {
    AudioEvents record;
    const std::string path = "Canvas/Game Over Panel/Buttons/Restart";  // past any short-string buffer
    const std::string_view first = record.intern(path);
    EXPECT_EQ(first, path);
    EXPECT_NE(first.data(), path.data()) << "the record keeps its own copy";
    for (int i = 0; i < 2000; ++i) record.intern("Car number " + std::to_string(i) + " of the long police column");
    const std::string_view again = record.intern(std::string(path));
    // The same address means the text was found again, not stored twice, and that 2000 additions
    // did not move it; views held by events depend on that.
    EXPECT_EQ(again.data(), first.data());
    EXPECT_EQ(first, path);
    EXPECT_TRUE(record.intern("").empty());

    AudioEvent e;
    e.kind = AudioEventKind::OneShot;
    e.clipName = record.intern("Car Hit");
    record.record(e);
    EXPECT_EQ(record.count(AudioEventKind::OneShot, "Car Hit"), 1);
    EXPECT_EQ(record.count(AudioEventKind::OneShot, "Siren"), 0);
}
