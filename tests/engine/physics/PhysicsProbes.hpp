#pragma once
// Test components for physics: one records the trigger and pointer reports its object
// gets, one moves its object by a fixed step in every physics step.
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/reflect/TypeBuilder.hpp"

namespace physics_probes {

class PhysicsProbe : public engine::Behaviour {
public:
    std::vector<std::string> events;  // "enter:Other", "stay:Other", "exit:Other", "pointerDown", ...

    static void reflect(engine::TypeBuilder<PhysicsProbe>&) {}

    int count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    int countPrefix(const std::string& p) const {
        int n = 0;
        for (auto& x : events) n += x.rfind(p, 0) == 0;
        return n;
    }
    void triggerEnter(engine::Collider& c) override { events.push_back("enter:" + c.object().name()); }
    void triggerStay(engine::Collider& c) override { events.push_back("stay:" + c.object().name()); }
    void triggerExit(engine::Collider& c) override { events.push_back("exit:" + c.object().name()); }
    void pointerEnter() override { events.push_back("pointerEnter"); }
    void pointerExit() override { events.push_back("pointerExit"); }
    void pointerDown() override { events.push_back("pointerDown"); }
    void pointerUp() override { events.push_back("pointerUp"); }
    void pointerUpAsButton() override { events.push_back("pointerUpAsButton"); }
};

// Puts its object at start + step × n after the n-th physics step (from the first one).
class StepMover : public engine::Behaviour {
public:
    engine::Vec3 start{0, 0, 0};
    engine::Vec3 step{0, 0, 0};
    int steps = 0;

    static void reflect(engine::TypeBuilder<StepMover>& t) {
        t.field("start", &StepMover::start);
        t.field("step", &StepMover::step);
    }
    void physicsStep() override {
        ++steps;
        transform().setPosition(start + step * static_cast<float>(steps));
    }
};

}  // namespace physics_probes
