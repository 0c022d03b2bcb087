#pragma once
// Runs the created / enabled / disabled hooks when objects and components go live or
// stop being live, and guards every hook call.
#include <exception>
#include <functional>

namespace engine {

class SceneObject;
class Component;

class Lifecycle {
public:
    // The subtree under `o` just became active in hierarchy.
    static void activated(SceneObject& o);
    // The subtree under `o` just stopped being active in hierarchy.
    static void deactivated(SceneObject& o);
    // A component was added to an object of a live scene.
    static void componentAdded(Component& c);
    static void enabledChanged(Component& c);
    // Tells the live, enabled components of `parent` that its set of children or their
    // active flags changed.
    static void childrenChanged(SceneObject& parent);

    // Calls `f`, catching what a hook may throw: a missing required part is logged at
    // error level with the object's path; the hook ends, the engine goes on.
    static void guarded(Component& c, const char* hook, const std::function<void()>& f);
    static void guardedCall(SceneObject& o, const char* hook, const std::function<void()>& f);
    // Logs what a hook threw, as guarded() does (for callers that catch on their own).
    static void reportFailure(SceneObject& o, const char* hook, const std::exception& e);

private:
    static void goLive(Component& c);
    static void goDark(Component& c);
};

}  // namespace engine
