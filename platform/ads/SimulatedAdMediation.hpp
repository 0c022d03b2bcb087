#pragma once
// Stand-in for the ad-mediation SDK. It behaves like the service: initialisation, loads and
// shows answer later, on the main thread (a queue drained at the start of each frame, timed on
// the frame's real time, so a run at a fixed frame time is deterministic); an ad stays on
// screen for a few seconds of real time, a rewarded ad rewards when it runs to its end, then
// closes. Tests and scenario runs script it: the next init, load or display fails, the next
// reward is withheld, the ad on screen is clicked or closed early (a rewarded ad closed early
// gives no reward).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.hpp"
#include "platform/ads/AdMediation.hpp"

namespace platform {

// Real seconds each answer of the simulated ad service takes.
struct AdTimings {
    double init = 0.3;
    double load = 1.0;
    double onScreen = 5.0;  // from show to the reward and close
};

class SimulatedAdMediation : public AdMediation {
public:
    enum class AdState { Idle, Loading, Ready, Showing };

    static constexpr int kAppKeyLength = 9;   // lowercase hexadecimal
    static constexpr int kUnitIdLength = 16;  // lowercase letters and digits
    static constexpr const char* kInvalidAppKey = "Invalid app key";
    static constexpr const char* kNotInitialized = "Mediation not initialized";
    static constexpr const char* kUnknownUnit = "Unknown ad unit";
    static constexpr const char* kNotReady = "Ad not ready";
    static constexpr const char* kAnotherShowing = "Another ad is showing";

    explicit SimulatedAdMediation(AdTimings timings = {});
    ~SimulatedAdMediation() override;
    SimulatedAdMediation(const SimulatedAdMediation&) = delete;
    SimulatedAdMediation& operator=(const SimulatedAdMediation&) = delete;

    AdListenerId addInitListener(InitSuccess success, InitFailure failure) override;
    void removeInitListener(AdListenerId id) override;
    void initialize(const std::string& appKey) override;
    std::shared_ptr<Ad> createAd(AdFormat format, const std::string& unitId) override;
    void beginFrame(const engine::Time& time) override;

    // Script: each applies to the next matching call only.
    void failNextInit(std::string error);
    void failNextLoad(AdFormat format, std::string error);
    void failNextDisplay(AdFormat format, std::string error);
    void withholdNextReward();
    // The ad on screen ends now (closed, no reward) or is clicked; false when none shows.
    bool closeShowingAd();
    bool clickShowingAd();

    bool initialized() const { return initialized_; }
    // The newest live ad object of the format; Idle when there is none.
    AdState state(AdFormat format) const;
    std::optional<AdFormat> showing() const;
    int showCount(AdFormat format) const;
    int initListenerCount() const { return static_cast<int>(initListeners_.size()); }
    static const char* stateName(AdState state);
    static bool validAppKey(const std::string& key);
    static bool validUnitId(const std::string& id);

private:
    class SimulatedAd;
    struct InitListener {
        AdListenerId id;
        InitSuccess success;
        InitFailure failure;
    };

    void post(double delay, std::function<void()> fire);
    void answerInit(const std::optional<std::string>& error);
    std::optional<std::string> takeScripted(std::map<AdFormat, std::string>& script, AdFormat format);

    AdTimings timings_;
    MainThreadQueue queue_;
    std::vector<InitListener> initListeners_;
    AdListenerId nextListenerId_ = 1;
    bool initialized_ = false;
    bool initPending_ = false;
    std::optional<std::string> initFailure_;
    std::map<AdFormat, std::string> loadFailures_;
    std::map<AdFormat, std::string> displayFailures_;
    bool withholdReward_ = false;
    std::vector<std::weak_ptr<SimulatedAd>> ads_;
    std::weak_ptr<SimulatedAd> showing_;
    std::map<AdFormat, int> shows_;
};

}  // namespace platform
