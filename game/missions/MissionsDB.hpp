#pragma once
// The mission catalogue. Only what the menu reads is declared so far; the missions
// subsystem fills in the catalogue itself.
#include "engine/object/Component.hpp"
#include "engine/base/Ref.hpp"

namespace Quorvath {

class MissionsDB : public engine::Component {
public:
    // The living catalogue; reads missing while none exists.
    static inline engine::Ref<MissionsDB> instance;

    int playerCurrentBillboardMission = 0;  // opened levels, as last counted

    // Reloads every level's progress from the store.
    virtual void LoadAllMissionProgress() {}
};

}  // namespace Quorvath
