#include "game/common/Gen.hpp"

#include <functional>
#include <map>

#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(Gen);

void Gen::reflect(engine::TypeBuilder<Gen>& t) { t.method("ResetMe", &Gen::ResetMeOnInstance); }

void Gen::ResetMe() {
    playerGamePlaySpawned = false;
    allowGameOver = false;
    playerDieFlag = false;
    DistanceMissionFlag = false;
}

namespace {

struct FieldAccess {
    std::function<engine::Json()> get;
    std::function<bool(const engine::Json&)> set;
};

template <typename T>
FieldAccess access(T& field) {
    return {[&field] { return engine::Json(field); },
            [&field](const engine::Json& j) {
                if constexpr (std::is_same_v<T, bool>) {
                    if (!j.is_boolean()) return false;
                } else if constexpr (std::is_same_v<T, std::string>) {
                    if (!j.is_string()) return false;
                } else {
                    if (!j.is_number()) return false;
                }
                field = j.get<T>();
                return true;
            }};
}

const std::map<std::string, FieldAccess>& fields() {
    static const std::map<std::string, FieldAccess> table = {
        {"GameMode", access(Gen::GameMode)},
        {"carName", access(Gen::carName)},
        {"playerName", access(Gen::playerName)},
        {"playerGamePlaySpawned", access(Gen::playerGamePlaySpawned)},
        {"allowGameOver", access(Gen::allowGameOver)},
        {"playerDieFlag", access(Gen::playerDieFlag)},
        {"missionIndex", access(Gen::missionIndex)},
        {"DistanceMissionFlag", access(Gen::DistanceMissionFlag)},
        {"comingFromMainMenuFlag", access(Gen::comingFromMainMenuFlag)},
        {"theme", access(Gen::theme)},
        {"weather", access(Gen::weather)},
        {"playerCarSpeed", access(Gen::playerCarSpeed)},
        {"playerCarRotateSpeed", access(Gen::playerCarRotateSpeed)},
        {"playerCarHealth", access(Gen::playerCarHealth)},
        {"playerCarDamage", access(Gen::playerCarDamage)},
        {"gamePlayCounter", access(Gen::gamePlayCounter)},
    };
    return table;
}

}  // namespace

std::optional<engine::Json> Gen::readField(const std::string& name) {
    auto it = fields().find(name);
    if (it == fields().end()) return std::nullopt;
    return it->second.get();
}

bool Gen::writeField(const std::string& name, const engine::Json& value) {
    auto it = fields().find(name);
    return it != fields().end() && it->second.set(value);
}

void Gen::restoreInitialValues() {
    GameMode = 0;
    carName = "OldHondaCivic_0";
    playerName = "Pluvo_0";
    ResetMe();
    missionIndex = 0;
    comingFromMainMenuFlag = false;
    theme = 0;
    weather = 0;
    playerCarSpeed = playerCarRotateSpeed = playerCarHealth = playerCarDamage = 0;
    gamePlayCounter = 0;
}

}  // namespace Quorvath
