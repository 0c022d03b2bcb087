/*
 * Simulates an ad service whose answers all wait in one queue that beginFrame delivers. An ad goes
 * from Idle through Loading and Ready to Showing and back to Idle; a failed load or a scripted
 * display failure also ends in Idle. One ad at a time is on screen, whatever its format, and
 * showing_ tracks it. The scripting calls each set up one coming outcome, which is used up when it
 * applies. The service refers to its ads weakly, so callers own them, while each ad holds a plain
 * reference to the service and must not outlive it.
 */
#include "platform/ads/SimulatedAdMediation.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/Time.hpp"

namespace platform {

// One ad unit's ad. Every event is posted through the service, so it reaches the handlers on a
// later frame; an event whose ad object is gone by then is dropped.
class SimulatedAdMediation::SimulatedAd : public Ad, public std::enable_shared_from_this<SimulatedAd> {
public:
    SimulatedAd(SimulatedAdMediation& service, AdFormat format, std::string unitId)
        : service_(service), format_(format), unitId_(std::move(unitId)) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }

    AdListenerId addListener(AdListener listener) override {
        // The counter belongs to the service, so ads and init registrations draw from the same run
        // of ids.
        const AdListenerId id = service_.nextListenerId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void removeListener(AdListenerId id) override {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }

    void load() override {
        // A load under way will answer for this call too, and an ad on screen cannot be reloaded.
        if (state_ == AdState::Loading || state_ == AdState::Showing) return;
        if (state_ == AdState::Ready) {
            // A ready ad reports loaded again without a new load, leaving any scripted failure for
            // a later one.
            later(0, [](SimulatedAd& ad) { ad.fire(&AdListener::loaded); });
            return;
        }
        state_ = AdState::Loading;
        // The scripted failure is taken now, but initialisation and the unit id are checked when
        // the answer is due. A load started before initialisation finishes can therefore still
        // succeed.
        std::optional<std::string> error = service_.takeScripted(service_.loadFailures_, format_);
        later(service_.timings_.load, [error](SimulatedAd& ad) {
            std::optional<std::string> why = error;
            if (!why && !ad.service_.initialized_) why = kNotInitialized;
            if (!why && !validUnitId(ad.unitId_)) why = std::string(kUnknownUnit) + " " + ad.unitId_;
            if (why) {
                ad.state_ = AdState::Idle;
                ad.fire(&AdListener::loadFailed, *why);
                return;
            }
            ad.state_ = AdState::Ready;
            ad.fire(&AdListener::loaded);
        });
    }

    bool isReady() const override { return state_ == AdState::Ready; }

    void show() override {
        // Refusals come before takeScripted, so a show that could not start leaves the scripted
        // failure in place. The slot also counts as free once the showing ad's object is gone.
        if (!service_.showing_.expired()) return failDisplay(kAnotherShowing);
        if (state_ != AdState::Ready) return failDisplay(kNotReady);
        if (auto error = service_.takeScripted(service_.displayFailures_, format_)) {
            state_ = AdState::Idle;  // a failed display uses the loaded ad up
            return failDisplay(*error);
        }
        state_ = AdState::Showing;
        service_.showing_ = weak_from_this();
        ++service_.shows_[format_];
        // The exchange runs only for rewarded ads, so an interstitial does not use up a withheld
        // reward.
        const bool rewards = format_ == AdFormat::Rewarded && !std::exchange(service_.withholdReward_, false);
        const int show = ++showToken_;
        later(0, [](SimulatedAd& ad) { ad.fire(&AdListener::displayed); });
        later(service_.timings_.onScreen, [show, rewards](SimulatedAd& ad) {
            // If show 1 is closed early, closeNow raises the token to 2 and this event, still
            // carrying 1, does nothing.
            if (ad.showToken_ != show || ad.state_ != AdState::Showing) return;  // closed early
            // The reward comes before closed, so a closed handler can already know whether it was
            // earned.
            if (rewards) ad.fire(&AdListener::rewarded);
            ad.end();
        });
    }

    AdState state() const { return state_; }

    // The player closes the ad before its end.
    void closeNow() {
        // Makes the pending end event lapse, so no reward follows. State and screen slot are freed
        // at once, while handlers hear closed on a later frame.
        ++showToken_;
        later(0, [](SimulatedAd& ad) { ad.end(); });
        state_ = AdState::Idle;
        service_.showing_.reset();
    }

    void click() {
        later(0, [](SimulatedAd& ad) { ad.fire(&AdListener::clicked); });
    }

private:
    struct Entry {
        AdListenerId id;
        AdListener handlers;
    };

    // show() returns nothing, so refusals reach the caller only as this event.
    void failDisplay(const std::string& error) {
        later(0, [error](SimulatedAd& ad) { ad.fire(&AdListener::displayFailed, error); });
    }

    void end() {
        state_ = AdState::Idle;
        // Clears the slot only if this ad holds it; another ad may have taken it since.
        if (service_.showing_.lock().get() == this) service_.showing_.reset();
        fire(&AdListener::closed);
    }

    template <typename F>
    void later(double delay, F step) {
        // The event does not keep the ad alive while waiting, but the lock does while the step
        // runs, even if a handler drops the last owner.
        std::weak_ptr<SimulatedAd> self = weak_from_this();
        service_.post(delay, [self, step] {
            if (auto ad = self.lock()) step(*ad);
        });
    }

    // Handlers are copied first: one may add or remove registrations while it runs.
    template <typename Member, typename... Args>
    void fire(Member member, const Args&... args) {
        // Only filled handlers of the requested event are collected. One removed during the event
        // still hears it, and one added hears the next.
        std::vector<std::remove_reference_t<decltype(std::declval<AdListener>().*member)>> calls;
        for (const Entry& e : listeners_)
            if (e.handlers.*member) calls.push_back(e.handlers.*member);
        for (auto& call : calls) call(args...);
    }

    SimulatedAdMediation& service_;
    AdFormat format_;
    std::string unitId_;
    AdState state_ = AdState::Idle;
    int showToken_ = 0;  // a show's end event lapses once another show or a close came after it
    std::vector<Entry> listeners_;
};

SimulatedAdMediation::SimulatedAdMediation(AdTimings timings) : timings_(timings) {}

SimulatedAdMediation::~SimulatedAdMediation() = default;

AdListenerId SimulatedAdMediation::addInitListener(InitSuccess success, InitFailure failure) {
    const AdListenerId id = nextListenerId_++;
    initListeners_.push_back({id, std::move(success), std::move(failure)});
    return id;
}

void SimulatedAdMediation::removeInitListener(AdListenerId id) {
    std::erase_if(initListeners_, [id](const InitListener& l) { return l.id == id; });
}

void SimulatedAdMediation::initialize(const std::string& appKey) {
    // A repeated call after success is answered with success again. During a pending start it is
    // ignored, as the first answer reaches every listener; after a failure it tries anew.
    if (initialized_) {
        post(0, [this] { answerInit(std::nullopt); });
        return;
    }
    if (initPending_) return;
    initPending_ = true;
    std::optional<std::string> error = std::exchange(initFailure_, std::nullopt);
    // A scripted failure takes precedence over the key check; both are decided now and reported
    // after the delay.
    if (!error && !validAppKey(appKey)) error = kInvalidAppKey;
    post(timings_.init, [this, error] {
        initPending_ = false;
        initialized_ = !error;
        answerInit(error);
    });
}

void SimulatedAdMediation::answerInit(const std::optional<std::string>& error) {
    // Copied because a handler may add or remove registrations. Listeners added after initialize()
    // but before the answer are included.
    std::vector<InitListener> calls = initListeners_;
    for (auto& l : calls) {
        if (error && l.failure) l.failure(*error);
        if (!error && l.success) l.success();
    }
}

std::shared_ptr<Ad> SimulatedAdMediation::createAd(AdFormat format, const std::string& unitId) {
    auto ad = std::make_shared<SimulatedAd>(*this, format, unitId);
    // Dead entries are dropped here, so the list does not grow with every ad ever made.
    std::erase_if(ads_, [](const std::weak_ptr<SimulatedAd>& a) { return a.expired(); });
    ads_.push_back(ad);
    return ad;
}

void SimulatedAdMediation::post(double delay, std::function<void()> fire) { queue_.post(delay, std::move(fire)); }

// The one place where queued events run, so handlers fire only while frames advance.
void SimulatedAdMediation::beginFrame(const engine::Time& time) { queue_.deliver(time.realtimeSinceStartup); }

void SimulatedAdMediation::failNextInit(std::string error) { initFailure_ = std::move(error); }
void SimulatedAdMediation::failNextLoad(AdFormat format, std::string error) {
    // One failure is kept per format; a second call before it is used replaces the first.
    loadFailures_[format] = std::move(error);
}
void SimulatedAdMediation::failNextDisplay(AdFormat format, std::string error) {
    displayFailures_[format] = std::move(error);
}
void SimulatedAdMediation::withholdNextReward() { withholdReward_ = true; }

// Removes the entry as it is read, so each scripted failure strikes once.
std::optional<std::string> SimulatedAdMediation::takeScripted(std::map<AdFormat, std::string>& script,
                                                              AdFormat format) {
    auto it = script.find(format);
    if (it == script.end()) return std::nullopt;
    std::string error = std::move(it->second);
    script.erase(it);
    return error;
}

bool SimulatedAdMediation::closeShowingAd() {
    auto ad = showing_.lock();
    if (!ad) return false;
    ad->closeNow();
    return true;
}

bool SimulatedAdMediation::clickShowingAd() {
    auto ad = showing_.lock();
    if (!ad) return false;
    ad->click();
    return true;
}

// Searches from the newest ad back, so the latest living one of the format answers; Idle when
// there is none.
SimulatedAdMediation::AdState SimulatedAdMediation::state(AdFormat format) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
        if (auto ad = it->lock(); ad && ad->format() == format) return ad->state();
    return AdState::Idle;
}

