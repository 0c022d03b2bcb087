#pragma once
// The engine's runtime: clock, random source, scenes, resources, store, services, and the
// frame loop that drives every component hook in a fixed order.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RuntimeService.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Value.hpp"
#include "engine/reflect/Json.hpp"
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

// Progress of a background scene load whose activation may be held back.
struct SceneLoadOperation {
    std::string sceneName;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;  // 0.9 while activation is held, 1 when done
    bool failed = false;
};

class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process; nullptr when none exists.
    static Runtime* current();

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
        serviceIndex_[typeid(T)] = s.get();
        services_.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* service() const {
        auto it = serviceIndex_.find(typeid(T));
        return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Scenes.
    Scene& activeScene() { return *active_; }
    const std::string& activeSceneName() const;
    // Loads by name at the end of this frame, replacing every scene but the persistent one.
    void loadScene(const std::string& name);
    // Loads at once (outside a frame: boot, tests). False with an error line on failure.
    bool loadSceneNow(const std::string& name);
    // Replaces the scene with one built from JSON text or data (tests, fixtures).
    bool loadSceneFromJson(const std::string& name, const Json& data, const std::string& file = "<memory>");
    void reloadActiveScene() { loadScene(activeSceneName()); }
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    // Keeps the root of `o` across scene loads.
    void markPersistent(SceneObject& o);
    bool isPersistent(const SceneObject& o) const;
    Scene& persistentScene() { return *persistent_; }
    std::vector<Scene*> scenes() const;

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
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    SceneObject* findByName(const std::string& name) const;
    // "Root/A/B" in any loaded scene or among persistent objects, inactive ones included.
    SceneObject* findByPath(const std::string& path) const;
    template <typename T>
    T* findObjectOfType() const {
        for (auto* c : components_)
            if (c && !c->destroying_ && c->object().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (c && !c->destroying_ && c->object().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Named messages: calls `name` on every component of `o` that has it (a routine method
    // is started). Returns false, with an error line when required, if none had it.
    bool sendMessage(SceneObject& o, const std::string& name, const Value& arg = {}, bool requireReceiver = true);

    // Routines and delayed calls (components use their own wrappers).
    RoutineHandle startRoutine(Component& owner, Routine r, const std::string& name = "");
    void stopRoutine(RoutineHandle h);
    void stopRoutine(Component& owner, const std::string& name);
    void stopRoutinesOf(Component& owner);
    bool isRunning(RoutineHandle h) const;
    void invoke(Component& c, const std::string& name, float delay, float period = -1);
    void cancelInvoke(Component& c, const std::string& name);
    void cancelInvokes(Component& c);
    bool isInvoking(const Component& c, const std::string& name) const;

    // Internal: a component that got its created hook joins the frame loop.
    void track(Component& c);

private:
    struct RoutineEntry;
    struct InvokeEntry;
    struct TimedDestroy {
        Ref<SceneObject> target;
        double at;
    };

    void startPass();
    void physicsSteps();
    template <typename Hook>
    void eachLive(const char* name, Hook hook);
    void runInvokes();
    void runRoutines();
    void endOfFrame();
    void processDestroys();
    void destroyNow(SceneObject& o);
    void unloadScenes();
    bool buildScene(const std::string& name, const Json& data, const std::string& file);
    std::optional<Json> readSceneFile(const std::string& name);
    void resumeRoutine(RoutineEntry& e);
    void armWait(RoutineEntry& e);
    bool waitOver(const RoutineEntry& e) const;
    void compact();

    static Runtime* current_;

    Time time_;
    Random random_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::unordered_map<std::type_index, RuntimeService*> serviceIndex_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::pair<std::shared_ptr<SceneLoadOperation>, Json>> asyncLoads_;

    std::vector<Component*> components_;  // creation order; null slots compacted at frame end
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<TimedDestroy> timedDestroy_;
    double physicsAccumulator_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::uint64_t nextInvokeSeq_ = 1;
};

}  // namespace engine
