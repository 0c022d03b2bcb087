#include "platform/push/SimulatedPushMessaging.hpp"

#include <random>

#include <fmt/format.h>

#include "engine/base/Time.hpp"

namespace platform {

namespace {

// Drawn from the system's random source: a token has nothing to do with the game's seeded run.
std::string newToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
    return "sim-" + token;
}

}  // namespace

int SimulatedPushMessaging::onTokenReceived(TokenHandler handler) {
    const int id = nextId_++;
    tokenHandlers_[id] = std::move(handler);
    if (!tokenSent_) {
        tokenSent_ = true;
        results_.post(kTokenSeconds, [this] {
            if (token_.empty()) token_ = newToken();
            sendToken();
        });
    }
    return id;
}

int SimulatedPushMessaging::onMessageReceived(MessageHandler handler) {
    const int id = nextId_++;
    messageHandlers_[id] = std::move(handler);
    return id;
}

void SimulatedPushMessaging::unsubscribe(int id) {
    tokenHandlers_.erase(id);
    messageHandlers_.erase(id);
}

void SimulatedPushMessaging::beginFrame(const engine::Time& time) { results_.deliver(time.realtimeSinceStartup); }

void SimulatedPushMessaging::sendToken() {
    auto handlers = tokenHandlers_;  // a handler may unsubscribe
    for (auto& [id, h] : handlers) h(token_);
}

void SimulatedPushMessaging::deliver(PushMessage message) {
    results_.post(0, [this, message = std::move(message)] {
        auto handlers = messageHandlers_;
        for (auto& [id, h] : handlers) h(message);
    });
}

void SimulatedPushMessaging::rotateToken(std::string token) {
    token_ = std::move(token);
    results_.post(0, [this] { sendToken(); });
}

}  // namespace platform
