#pragma once
// Pointer picking: each frame a ray from the main camera through the pointer finds the
// nearest collider (triggers included; a nearer one shields those behind it). Its object's
// components hear pointer enter / exit as the hovered collider changes, pointer down on a
// press over it, and on release pointer up (to the collider that got the down) and pointer
// up-as-button when the release is over that same collider.
#include "engine/base/Ref.hpp"
#include "engine/core/RuntimeService.hpp"

namespace engine {

class Collider;
class Component;
class Runtime;

class PointerPicker : public RuntimeService {
public:
    explicit PointerPicker(Runtime& runtime) : rt_(runtime) {}

    void pointerEvents(const Time& time) override;

    Collider* hovered() const { return hovered_.get(); }
    Collider* pressed() const { return pressed_.get(); }

private:
    Collider* pick() const;
    static void send(Collider& target, void (Component::*hook)(), const char* name);

    Runtime& rt_;  // whose input, world and main camera it reads
    Ref<Collider> hovered_;
    Ref<Collider> pressed_;
};

}  // namespace engine
