/*
 * Finds resource data in memory or under a root folder and turns it into templates and typed
 * resources, both cached. Templates are read by ObjectReader and kept in a private scene that owns
 * them, so callers get plain pointers; other kinds are built through their registered TypeInfo and
 * handed out as shared pointers. A result is cached only if its context counted no errors, so a
 * failed path is read afresh on the next request. Loading can re-enter this class, because an
 * object or field being read may name a further template or resource.
 */
#include "engine/reflect/Resources.hpp"

#include <algorithm>

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/RegularFile.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/ObjectReader.hpp"
#include "engine/reflect/ReadFields.hpp"
#include "engine/reflect/Resource.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

Resources::Resources(std::filesystem::path root, ObjectHost* host)
    : root_(std::move(root)), host_(host), templates_(std::make_unique<Scene>("<templates>", false)) {}

Resources::~Resources() = default;

// Accepts relative paths whose parts are separated by single slashes and are neither "." nor "..".
// "Cars/Police" passes; "Cars//Police", "../Cars" and "/Cars" do not.
bool Resources::isSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes size() for the sake of a trailing slash: in "Cars/" start becomes 5, the
    // length, and one more round finds the empty part and rejects it.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

bool Resources::isSafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && isSafePath(name);
}

// The extension is appended as text, so a dot in the name survives: "v1.2" becomes "v1.2.json".
std::filesystem::path Resources::fileFor(const std::string& path) const { return root_ / (path + ".json"); }

// Replaces earlier data for the path, but not a template or resource already cached from it.
void Resources::addJson(const std::string& path, Json data) { memory_[path] = std::move(data); }

bool Resources::exists(const std::string& path) const {
    if (!isSafePath(path)) return false;
    return memory_.count(path) || isRegularFile(fileFor(path));
}

std::optional<Json> Resources::readJson(const std::string& path) const {
    if (!isSafePath(path)) {
        log().error("Resource path \"{}\" is not allowed", path);
        return std::nullopt;
    }
    // Data added in memory hides a file of the same path.
    if (auto it = memory_.find(path); it != memory_.end()) return it->second;
    auto file = fileFor(path);
    if (fileMissing(file)) {
        log().error("Resource \"{}\" not found", path);
        return std::nullopt;
    }
    std::string err;
    auto j = readJsonFile(file, err);
    if (!j) log().error("{}", err);
    return j;
}

std::optional<Json> Resources::readKind(const std::string& path, const std::string& kind) const {
    auto j = readJson(path);
    if (!j) return std::nullopt;
    if (!j->is_object() || !j->contains("kind") || (*j)["kind"] != kind) {
        log().error("{}: kind: expected \"{}\"", fileFor(path).string(), kind);
        return std::nullopt;
    }
    return j;
}

SceneObject* Resources::loadTemplate(const std::string& path) {
    if (auto it = templateCache_.find(path); it != templateCache_.end()) return it->second;
    // Reached when a template, directly or through others, places itself: with A holding B and B
    // holding A, the second request for A stops here. The null makes B fail, and then A.
    if (loading_.count(path)) {
        log().error("Template \"{}\" refers to itself", path);
        return nullptr;
    }
    // Nested templates are loaded by recursion, so the limit bounds the stack even when no path
    // repeats.
    if (loading_.size() >= kMaxTemplateNesting) {
        log().error("Template \"{}\": templates placed inside templates more than {} deep", path, kMaxTemplateNesting);
        return nullptr;
    }
    auto j = readKind(path, "template");
    if (!j) return nullptr;
    const std::string file = fileFor(path).string();
    if (!j->contains("object")) {
        log().error("{}: object: a template needs an \"object\"", file);
        return nullptr;
    }
    // Logged directly and not through the context, so an extra key at this level does not fail the
    // template, unlike one inside "object".
    for (auto it = j->begin(); it != j->end(); ++it)
        if (it.key() != "kind" && it.key() != "object") log().error("{}: {}: unknown key", file, it.key());
    // Marked before reading, because the reader calls back into loadTemplate for nested templates.
    // A return placed between here and the erase would leave the path marked and have later loads
    // of it refused.
    loading_.insert(path);
    LoadContext ctx(file, this);
    ObjectReader reader(ctx);
    auto root = reader.read((*j)["object"]);
    if (root) {
        // Reference paths inside a template start at its own root, so they cannot reach the object
        // it is placed under.
        ctx.setRoots({root.get()});
        ctx.runDeferred();
    }
    loading_.erase(path);
    // Checked after the fix-ups so that an unresolved reference also rejects the template; the
    // tree is then freed with root.
    if (!root || ctx.errorCount() > 0) return nullptr;
    SceneObject& stored = templates_->addRoot(std::move(root));
    templateCache_[path] = &stored;
    return &stored;
}