std::optional<AdFormat> SimulatedAdMediation::showing() const {
    if (auto ad = showing_.lock()) return ad->format();
    return std::nullopt;
}

int SimulatedAdMediation::showCount(AdFormat format) const {
    // find() avoids adding an entry for a format not yet shown.
    auto it = shows_.find(format);
    return it == shows_.end() ? 0 : it->second;
}

const char* SimulatedAdMediation::stateName(AdState state) {
    switch (state) {
        case AdState::Idle:
            return "idle";
        case AdState::Loading:
            return "loading";
        case AdState::Ready:
            return "ready";
        case AdState::Showing:
            return "showing";
    }
    // Reached only by a value outside the enumerators.
    return "idle";
}

namespace {
bool allOf(const std::string& s, size_t length, bool (*ok)(unsigned char)) {
    // The cast matters: std::isdigit is undefined for a negative char.
    return s.size() == length &&
           std::all_of(s.begin(), s.end(), [ok](char c) { return ok(static_cast<unsigned char>(c)); });
}
}  // namespace

bool SimulatedAdMediation::validAppKey(const std::string& key) {
    // Digits and a to f only, so upper-case hex is refused.
    return allOf(key, kAppKeyLength, [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

bool SimulatedAdMediation::validUnitId(const std::string& id) {
    return allOf(id, kUnitIdLength, [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'z'); });
}

}  // namespace platform
