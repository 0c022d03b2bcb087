/*
 * Each pointerEvents call casts one ray, settles the hover change, then handles press and release
 * against that settled hover. The hovered and pressed colliders persist between calls in Refs,
 * which are read again before each send because hooks run component code that can change the
 * scene.
 */
#include "engine/physics/PointerPicker.hpp"

#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

Collider* PointerPicker::pick() const {
    auto* input = rt_.service<Input>();
    auto* world = rt_.service<PhysicsWorld>();
    Camera* cam = Camera::main();
    if (!input || !world || !cam) return nullptr;
    const Ray ray = cam->screenPointToRay(input->pointerPosition());
    // The ray is as long as the clip planes are apart: near 0.5 and far 100 give 99.5.
    auto hit = world->raycast(ray.origin, ray.direction, cam->farClip - cam->nearClip, kDefaultRaycastLayers,
                              QueryTriggers::Use);
    return hit ? hit->collider : nullptr;
}

void PointerPicker::send(Collider& target, void (Component::*hook)(), const char* name) {
    // The list is copied first, since a hook may add or remove components during the loop. Each
    // entry is checked just before its call, so one disabled by an earlier hook is skipped.
    std::vector<Ref<Component>> comps;
    for (auto& c : target.object().components()) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            Lifecycle::guarded(*c, name, [c, hook] { (c->*hook)(); });
}

void PointerPicker::pointerEvents(const Time& /*time*/) {
    auto* input = rt_.service<Input>();
    Collider* now = pick();

    if (now != hovered_.get()) {
        Ref<Collider> old = hovered_;
        // Updated before the hooks run, so hovered() already gives the new collider inside pointer
        // exit.
        hovered_ = now;
        if (Collider* o = old.get()) send(*o, &Component::pointerExit, "pointer exit");
        if (Collider* n = hovered_.get()) send(*n, &Component::pointerEnter, "pointer enter");
    }
    // Comes after the hover change: without input pick() returns null, and the old collider still
    // gets its exit.
    if (!input) return;
    if (input->pointerDown()) {
        pressed_ = hovered_;
        if (Collider* p = pressed_.get()) send(*p, &Component::pointerDown, "pointer down");
    }
    if (input->pointerUp()) {
        Ref<Collider> released = std::exchange(pressed_, Ref<Collider>{});
        if (Collider* p = released.get()) {
            // Decided before pointer up runs, so that hook cannot alter the outcome.
            const bool over = hovered_.get() == p;
            send(*p, &Component::pointerUp, "pointer up");
            if (over && released.get()) send(*p, &Component::pointerUpAsButton, "pointer up as button");
        }
    }
}

}  // namespace engine
