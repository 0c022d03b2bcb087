/*
 * Holds one token and two maps of handlers, and sends both kinds of event through one queue that
 * beginFrame empties as real time passes. The first token subscription starts the delivery, which
 * makes and saves a token if none was read from the file. Rotated tokens and server messages take
 * the same queue.
 */
#include "platform/push/SimulatedPushMessaging.hpp"

#include <random>

#include <fmt/format.h>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Time.hpp"

namespace platform {

namespace {

// Drawn from the system's random source: a token has nothing to do with the game's seeded run.
std::string newToken() {
    std::random_device device;
    std::string token;
    // Four draws of eight hex digits each make 32 digits, 36 characters with the prefix.
    for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", device());
    return "sim-" + token;
}

constexpr const char* kTokenKey = "token";

}  // namespace

SimulatedPushMessaging::SimulatedPushMessaging(std::filesystem::path file) : file_(std::move(file)) {
    std::string error;
    const auto data = file_.read(error);
    if (!error.empty()) {
        engine::log().error("[Push] {}; this install gets a new token", error);
        return;
    }
    if (!data) return;
    const engine::Json token = data->value(kTokenKey, engine::Json());
    // The token itself never reaches the log.
    if (token.is_string() && !token.get<std::string>().empty()) token_ = token.get<std::string>();
    else
        engine::log().error("[Push] {}: no \"{}\" string; this install gets a new token", file_.path().string(),
                            kTokenKey);
}

int SimulatedPushMessaging::onTokenReceived(TokenHandler handler) {
    // Both kinds of handler share one counter, so an id is in one map at most and unsubscribe can
    // erase it from both.
    const int id = nextId_++;
    tokenHandlers_[id] = std::move(handler);
    // Subscribers that join during the wait get the token too; later ones hear only of a rotation.
    if (!tokenSent_) {
        tokenSent_ = true;
        results_.post(kTokenSeconds, [this] {
            if (token_.empty()) {
                token_ = newToken();
                saveToken();
            }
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
        // Iterates over a copy, so a handler unsubscribed by an earlier one still gets this
        // message.
        auto handlers = messageHandlers_;
        for (auto& [id, h] : handlers) h(message);
    });
}

void SimulatedPushMessaging::saveToken() const {
    std::string error;
    if (!file_.write({{kTokenKey, token_}}, error))
        engine::log().error("[Push] {}; the next start gets a new token", error);
}

void SimulatedPushMessaging::rotateToken(std::string token) {
    // Set at once, so a first delivery still waiting sends the rotated token and makes none of its
    // own, unless the new one is empty.
    token_ = std::move(token);
    saveToken();
    results_.post(0, [this] { sendToken(); });
}

}  // namespace platform
