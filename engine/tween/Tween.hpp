#pragma once
// One running tween: what it moves, its curve, delay, ping-pong legs and callbacks.
// The tween manager owns it; game code reaches it through a TweenHandle.
#include <functional>

#include "engine/base/Ref.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Easing.hpp"

namespace engine {

class SceneObject;

enum class TweenKind { Move, MoveLocal, MoveX, MoveLocalX, Scale, Alpha, Float, ValueVec3, Call };

class Tween {
public:
    enum class Step { Running, Finished, Lost };

    // `target` may be null for value tweens and delayed calls that belong to no object.
    Tween(int id, TweenKind kind, SceneObject* target, float length);

    int id() const { return id_; }
    TweenKind kind() const { return kind_; }
    // The object it moves or belongs to; null once that object is gone (or when it had none).
    SceneObject* target() const { return target_.get(); }

    // Settings, read when the tween begins (after its delay) and on every step.
    Vec3 from{0, 0, 0};  // floats use x
    Vec3 to{0, 0, 0};
    bool fromSet = false;  // otherwise `from` is read from the target when the delay is over
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int legs = 1;  // ping-pong legs: 2 = there and back; 0 or below = endless
    bool realTime = false;
    std::function<void(float)> onFloat;
    std::function<void(Vec3)> onVec3;
    std::function<void()> call;  // delayed calls: runs when the time is up, before onComplete
    std::function<void()> onComplete;
    bool removed = false;  // cancelled, finished or lost; the manager drops it

    // Advances by `dt` seconds. Finished: every leg is done (the caller runs onComplete);
    // Lost: its object is gone.
    Step advance(double dt);

private:
    void begin();
    Vec3 current() const;
    // Puts the target at eased progress p of the way from `from` to `to`.
    void applyAt(float p);
    void apply(Vec3 v);

    int id_;
    TweenKind kind_;
    Ref<SceneObject> target_;
    bool hasTarget_;
    double waited_ = 0;
    double elapsed_ = 0;
    bool begun_ = false;
    int legsDone_ = 0;
    bool forward_ = true;
};

}  // namespace engine
