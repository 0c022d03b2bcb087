#pragma once
// Stand-in for push messaging. The first token subscription gets this install's token
// kTokenSeconds of real time later; messages sent with deliver() reach the message handlers
// at the start of the next frame, on the main thread, as the real service posts them. The
// token is one per install: made on the first start and kept in kFileName in the data folder
// (in memory only without one), until the server rotates it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.hpp"
#include "platform/ServiceFile.hpp"
#include "platform/push/PushMessaging.hpp"

namespace platform {

class SimulatedPushMessaging : public PushMessaging {
public:
    static constexpr double kTokenSeconds = 0.3;
    static constexpr const char* kFileName = "push.json";

    // Reads the token kept in `file`; an unreadable file is one error line and a new token.
    explicit SimulatedPushMessaging(std::filesystem::path file = {});

    int onTokenReceived(TokenHandler handler) override;
    int onMessageReceived(MessageHandler handler) override;
    void unsubscribe(int id) override;
    void beginFrame(const engine::Time& time) override;

    // A message from the push server.
    void deliver(PushMessage message);
    // A new token, as after the server rotated it.
    void rotateToken(std::string token);
    const std::string& token() const { return token_; }
    int subscriberCount() const { return static_cast<int>(tokenHandlers_.size() + messageHandlers_.size()); }

private:
    void sendToken();
    void saveToken() const;

    ServiceFile file_;
    MainThreadQueue results_;
    std::map<int, TokenHandler> tokenHandlers_;
    std::map<int, MessageHandler> messageHandlers_;
    std::string token_;
    int nextId_ = 1;
    bool tokenSent_ = false;
};

}  // namespace platform
