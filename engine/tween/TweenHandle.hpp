#pragma once
// A started tween, by id. Setters chain and do nothing once the tween has ended:
//   tweens.scale(obj, Vec3(1.2f), 0.6f).ease("easeOutBack").delay(0.3f).realTime().onComplete(f);
#include <functional>
#include <string>

#include "engine/math/Types.hpp"
#include "engine/tween/Easing.hpp"

namespace engine {

class TweenManager;
class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, int id) : manager_(manager), id_(id) {}

    // 0 for a handle that names no tween.
    int id() const { return id_; }
    // Still waiting or running.
    bool running() const;

    TweenHandle& ease(Ease e);
    // An empty or unknown name logs an error and eases linearly.
    TweenHandle& ease(const std::string& name);
    TweenHandle& ease(const char* name) { return ease(std::string(name)); }
    // Seconds before it begins, on the same clock as the tween.
    TweenHandle& delay(float seconds);
    // Ping-pong: `legs` legs out and back (2: there and back, ending at the start); 0 or -1: endless.
    TweenHandle& pingPong(int legs = -1);
    // Runs on unscaled time: time scale 0 does not stop it.
    TweenHandle& realTime(bool on = true);
    // Starts from this value instead of the one the target has when the delay is over.
    TweenHandle& from(float v);
    TweenHandle& from(Vec3 v);
    // Runs once every leg is done; never for a cancelled, endless or lost tween.
    TweenHandle& onComplete(std::function<void()> f);
    // Stops it without running its completion.
    void cancel();

private:
    Tween* get() const;

    TweenManager* manager_ = nullptr;
    int id_ = 0;
};

}  // namespace engine
