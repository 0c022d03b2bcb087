#pragma once
// Stand-in for the daily-reward calendar. Its days, its wait between claims and its popup
// template come from the settings file "settings/calendar.json" of the assets:
//   {"waitSeconds": 86400, "popupTemplate": "Rewards/Calendar Popup",
//    "days": [{"picture": "Rewards/Coins", "value": 500, "rewardName": ""}, ...]}
// The next claim is due `waitSeconds` after the last one on the device's wall clock; after
// the last day the calendar starts again at the first. The current day and the last claim
// time are kept in the key-value store under kDayKey and kLastClaimKey. After any change of
// the clock the next claim is due within one full wait: a clock that reads earlier than the
// last claim starts the wait again from its reading.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/calendar/RewardCalendar.hpp"

namespace engine {
class Runtime;
}

namespace platform {

class WallClock;

class SimulatedRewardCalendar : public RewardCalendar {
public:
    static constexpr const char* kSettingsFile = "settings/calendar.json";
    static constexpr const char* kDayKey = "RewardCalendar.Day";
    static constexpr const char* kLastClaimKey = "RewardCalendar.LastClaim";  // wall-clock seconds, as text
    static constexpr std::int64_t kDefaultWaitSeconds = std::int64_t{24} * 60 * 60;

    // Reads the settings under `assetsDir`; without the file the calendar has no days, and a
    // broken file is an error line and no days.
    SimulatedRewardCalendar(engine::Runtime& runtime, const std::filesystem::path& assetsDir);

    void setClaimListener(CalendarClaimListener listener) override { listener_ = std::move(listener); }
    const std::vector<CalendarDay>& days() const override { return days_; }
    int currentDay() const override;
    CalendarTimeLeft timeUntilNextClaim() const override;
    bool claim() override;
    bool showPopup() override;

    std::int64_t waitSeconds() const { return waitSeconds_; }
    const std::string& popupTemplate() const { return popupTemplate_; }
    // Replaces the table (tests).
    void setDays(std::vector<CalendarDay> days) { days_ = std::move(days); }

private:
    void readSettings(const std::filesystem::path& file);
    std::int64_t now() const;
    // The time the current wait runs from; nullopt before the first claim. A claim time
    // later than the clock is moved to the clock's reading.
    std::optional<std::int64_t> lastClaim() const;

    // A stored claim time found later than the clock, and the reading the wait runs from.
    struct SetBack {
        std::int64_t stored;
        std::int64_t since;
    };

    engine::Runtime& runtime_;
    std::vector<CalendarDay> days_;
    std::int64_t waitSeconds_ = kDefaultWaitSeconds;
    std::string popupTemplate_ = "Rewards/Calendar Popup";
    CalendarClaimListener listener_;
    mutable std::optional<SetBack> setBack_;
};

}  // namespace platform
