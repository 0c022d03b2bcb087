#pragma once
// Data loaded by resource path from assets/resources/<path>.json: object templates
// (inactive trees outside every scene) and typed resources (clips, sprites, materials...).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/reflect/LoadContext.hpp"

namespace engine {

class ObjectHost;
class SceneObject;
class Scene;
class Resource;

class Resources {
public:
    // Templates placing templates placing templates... stop here, so trees stay shallow
    // enough for the code that walks them.
    static constexpr std::size_t kMaxTemplateNesting = 16;

    // Templates are made under `host` (nullptr: objects without one, for tests of data alone).
    explicit Resources(std::filesystem::path root, ObjectHost* host = nullptr);
    ~Resources();

    const std::filesystem::path& root() const { return root_; }
    ObjectHost* host() const { return host_; }

    // The template at `path` ("Cars/Prefabs/OldHondaCivic_0"), built once and cached.
    // nullptr with an error line when missing or broken.
    SceneObject* loadTemplate(const std::string& path);
    // Every template directly in `folder`, sorted by name.
    std::vector<SceneObject*> loadTemplateFolder(const std::string& folder);
    bool exists(const std::string& path) const;

    // The resource of R's kind at `path`, read through R's table and cached; nullptr with
    // error lines naming the file and field when missing or broken.
    template <typename R>
    std::shared_ptr<R> load(const std::string& path) {
        return std::static_pointer_cast<R>(loadKind(path, std::type_index(typeid(R))));
    }
    template <typename R>
    std::vector<std::shared_ptr<R>> loadFolder(const std::string& folder) {
        std::vector<std::shared_ptr<R>> out;
        for (auto& p : listFolder(folder, R::kKind))
            if (auto r = load<R>(p)) out.push_back(r);
        return out;
    }
    // A resource of R's kind from JSON that came from elsewhere (string tables of a folder
    // of their own); nullptr when `ctx` counted errors. Nothing is cached.
    template <typename R>
    static std::shared_ptr<R> read(const Json& data, LoadContext& ctx) {
        return std::static_pointer_cast<R>(readKindData(std::type_index(typeid(R)), data, ctx));
    }

    // Loads the entry at `path` whatever its kind; false (with an error line) on any problem.
    bool loadAny(const std::string& path);

    // Registers data in memory under a path, as if a file held it (tests, generated data).
    void addJson(const std::string& path, Json data);

    // Paths never leave the resource folder: no "..", no absolute paths, no backslashes.
    static bool isSafePath(const std::string& path);
    // A single name segment (a stored car name): no separators at all.
    static bool isSafeName(const std::string& name);

    // The file's JSON, or nullopt with an error line.
    std::optional<Json> readJson(const std::string& path) const;
    std::filesystem::path fileFor(const std::string& path) const;
    // Paths (without extension) of the entries of `kind` directly in `folder`, sorted by name.
    std::vector<std::string> listFolder(const std::string& folder, const std::string& kind) const;

private:
    std::optional<Json> readKind(const std::string& path, const std::string& kind) const;
    std::shared_ptr<Resource> loadKind(const std::string& path, const std::type_index& type);
    static std::shared_ptr<Resource> readKindData(const std::type_index& type, const Json& data, LoadContext& ctx);

    std::filesystem::path root_;
    ObjectHost* host_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, SceneObject*> templateCache_;
    std::set<std::string> loading_;
    std::map<std::string, std::shared_ptr<Resource>> cache_;
    std::map<std::string, Json> memory_;
};

}  // namespace engine
