#pragma once
// The engine's runtime: clock, random source, resources, store, services, creating and
// destroying objects, and the frame loop that drives every hook in a fixed order. Scene
// loading and routines live in its scene manager and scheduler.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/JsonFwd.hpp"
#include "engine/base/Random.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/Routine.hpp"
#include "engine/base/ScratchVector.hpp"
#include "engine/base/Time.hpp"
#include "engine/base/Value.hpp"
#include "engine/core/RuntimeService.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/ServiceSlot.hpp"
#include "engine/object/ObjectHost.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/Scheduler.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace engine {

class Scene;
class Resources;
class KeyValueStore;

struct RuntimeConfig {
    std::filesystem::path assetsDir = "assets";
    std::uint64_t seed = 1;
    std::unique_ptr<KeyValueStore> store;  // an in-memory store when empty
    std::filesystem::path dataDir;         // where services keep their files; may be empty
};

class Runtime : public ObjectHost {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The newest runtime of this process; nullptr when none exists. Only the static entry
    // points read it (the main camera, physics queries, the current event system, the store
    // facade); everything made under a runtime knows its own.
    static Runtime* current();
    // The runtime behind a host (the runtime is the one kind of host); nullptr for none.
    static Runtime* of(ObjectHost* host) { return static_cast<Runtime*>(host); }

