#pragma once
// The daily-reward calendar: a table of days (picture, value, reward name), the day to claim
// next, the time left until that claim is allowed, one claim listener, and a popup that shows
// the days. Installed as a runtime service under this interface:
// runtime.service<platform::RewardCalendar>().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/RuntimeService.hpp"
#include "engine/store/StoreBatch.hpp"

namespace platform {

struct CalendarDay {
    std::string picture;     // sprite path
    int value = 0;           // 1 or more: coins; 0 or less: a named reward
    std::string rewardName;  // the named reward ("3 Rockets", "Car"...)
};

// Time left until the next claim, in days, hours, minutes and seconds.
struct CalendarTimeLeft {
    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    static CalendarTimeLeft fromSeconds(std::int64_t total);
    std::int64_t totalSeconds() const { return ((days * 24 + hours) * 60 + minutes) * 60 + seconds; }
};

// "HH:MM:SS": hours (days included) with two digits at least, minutes and seconds.
std::string formatTimeLeft(const CalendarTimeLeft& left);

// Day number (from 1), value, picture and reward name of the claimed day, and the claim's
// writes: the calendar's own (the next day, the claim time), to which the listener adds the
// reward's before it commits them all as one batch. True when that commit kept them.
using CalendarClaimListener = std::function<bool(int dayNumber, int value, const std::string& picture,
                                                 const std::string& rewardName, engine::StoreBatch& claim)>;

// The component at the heart of the popup template the calendar shows; the game writes it.
class CalendarPopupView : public engine::Behaviour {
public:
    virtual void setUp(const std::vector<CalendarDay>& days, int currentDay, bool waitOver) = 0;
};

class RewardCalendar : public engine::RuntimeService {
public:
    ~RewardCalendar() override = default;

    // The one listener; a later one replaces it.
    virtual void setClaimListener(CalendarClaimListener listener) = 0;
    virtual const std::vector<CalendarDay>& days() const = 0;
    // Index of the day to claim next (0-based).
    virtual int currentDay() const = 0;
    // Zero once the wait since the last claim is over (and before the first claim).
    virtual CalendarTimeLeft timeUntilNextClaim() const = 0;
    bool waitOver() const { return timeUntilNextClaim().totalSeconds() == 0; }
    std::string remainingText() const { return formatTimeLeft(timeUntilNextClaim()); }
    // Claims the current day: hands the listener the next day and the claim time to save with
    // the reward. Refused (false) while the wait is not over, so a day is claimed once; with no
    // listener to grant it; and when the listener could not save it: the day stays claimable.
    virtual bool claim() = 0;
    // Shows the calendar popup in the active scene; false when it cannot.
    virtual bool showPopup() = 0;
};

}  // namespace platform
