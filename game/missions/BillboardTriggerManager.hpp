#pragma once
// The carousel's fixed trigger volume: the billboard entering it becomes the selected level,
// starts its stars and lock wobble, pops in, and switches the menu theme, weather and rain by
// its level band; the billboard leaving it stops its animations.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Quorvath {

class BillboardManager;

class BillboardTriggerManager : public engine::Behaviour {
public:
    static constexpr const char* kBillboardName = "Billboard(Clone)";
    static constexpr const char* kSelectedLog = "Missions Index {}";

    engine::Ref<engine::SceneObject> rainObj;  // the menu's rain effect

    static void reflect(engine::TypeBuilder<BillboardTriggerManager>& t);

    void triggerEnter(engine::Collider& other) override;
    void triggerExit(engine::Collider& other) override;

private:
    static BillboardManager* billboardOf(engine::Collider& other);
    void applyLevelBand(int levelIndex);
};

}  // namespace Quorvath