    // One frame of `dt` unscaled seconds, in the engine's fixed order.
    void frame(float dt);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);
    Random& random() { return random_; }
    Resources& resources() { return *resources_; }
    KeyValueStore& store() { return *store_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Services, one per type.
    template <typename T>
    T& addService(std::unique_ptr<T> s) {
        T& ref = *s;
        const size_t slot = ServiceSlot::of<T>();
        if (serviceIndex_.size() <= slot) serviceIndex_.resize(slot + 1, nullptr);
        serviceIndex_[slot] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* service() const {
        const size_t slot = ServiceSlot::of<T>();
        return slot < serviceIndex_.size() ? static_cast<T*>(serviceIndex_[slot]) : nullptr;
    }

    Scheduler& scheduler() override { return *scheduler_; }
    SceneManager& sceneManager() { return *scenes_; }

    // Scenes (see SceneManager).
    Scene& activeScene() { return scenes_->activeScene(); }
    const std::string& activeSceneName() const { return scenes_->activeSceneName(); }
    void loadScene(const std::string& name) { scenes_->loadScene(name); }
    bool loadSceneNow(const std::string& name) { return scenes_->loadSceneNow(name); }
    bool loadSceneFromJson(const std::string& name, const Json& data, const std::string& file = "<memory>") {
        return scenes_->loadSceneFromJson(name, data, file);
    }
    void reloadActiveScene() { loadScene(activeSceneName()); }
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name) {
        return scenes_->loadSceneAsync(name);
    }
    void markPersistent(SceneObject& o) { scenes_->markPersistent(o); }
    bool isPersistent(const SceneObject& o) const { return scenes_->isPersistent(o); }
    Scene& persistentScene() { return scenes_->persistentScene(); }
    std::vector<Scene*> scenes() const { return scenes_->scenes(); }

    // Creating and destroying objects.
    SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
    // A copy of `original` named "<name>(Clone)"; its hooks run inside the call.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; `delay` counts game time (0: end of this frame).
    void destroy(SceneObject& o, float delay = 0);
    void destroy(Component& c);

    // Finding. Only objects active in hierarchy count, in creation order.
    SceneObject* findWithTag(const std::string& tag) const;
    // The first live object under `tag` that `accept` takes; no list is built.
    template <typename F>
    SceneObject* findWithTag(const std::string& tag, F&& accept) const {
        return tags().first(tag,
                            [&](SceneObject& o) { return o.activeInHierarchy() && !o.pendingDestroy() && accept(o); });
    }
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    SceneObject* findByName(const std::string& name) const;
    // "Root/A/B" in any loaded scene or among persistent objects, inactive ones included.
    SceneObject* findByPath(const std::string& path) const;
    template <typename T>
    T* findObjectOfType() const {
        for (auto* c : components_)
            if (c && !c->destroying() && c->object().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (c && !c->destroying() && c->object().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Named messages: calls `name` on every component of `o` that has it (a routine method
    // is started). Returns false, with an error line when required, if none had it.
    bool sendMessage(SceneObject& o, const std::string& name, const Value& arg = {}, bool requireReceiver = true);

    // Routines and delayed calls (see Scheduler; components use their own wrappers).
    RoutineHandle startRoutine(Component& owner, Routine r, const std::string& name = "") {
        return scheduler_->startRoutine(owner, std::move(r), name);
    }
    void stopRoutine(RoutineHandle h) { scheduler_->stopRoutine(h); }
    void stopRoutine(Component& owner, const std::string& name) { scheduler_->stopRoutine(owner, name); }
    void stopRoutinesOf(Component& owner) { scheduler_->stopRoutinesOf(owner); }
    bool isRunning(RoutineHandle h) const { return scheduler_->isRunning(h); }
    void invoke(Component& c, const std::string& name, float delay, float period = -1) {
        scheduler_->invoke(c, name, delay, period);
    }
    void cancelInvoke(Component& c, const std::string& name) { scheduler_->cancelInvoke(c, name); }
    void cancelInvokes(Component& c) { scheduler_->cancelInvokes(c); }
    bool isInvoking(const Component& c, const std::string& name) const { return scheduler_->isInvoking(c, name); }

    // Internal: a component that got its created hook joins the frame loop.
    void track(Component& c) override;
    // Internal: the next start pass has work.
    void startDue(Component& c) override { due_.emplace_back(&c); }

private:
    // Unloading a scene destroys its objects through the same path as the frame.
    friend class SceneManager;

    struct TimedDestroy {
        Ref<SceneObject> target;
        double at;
    };
    // Where a copy is placed when the caller gives a pose.
    struct Placement {
        Vec3 position;
        Quat rotation;
    };

    // The per-frame hooks with a list each of the components whose class overrides them.
    enum HookList { kFrameHooks, kLateFrameHooks, kPhysicsHooks, kHookLists };

    void startPass();
    void physicsSteps();
    template <typename Hook>
    void eachLive(HookList list, const char* name, Hook hook);
    // The one way a new object joins the world: under `parent` or at the root of the
    // active scene, placed when asked, then activated if live.
    SceneObject& adopt(std::unique_ptr<SceneObject> o, SceneObject* parent, const std::optional<Placement>& at = {});
    void endOfFrame();
    void processDestroys();
    void destroyNow(SceneObject& o);
    // A destroyed component's routines end and its frame slot empties.
    void leaveFrameLoop(Component& c);
    void compact();

    Time time_;
    Random random_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::vector<RuntimeService*> serviceIndex_;  // by ServiceSlot; null where none was added
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;

    std::vector<Component*> components_;             // creation order; null slots compacted at frame end
    std::vector<Component*> hookLists_[kHookLists];  // the same order, per overridden hook
    // Components that may start (created, enabled or activated since the last pass), and the
    // pass's own queue of them in frame-list order.
    std::vector<Ref<Component>> due_;
    struct DueEntry {
        long slot;
        Ref<Component> component;
    };
    std::vector<DueEntry> dueQueue_;
    std::vector<Ref<Component>> dueLater_;
    // The first slot each list (the frame list, then the hook lists) lost since the last
    // compaction; the slots before it stay as they are.
    static constexpr size_t kNoHole = SIZE_MAX;
    size_t firstHole_[kHookLists + 1] = {kNoHole, kNoHole, kNoHole, kNoHole};
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    ScratchVector<Ref<SceneObject>> destroyingObjects_;  // the batch being destroyed
    ScratchVector<Ref<Component>> destroyingComponents_;
    std::vector<TimedDestroy> timedDestroy_;
    double physicsAccumulator_ = 0;
};

}  // namespace engine
