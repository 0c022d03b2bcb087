/*
 * Reads scene files and swaps the loaded scenes for new ones. Each load goes through unloadScenes,
 * which destroys the old objects with their hooks, and then buildScene, which reads, links and
 * activates the new ones. Loads put off by pendingLoad_ or asyncLoads_ are carried out in
 * endOfFrame, after the frame's own destroys. Objects in persistent_ are outside scenes_ and so
 * survive a swap.
 */
#include "engine/core/SceneManager.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Ref.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/ObjectReader.hpp"
#include "engine/reflect/Resources.hpp"

namespace engine {

// A scene already read and parsed, waiting until its operation allows activation.
struct SceneManager::AsyncLoad {
    std::shared_ptr<SceneLoadOperation> op;
    Json data;
};

SceneManager::SceneManager(Runtime& runtime, std::filesystem::path assetsDir, Resources& resources)
    : runtime_(runtime),
      assetsDir_(std::move(assetsDir)),
      resources_(resources),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    // An empty, unnamed scene, so that active_ points at something before the first load.
    scenes_.push_back(std::make_unique<Scene>("", true));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() {
    // Teardown without hooks: loaded scenes first, then the kept objects.
    scenes_.clear();
    persistent_.reset();
}

const std::string& SceneManager::activeSceneName() const { return active_->name(); }

std::vector<Scene*> SceneManager::scenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void SceneManager::markPersistent(SceneObject& o) {
    // The whole tree moves, not just this object, since a scene owns roots.
    SceneObject& root = o.root();
    Scene* home = root.scene();
    if (home == persistent_.get()) return;
    if (!home) {
        log().error("\"{}\" is not in a scene and cannot be kept", root.path());
        return;
    }
    auto owned = home->detachRoot(root);
    if (owned) persistent_->addRoot(std::move(owned));
}

bool SceneManager::isPersistent(const SceneObject& o) const { return o.scene() == persistent_.get(); }

std::filesystem::path SceneManager::sceneFile(const std::string& name) const {
    return assetsDir_ / "scenes" / (name + ".json");
}

std::optional<Json> SceneManager::readSceneFile(const std::string& name) {
    if (!Resources::isSafeName(name) && !Resources::isSafePath(name)) {
        log().error("Scene name \"{}\" is not allowed", name);
        return std::nullopt;
    }
    const auto file = sceneFile(name);
    if (fileMissing(file)) {
        log().error("Scene \"{}\" not found ({})", name, file.string());
        return std::nullopt;
    }
    std::string err;
    auto j = readJsonFile(file, err);
    if (!j) log().error("{}", err);
    return j;
}

bool SceneManager::hasScene(const std::string& name) const {
    if (!Resources::isSafeName(name) && !Resources::isSafePath(name)) return false;
    return isRegularFile(sceneFile(name));
}

bool SceneManager::loadSceneNow(const std::string& name) {
    // Read before anything is unloaded: a missing or broken file leaves the current scenes as they
    // are.
    auto data = readSceneFile(name);
    if (!data) return false;
    unloadScenes();
    return buildScene(name, *data, sceneFile(name).string());
}

bool SceneManager::loadSceneFromJson(const std::string& name, const Json& data, const std::string& file) {
    unloadScenes();
    return buildScene(name, data, file);
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    auto data = readSceneFile(name);
    if (!data) {
        op->failed = true;
        op->isDone = true;
        return op;
    }
    // Reading and parsing are finished at this point; only the build is put off, and progress
    // stays here until it is done.
    op->progress = 0.9f;
    asyncLoads_.push_back({op, std::move(*data)});
    return op;
}

void SceneManager::endOfFrame() {
    // Taken out first, so a value set by hooks during the swap is kept for a later frame.
    std::optional<std::string> load = std::exchange(pendingLoad_, std::nullopt);
    for (auto& [op, data] : asyncLoads_) {
        // A pending plain load goes first, and async loads wait for a later frame. When several
        // are ready together, each replaces the one before it, so the last stays.
        if (op->allowSceneActivation && !op->isDone && !load) {
            unloadScenes();
            op->failed = !buildScene(op->sceneName, data, sceneFile(op->sceneName).string());
            op->isDone = true;
            op->progress = 1;
        }
    }
    std::erase_if(asyncLoads_, [](const AsyncLoad& p) { return p.op->isDone; });
    if (load) loadSceneNow(*load);
}

void SceneManager::unloadScenes() {
    for (auto& s : scenes_) {
        // Copied as refs, because destroying a root takes it out of the list being walked.
        std::vector<Ref<SceneObject>> roots;
        for (auto& r : s->roots()) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (SceneObject* o = r.get()) runtime_.destroyNow(*o);
    }
    // Hooks above may have queued more destroys; these must finish before the scenes that own the
    // objects go.
    runtime_.processDestroys();
    scenes_.clear();
    // No scene is active until buildScene sets one, so it must follow directly.
    active_ = nullptr;
    runtime_.compact();
}

bool SceneManager::buildScene(const std::string& name, const Json& data, const std::string& file) {
    // Made active before the data is checked, so bad data still leaves an empty active scene.
    scenes_.push_back(std::make_unique<Scene>(name, true));
    active_ = scenes_.back().get();
    LoadContext ctx(file, &resources_);
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        ctx.error("a scene needs an \"objects\" array");
        return false;
    }
    for (auto it = data.begin(); it != data.end(); ++it)
        if (it.key() != "objects" && it.key() != "name") {
            ctx.setField(it.key());
            ctx.error("unknown key");
        }
    ObjectReader reader(ctx);
    std::vector<std::unique_ptr<SceneObject>> built;
    for (auto& oj : data["objects"])
        if (auto o = reader.read(oj)) built.push_back(std::move(o));
    std::vector<SceneObject*> roots;
    roots.reserve(built.size());
    for (auto& o : built) roots.push_back(o.get());
    // Deferred work waits until all roots are read, so it can reach objects that come later in the
    // file.
    ctx.setRoots(roots);
    ctx.runDeferred();
    for (auto& o : built) active_->addRoot(std::move(o));
    // Created and enabled hooks of the whole scene run before any start.
    for (SceneObject* r : roots)
        if (r->activeInHierarchy()) Lifecycle::activated(*r);
    // False means errors were reported; the objects that could be read are in the scene and
    // activated all the same.
    return ctx.errorCount() == 0;
}

}  // namespace engine
