#pragma once
// Which UI element has keyboard and gamepad focus. One event system is current: the
// first enabled one on an active object.
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class SceneObject;

class EventSystem : public Behaviour {
public:
    Ref<SceneObject> firstSelected;  // focused when the event system comes to life

    static void reflect(TypeBuilder<EventSystem>& t);

    // nullptr when no event system is live.
    static EventSystem* current();

    // nullptr when nothing is selected or the selected object is gone.
    SceneObject* selectedObject() const { return selected_.get(); }
    void setSelectedObject(SceneObject* o) { selected_ = o; }

    void created() override;

private:
    Ref<SceneObject> selected_;
};

}  // namespace engine
