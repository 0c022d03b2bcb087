#pragma once
// The ad-mediation service the game shows ads through: initialise once with the app key, then
// one ad object per ad unit that loads, says whether it is ready and shows. Every result
// arrives later, on the main thread, through the handlers registered on the service or on the
// ad object. Installed as a runtime service under this interface:
// runtime.service<platform::AdMediation>().
#include <functional>
#include <memory>
#include <string>

#include "engine/core/RuntimeService.hpp"

namespace platform {

enum class AdFormat { Interstitial, Rewarded };

// Names one registration; 0 names none.
using AdListenerId = int;

// Handlers of one ad object's events; any may be left empty.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> loadFailed;
    std::function<void()> displayed;
    std::function<void(const std::string& error)> displayFailed;
    std::function<void()> clicked;
    std::function<void()> closed;
    std::function<void()> rewarded;  // rewarded ads only: the player watched to the end
};

// One ad unit's ad. Lives no longer than the service that created it.
class Ad {
public:
    virtual ~Ad() = default;
    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    virtual AdListenerId addListener(AdListener listener) = 0;
    // Removes that registration only; an unknown id does nothing.
    virtual void removeListener(AdListenerId id) = 0;
    virtual void load() = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

class AdMediation : public engine::RuntimeService {
public:
    using InitSuccess = std::function<void()>;
    using InitFailure = std::function<void(const std::string& error)>;

    ~AdMediation() override = default;

    virtual AdListenerId addInitListener(InitSuccess success, InitFailure failure) = 0;
    virtual void removeInitListener(AdListenerId id) = 0;
    virtual void initialize(const std::string& appKey) = 0;
    virtual std::shared_ptr<Ad> createAd(AdFormat format, const std::string& unitId) = 0;
};

}  // namespace platform
