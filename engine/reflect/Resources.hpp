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
#include <vector>

#include "engine/base/Json.hpp"
#include "engine/reflect/LoadContext.hpp"

namespace engine {

class SceneObject;
class Scene;

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    ~Resources();

    const std::filesystem::path& root() const { return root_; }

    // The template at `path` ("Cars/Prefabs/OldHondaCivic_0"), built once and cached.
    // nullptr with an error line when missing or broken.
    SceneObject* loadTemplate(const std::string& path);
    // Every template directly in `folder`, sorted by name.
    std::vector<SceneObject*> loadTemplateFolder(const std::string& folder);
    bool exists(const std::string& path) const;

    template <typename R>
    std::shared_ptr<R> load(const std::string& path) {
        auto key = std::string(R::kKind) + ":" + path;
        if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<R>(it->second);
        auto j = readKind(path, R::kKind);
        if (!j) return nullptr;
        LoadContext ctx(fileFor(path).string(), this);
        std::shared_ptr<R> r = R::fromJson(*j, ctx);
        if (!r || ctx.errorCount() > 0) return nullptr;
        r->resourcePath = path;
        if (r->name.empty()) r->name = std::filesystem::path(path).filename().string();
        cache_[key] = r;
        return r;
    }
    template <typename R>
    std::vector<std::shared_ptr<R>> loadFolder(const std::string& folder) {
        std::vector<std::shared_ptr<R>> out;
        for (auto& p : listFolder(folder, R::kKind))
            if (auto r = load<R>(p)) out.push_back(r);
        return out;
    }

    // Every kind of resource file registers how to load one, so whole folders can be checked.
    using KindLoader = std::function<bool(Resources&, const std::string& path)>;
    static void registerKind(const std::string& kind, KindLoader loader);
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

    std::filesystem::path root_;
    std::unique_ptr<Scene> templates_;
    std::map<std::string, SceneObject*> templateCache_;
    std::set<std::string> loading_;
    std::map<std::string, std::shared_ptr<void>> cache_;
    std::map<std::string, Json> memory_;
};

}  // namespace engine
