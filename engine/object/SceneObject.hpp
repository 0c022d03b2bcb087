#pragma once
// A node of a scene: name, tag, layer, active flag, hierarchy, transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/ComponentType.hpp"
#include "engine/object/Transform.hpp"

namespace engine {

class ObjectHost;
class Scene;
class TagIndex;
struct TypeInfo;

class SceneObject : public Tracked {
public:
    // An object belongs to the host it is made under for its whole life (nullptr: none).
    SceneObject(std::string name, ObjectHost* host);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectHost* host() const { return host_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and every change of parent or scene.
    bool activeInHierarchy() const { return live_; }
    // Runs created / enabled / disabled hooks for the part of the tree whose state changes.
    void setActive(bool on);
    bool pendingDestroy() const { return pendingDestroy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    // Direct child by name, inactive ones included.
    SceneObject* childNamed(const std::string& name) const;
    // Descendant by path "A/B/C" relative to this object, inactive ones included.
    SceneObject* find(const std::string& path) const;
    // "Root/A/B" from the scene root.
    std::string path() const;
    // Appends the path to `out`, so a caller that keeps `out` reuses its storage.
    void appendPath(std::string& out) const;
    int siblingIndex() const;
    bool isDescendantOf(const SceneObject& other) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Moves this object under `newParent` (nullptr: a root of its scene). Keeps the world
    // pose when `keepWorldPose`.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    Scene* scene() const;

    // Components.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), componentType<T>());
        return ref;
    }
    // Adds a component by registered type name; nullptr (with an error line) if unknown.
    Component* addComponent(const std::string& typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component here has trigger hooks: trigger reports skip objects without one.
    bool hearsTriggers() const { return triggerListeners_ > 0; }

    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying_)
                if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive descendants only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(
            [&](const SceneObject& o) {
                if (found) return;
                if (!includeInactive && !o.activeInHierarchy()) return;
                found = o.getComponent<T>();
            },
            includeInactive);
        return found;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(
            [&](const SceneObject& o) {
                if (!includeInactive && !o.activeInHierarchy()) return;
                for (auto* t : o.getComponents<T>()) out.push_back(t);
            },
            includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto t = o->getComponent<T>()) return t;
        return nullptr;
    }
    Component* getComponent(const std::string& typeName) const;

    // Calls f on this object and every descendant, depth first. With includeInactive false,
    // subtrees under an inactive object are skipped.
    template <typename F>
    void visit(F&& f, bool includeInactive = true) const {
        if (!includeInactive && !active_) return;
        f(*this);
        for (auto& c : children_) c->visit(f, includeInactive);
    }
    template <typename F>
    void visitMutable(F&& f) {
        f(*this);
        for (auto& c : children_) c->visitMutable(f);
    }

private:
    friend class Scene;  // sets the root's scene
    friend class ObjectAccess;
    friend class TagIndex;  // numbers objects by creation

    void attach(std::unique_ptr<Component> c, const TypeInfo& type);
    // The one place the parent link changes: the transform keeps its own copy.
    void linkParent(SceneObject* p) {
        if (transform_.parent_) --transform_.parent_->childCount_;
        parent_ = p;
        transform_.parent_ = p ? &p->transform_ : nullptr;
        if (transform_.parent_) ++transform_.parent_->childCount_;
    }
    // Recomputes the cached active-in-hierarchy flag here and below where it changed.
    void refreshLive();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool pendingDestroy_ = false;
    bool live_ = false;         // active in hierarchy: own flag, every ancestor's and a live scene
    std::uint64_t serial_ = 0;  // creation number from the tag index
    ObjectHost* host_;          // where its components run, set at creation
    TagIndex* tags_ = nullptr;  // the index listing this object, if any
    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int triggerListeners_ = 0;  // components whose class has trigger hooks
};

}  // namespace engine
