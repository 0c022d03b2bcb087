#pragma once
// Process-wide run state shared by every subsystem: the menu's choices handed to the race, and
// the run's flags. Lives for the whole process and survives every scene load; nothing of it is stored.
#include <optional>
#include <string>

#include "engine/base/Json.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class Gen : public engine::Behaviour {
public:
    static inline int GameMode = 0;  // 0 free mode, 1 missions mode
    static inline std::string carName = "OldHondaCivic_0";
    static inline std::string playerName = "Pluvo_0";
    static inline bool playerGamePlaySpawned = false;  // the driver runs on foot
    static inline bool allowGameOver = false;          // the on-foot driver's death may end the run
    static inline bool playerDieFlag = false;          // the driver is dead; the score is frozen
    static inline int missionIndex = 0;
    static inline bool DistanceMissionFlag = false;     // the level has a Distance mission
    static inline bool comingFromMainMenuFlag = false;  // the car stats below are valid
    static inline int theme = 0;                        // 0 Desert, 1 Pink, 2 Candy
    static inline int weather = 0;                      // 1 rain
    static inline float playerCarSpeed = 0;
    static inline float playerCarRotateSpeed = 0;
    static inline float playerCarHealth = 0;
    static inline float playerCarDamage = 0;
    static inline int gamePlayCounter = 0;  // race-scene entries in this process

    static void reflect(engine::TypeBuilder<Gen>& t);

    // Clears the four run flags; nothing else changes.
    static void ResetMe();
    void ResetMeOnInstance() { ResetMe(); }

    // Field access by name, for the scenario runner: nullopt / false for an unknown field
    // or a value of the wrong type.
    static std::optional<engine::Json> readField(const std::string& name);
    static bool writeField(const std::string& name, const engine::Json& value);
    // Every field back to its initial value (a fresh process), for tests.
    static void restoreInitialValues();
};

}  // namespace Quorvath
