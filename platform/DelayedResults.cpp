/*
 * Splits waiting answers into due and later ones by the frame clock.
 */
#include "platform/DelayedResults.hpp"

#include <utility>

namespace platform {

void DelayedResults::schedule(double seconds, std::function<void()> deliver) {
    // A negative or NaN delay counts as 0.
    pending_.push_back({now_ + (seconds > 0 ? seconds : 0), std::move(deliver)});
}

void DelayedResults::deliverDue(double now) {
    now_ = now;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : pending_) (p.due <= now ? due : later).push_back(std::move(p));
    // Stored before any answer runs, so answers may call schedule.
    pending_ = std::move(later);
    for (auto& p : due) p.deliver();
}

}  // namespace platform