std::vector<std::string> Resources::listFolder(const std::string& folder, const std::string& kind) const {
    std::vector<std::string> out;
    std::string prefix = folder;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    if (!prefix.empty() && !isSafePath(prefix)) {
        log().error("Resource folder \"{}\" is not allowed", folder);
        return out;
    }
    auto entryKind = [](const Json& j) { return j.is_object() && j.contains("kind") ? j["kind"] : Json(); };
    for (auto& [p, j] : memory_) {
        auto slash = p.rfind('/');
        std::string dir = slash == std::string::npos ? "" : p.substr(0, slash);
        // Only direct entries match: "Sounds/UI/Click" lies in "Sounds/UI" and is not listed for
        // "Sounds". An empty prefix stands for the root folder.
        if (dir == prefix && entryKind(j) == kind) out.push_back(p);
    }
    auto dir = prefix.empty() ? root_ : root_ / prefix;
    std::error_code ec;
    // The overload with an error code makes a missing folder an empty result, not an exception.
    if (std::filesystem::is_directory(dir, ec)) {
        for (auto& file : listDataFiles(dir, ".json", false)) {
            std::string p = (prefix.empty() ? "" : prefix + "/") + file.stem().string();
            // A path already listed from memory is not added a second time for its file.
            if (std::find(out.begin(), out.end(), p) != out.end()) continue;
            std::string err;
            auto j = readJsonFile(file, err);
            if (!j) log().error("{}", err);
            else if (entryKind(*j) == kind) out.push_back(p);
        }
    }
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
        // Plain string comparison puts upper case before lower, so "Zoo" sorts before "ant".
        return std::filesystem::path(a).filename().string() < std::filesystem::path(b).filename().string();
    });
    return out;
}

std::shared_ptr<Resource> Resources::readKindData(const std::type_index& type, const Json& data, LoadContext& ctx) {
    const TypeInfo* info = TypeRegistry::global().find(type);
    if (!info || !info->makeResource) {
        ctx.error("no resource kind is registered for this type");
        return nullptr;
    }
    std::shared_ptr<Resource> r = info->makeResource();
    // The field table works on the address of the concrete type, which TypeInfo derives from the
    // base pointer.
    void* self = info->resourceSelf(r.get());
    readFields(*info, self, data, ctx, {"", {"kind"}, "unknown key"});
    checkRequired(*info, data, ctx);
    // Runs after the fields and the required check, even if those reported errors, so a finish
    // function must cope with a partly filled object.
    if (info->finish) info->finish(self, data, ctx);
    ctx.setField("");
    // The count covers the whole context, so errors made before this call also lead to nullptr.
    return ctx.errorCount() > 0 ? nullptr : r;
}

std::shared_ptr<Resource> Resources::loadKind(const std::string& path, const std::type_index& type) {
    const TypeInfo* info = TypeRegistry::global().find(type);
    if (!info || info->kind.empty()) {
        log().error("Resource \"{}\": its type is no registered resource kind", path);
        return nullptr;
    }
    // The kind is part of the key, as in "sprite:Icons/Horn", so a cached resource is never
    // returned for a request of another kind.
    const std::string key = info->kind + ":" + path;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto j = readKind(path, info->kind);
    if (!j) return nullptr;
    LoadContext ctx(fileFor(path).string(), this);
    std::shared_ptr<Resource> r = readKindData(type, *j, ctx);
    if (!r) return nullptr;
    r->resourcePath = path;
    // Without a name in the data the last path part is used: "Sounds/Cash Register" gives "Cash
    // Register".
    if (r->name.empty()) r->name = std::filesystem::path(path).filename().string();
    cache_[key] = r;
    return r;
}

bool Resources::loadAny(const std::string& path) {
    auto j = readJson(path);
    if (!j) return false;
    if (!j->is_object() || !j->contains("kind") || !(*j)["kind"].is_string()) {
        log().error("{}: kind: every resource file needs a \"kind\"", fileFor(path).string());
        return false;
    }
    const std::string kind = (*j)["kind"].get<std::string>();
    // Templates have their own loader and cache, so they are split off before the registry is
    // asked.
    if (kind == "template") return loadTemplate(path) != nullptr;
    const TypeInfo* info = TypeRegistry::global().findKind(kind);
    if (!info) {
        log().error("{}: kind: unknown kind \"{}\"", fileFor(path).string(), kind);
        return false;
    }
    return loadKind(path, info->type) != nullptr;
}

std::vector<SceneObject*> Resources::loadTemplateFolder(const std::string& folder) {
    std::vector<SceneObject*> out;
    // Templates that fail to load are left out, and the rest keep listFolder's order.
    for (auto& p : listFolder(folder, "template"))
        if (auto* t = loadTemplate(p)) out.push_back(t);
    return out;
}

}  // namespace engine
