#pragma once
// Scene loading by name (at once, at the end of the frame, or in the background with held
// activation) and the scene of objects kept across loads.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/JsonFwd.hpp"

namespace engine {

class Resources;
class Runtime;
class Scene;
class SceneObject;

// Progress of a background scene load whose activation may be held back.
struct SceneLoadOperation {
    std::string sceneName;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;  // 0.9 while activation is held, 1 when done
    bool failed = false;
};

class SceneManager {
public:
    // Scene files are "<assetsDir>/scenes/<name>.json".
    SceneManager(Runtime& runtime, std::filesystem::path assetsDir, Resources& resources);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    Scene& activeScene() { return *active_; }
    const std::string& activeSceneName() const;
    // Loads by name at the end of this frame, replacing every scene but the persistent one.
    void loadScene(const std::string& name) { pendingLoad_ = name; }
    // Loads at once (outside a frame: boot, tests). False with an error line on failure.
    bool loadSceneNow(const std::string& name);
    // Replaces the scene with one built from JSON data (tests, fixtures).
    bool loadSceneFromJson(const std::string& name, const Json& data, const std::string& file);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
    // The game has a scene of that name: an allowed name with a scene file. Nothing is logged,
    // so callers can check a name from data before they act on it.
    bool hasScene(const std::string& name) const;

    // Keeps the root of `o` across scene loads.
    void markPersistent(SceneObject& o);
    bool isPersistent(const SceneObject& o) const;
    Scene& persistentScene() { return *persistent_; }
    // Loaded scenes, then the persistent one.
    std::vector<Scene*> scenes() const;

    // End of frame, after deferred destroys: a pending load, else a released background load.
    void endOfFrame();

private:
    struct AsyncLoad;  // a background load and its scene's data, read at the start

    std::filesystem::path sceneFile(const std::string& name) const;
    std::optional<Json> readSceneFile(const std::string& name);
    void unloadScenes();
    bool buildScene(const std::string& name, const Json& data, const std::string& file);

    Runtime& runtime_;
    std::filesystem::path assetsDir_;
    Resources& resources_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    std::optional<std::string> pendingLoad_;
    std::vector<AsyncLoad> asyncLoads_;
};

}  // namespace engine
