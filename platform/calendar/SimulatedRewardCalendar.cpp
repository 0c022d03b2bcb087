#include "platform/calendar/SimulatedRewardCalendar.hpp"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/LogSafe.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "platform/clock/WallClock.hpp"

namespace platform {

CalendarTimeLeft CalendarTimeLeft::fromSeconds(std::int64_t total) {
    if (total < 0) total = 0;
    CalendarTimeLeft t;
    t.seconds = total % 60;
    t.minutes = total / 60 % 60;
    t.hours = total / 3600 % 24;
    t.days = total / 86400;
    return t;
}

namespace {
// A whole number a day's value can hold: a larger one would wrap round to another amount.
bool fitsInt(const engine::Json& v) {
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
}  // namespace

std::string formatTimeLeft(const CalendarTimeLeft& left) {
    return fmt::format("{:02}:{:02}:{:02}", left.days * 24 + left.hours, left.minutes, left.seconds);
}

SimulatedRewardCalendar::SimulatedRewardCalendar(engine::Runtime& runtime, const std::filesystem::path& assetsDir)
    : runtime_(runtime) {
    readSettings(assetsDir / kSettingsFile);
}

void SimulatedRewardCalendar::readSettings(const std::filesystem::path& file) {
    // Assets without the file (a test's own folder) simply have no calendar days.
    std::error_code exists;
    if (!std::filesystem::exists(file, exists)) return;
    std::string error;
    auto data = engine::readJsonFile(file, error);
    if (!data) {
        engine::log().error("[Calendar] no daily rewards: {}", error);
        return;
    }
    const engine::Json& j = *data;
    if (!j.is_object()) {
        engine::log().error("[Calendar] no daily rewards: {} is not a JSON object", file.string());
        return;
    }
    if (j.contains("waitSeconds")) {
        if (j["waitSeconds"].is_number_integer() && j["waitSeconds"].get<std::int64_t>() > 0)
            waitSeconds_ = j["waitSeconds"].get<std::int64_t>();
        else
            engine::log().error("[Calendar] {}: \"waitSeconds\" must be a whole number above 0; using {}",
                                file.string(), waitSeconds_);
    }
    if (j.contains("popupTemplate") && j["popupTemplate"].is_string()) popupTemplate_ = j["popupTemplate"];
    if (!j.contains("days") || !j["days"].is_array()) {
        engine::log().error("[Calendar] {}: \"days\" must be an array", file.string());
        return;
    }
    const auto& table = j["days"];
    for (size_t i = 0; i < table.size(); ++i) {
        const engine::Json& d = table[i];
        CalendarDay day;
        if (!d.is_object() || (d.contains("value") && !fitsInt(d["value"]))) {
            engine::log().error("[Calendar] {}: day {} skipped: needs an object with a whole \"value\" from {} to {}",
                                file.string(), i + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            continue;
        }
        day.value = d.contains("value") ? d["value"].get<int>() : 0;
        if (d.contains("picture") && d["picture"].is_string()) day.picture = d["picture"];
        if (d.contains("rewardName") && d["rewardName"].is_string()) day.rewardName = d["rewardName"];
        days_.push_back(std::move(day));
    }
}

std::int64_t SimulatedRewardCalendar::now() const {
    const WallClock* clock = runtime_.service<WallClock>();
    return clock ? clock->now() : 0;
}

int SimulatedRewardCalendar::currentDay() const {
    const int day = runtime_.store().getInt(kDayKey, 0);
    if (days_.empty()) return 0;
    return day >= 0 && day < static_cast<int>(days_.size()) ? day : 0;
}

std::optional<std::int64_t> SimulatedRewardCalendar::lastClaim() const {
    const std::string stored = runtime_.store().getString(kLastClaimKey, "");
    std::int64_t last = 0;
    const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), last);
    if (stored.empty() || ec != std::errc() || end != stored.data() + stored.size()) return std::nullopt;
    const std::int64_t current = now();
    if (last <= current) return last;
    // The clock reads earlier than the last claim: it was set back, or the claim was made
    // while it ran far ahead. The wait starts again from now, once, and is kept that way so
    // the next start does not begin it again; should the store refuse the write, the time
    // of the set-back is remembered here instead.
    if (!setBack_ || setBack_->stored != last) {
        setBack_ = SetBack{last, current};
        runtime_.store().setString(kLastClaimKey, std::to_string(current));
    } else if (setBack_->since > current) {
        setBack_->since = current;
    }
    return setBack_->since;
}

CalendarTimeLeft SimulatedRewardCalendar::timeUntilNextClaim() const {
    const std::optional<std::int64_t> last = lastClaim();
    if (!last) return {};
    // Differences rather than sums, saturated: claim times and waits near the 64-bit limit
    // must not overflow.
    std::int64_t elapsed = 0;
    if (__builtin_sub_overflow(now(), *last, &elapsed)) elapsed = std::numeric_limits<std::int64_t>::max();
    return CalendarTimeLeft::fromSeconds(elapsed >= waitSeconds_ ? 0 : waitSeconds_ - elapsed);
}

bool SimulatedRewardCalendar::claim() {
    if (days_.empty() || !waitOver()) return false;
    const int index = currentDay();
    if (!listener_) {
        engine::log().warning("[Calendar] day {} is not claimed: nothing listens to grant its reward", index + 1);
        return false;
    }
    const CalendarDay day = days_[static_cast<size_t>(index)];
    // The day, the claim time and the reward are saved together by the listener, or not at all.
    engine::StoreBatch claim;
    claim.setString(kLastClaimKey, std::to_string(now()));
    claim.setInt(kDayKey, (index + 1) % static_cast<int>(days_.size()));
    return listener_(index + 1, day.value, day.picture, day.rewardName, claim);
}

bool SimulatedRewardCalendar::showPopup() {
    engine::SceneObject* tpl = runtime_.resources().loadTemplate(popupTemplate_);
    if (!tpl) {
        engine::log().error("[Calendar] popup template \"{}\" not found", engine::logSafe(popupTemplate_));
        return false;
    }
    engine::SceneObject& popup = runtime_.instantiate(*tpl);
    auto* view = popup.getComponentInChildren<CalendarPopupView>(true);
    if (!view) {
        engine::log().error("[Calendar] popup template \"{}\" has no calendar popup component",
                            engine::logSafe(popupTemplate_));
        runtime_.destroy(popup);
        return false;
    }
    view->setUp(days_, currentDay(), waitOver());
    return true;
}

}  // namespace platform
