#pragma once
// Runs every tween in the frame's tween step, on game time or (per tween) real time.
// Tweens of an object end silently when the object is destroyed.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RuntimeService.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

class SceneObject;

class TweenManager : public RuntimeService {
public:
    TweenManager() = default;
    ~TweenManager() override;

    // World position; local position; world x only; local x only.
    TweenHandle move(SceneObject& o, Vec3 to, float seconds);
    TweenHandle moveLocal(SceneObject& o, Vec3 to, float seconds);
    TweenHandle moveX(SceneObject& o, float to, float seconds);
    TweenHandle moveLocalX(SceneObject& o, float to, float seconds);
    // Local scale.
    TweenHandle scale(SceneObject& o, Vec3 to, float seconds);
    // Alpha of every colour the object shows (images, text labels, sprite renderers).
    TweenHandle alpha(SceneObject& o, float to, float seconds);
    // A number from `from` to `to`, handed to `update` on every step. With an owner it is
    // cancelled with the owner's tweens and ends when the owner is destroyed.
    TweenHandle value(float from, float to, float seconds, std::function<void(float)> update);
    TweenHandle value(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> update);
    TweenHandle value(SceneObject& owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> update);
    // Calls `call` after `seconds` (game time unless made real-time).
    TweenHandle delayedCall(float seconds, std::function<void()> call);
    TweenHandle delayedCall(SceneObject& owner, float seconds, std::function<void()> call);

    // Cancelling never runs a completion. Returns how many tweens stopped.
    int cancel(const SceneObject& o);
    bool cancel(int id);
    void cancelAll();

    bool isTweening(const SceneObject& o) const;
    bool isTweening(int id) const { return find(id) != nullptr; }
    // Tweens waiting or running.
    int count() const;

    // The live tween with this id, or nullptr.
    Tween* find(int id) const;

    void tweens(const Time& time) override;

private:
    TweenHandle addValue(SceneObject* owner, float from, float to, float seconds, std::function<void(float)> update);
    TweenHandle addTo(TweenKind kind, SceneObject& o, Vec3 to, float seconds);
    TweenHandle add(TweenKind kind, SceneObject* target, float seconds);
    void finish(Tween& t);
    void compact();

    std::vector<std::unique_ptr<Tween>> tweens_;  // creation order
    std::unordered_map<int, Tween*> byId_;
    int nextId_ = 1;
};

}  // namespace engine
