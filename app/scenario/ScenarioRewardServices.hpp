#pragma once
// Scenario verbs and reads that drive the simulated device services of the rewards:
//   {"review": {"request": CODE, "launch": CODE}}  the answers of the next review flow
//                    (error code names: "NoError", "StoreNotFound", "NetworkError",
//                    "InvalidRequest", "InternalError"; either key may be left out)
//   {"permission": {"granted": BOOL, "answer": BOOL}}  the notification permission as the
//                    system holds it now, and the player's answer to the next dialog
//   {"push": {"title": T, "body": B}}  a push message with a notification
//   {"push": {"data": {"k": "v"}}}     a data message;  {"push": {"token": T}}  a new token
//   {"clock": {"set": SECONDS}}        the wall clock (seconds since 1970, UTC)
//   {"clock": {"advance": SECONDS}}    the wall clock moved on, as "a day later" (86400)
// Reads:
//   {"calendar": true}    {"day": N (0-based), "remaining": "HH:MM:SS", "ready": BOOL}
//   {"permission": true}  {"granted": BOOL, "requests": N}
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace quorvath_app {

class ScenarioRewardServices : public ScenarioGroup {
public:
    explicit ScenarioRewardServices(ScenarioContext& context);

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    static std::optional<std::string> checkRead(const std::string& kind, const engine::Json& arg);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;
    engine::Json read(const std::string& kind, const engine::Json& arg, bool peek) override;

private:
    std::optional<std::string> review(const engine::Json& arg);
    std::optional<std::string> permission(const engine::Json& arg);
    std::optional<std::string> push(const engine::Json& arg);
    std::optional<std::string> clock(const engine::Json& arg);

    engine::Runtime& rt_;
};

}  // namespace quorvath_app
