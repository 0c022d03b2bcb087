/*
 * A node of the object tree, which owns its children and components and hangs from either a parent
 * or, as a root, a scene. The live_ flag caches whether the object and everything above it is
 * active in a live scene, and refreshLive pushes changes of it down the tree. setActive and
 * setParent settle links and flags first, then compare the live state before and after and leave
 * the hooks to Lifecycle. With a host, the object is also listed in its tag index for its whole
 * life.
 */
#include "engine/object/SceneObject.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/ObjectHost.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

SceneObject::SceneObject(std::string name, ObjectHost* host) : name_(std::move(name)), host_(host), transform_(*this) {
    if (host_) {
        tags_ = &host_->tags();
        tags_->add(*this);
    }
}

SceneObject::~SceneObject() {
    // Children and components go first so their Refs expire before ours.
    children_.clear();
    components_.clear();
    if (tags_) tags_->remove(*this);
}

void SceneObject::setTag(std::string t) {
    if (t == tag_) return;
    // Taken out while tag_ still holds the old value and added back under the new one, as the
    // index is given only the object.
    if (tags_) tags_->remove(*this);
    tag_ = std::move(t);
    if (tags_) tags_->add(*this);
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log().error("Layer {} of \"{}\" is outside 0..31; kept {}", layer, path(), layer_);
        return;
    }
    layer_ = layer;
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only a root carries the scene pointer, so it is read at the top of the parent chain.
    return o->scene_;
}

void SceneObject::refreshLive() {
    // The parent's cached flag already covers everything above it, so one step up is enough.
    const bool above = parent_ ? parent_->live_ : scene_ && scene_->live();
    const bool now = active_ && above;
    if (now == live_) return;  // the subtree below already agrees with this object
    // Stored before the recursion, because each child reads its parent's live_.
    live_ = now;
    for (auto& c : children_) c->refreshLive();
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    const bool wasLive = activeInHierarchy();
    active_ = on;
    refreshLive();
    const bool nowLive = activeInHierarchy();
    // Under an inactive parent the flag changes but the live state doesn't, so this subtree gets
    // no hooks.
    if (wasLive != nowLive) {
        if (nowLive) Lifecycle::activated(*this);
        else Lifecycle::deactivated(*this);
    }
    if (parent_) Lifecycle::childrenChanged(*parent_);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

SceneObject* SceneObject::childNamed(const std::string& n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c.get();
    return nullptr;
}

SceneObject* SceneObject::find(const std::string& p) const {
    if (p.empty()) return nullptr;
    const SceneObject* o = this;
    size_t start = 0;
    while (o) {
        auto slash = p.find('/', start);
        // For "A/B" the first round looks up "A" and sets start to 2, the second looks up "B" and
        // stops. A missing child makes o null and ends the walk; an empty part, as in "A//B",
        // looks for a child with an empty name.
        o = o->childNamed(p.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(o);
}

std::string SceneObject::path() const {
    std::string out;
    appendPath(out);
    return out;
}

void SceneObject::appendPath(std::string& out) const {
    // Recursing to the parent first writes the names from the root down.
    if (parent_) {
        parent_->appendPath(out);
        out += '/';
    }
    out += name_;
}

int SceneObject::siblingIndex() const {
    if (!parent_) {
        if (!scene_) return 0;
        auto& roots = scene_->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == this) return static_cast<int>(i);
        return 0;
    }
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Moving an object below itself would form a cycle cut off from the scene, and the walks up
    // parent_ would never end.
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        log().error("Cannot parent \"{}\" under itself or its own child", path());
        return;
    }
    // World pose and live state are taken while the old parent is still linked, since both depend
    // on it.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    const bool wasLive = activeInHierarchy();
    // Held as a Ref because the hooks run below may destroy the old parent before it is told.
    Ref<SceneObject> oldParent(parent_);

    // Looked up before unlinking, while the parent chain still leads to the scene; a move to no
    // parent makes the object a root there.
    Scene* homeScene = scene();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& sib = parent_->children_;
        for (auto it = sib.begin(); it != sib.end(); ++it)
            if (it->get() == this) {
                // self keeps the object alive while it is in no list.
                self = std::move(*it);
                sib.erase(it);
                break;
            }
    } else if (scene_) {
        self = scene_->detachRoot(*this);
    }
    if (!self) {
        log().error("\"{}\" has no owner to move it from", path());
        return;
    }
    if (newParent) {
        linkParent(newParent);
        // Only roots keep a scene pointer; under a parent the scene is found through the chain.
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
        refreshLive();
    } else if (homeScene) {
        homeScene->addRoot(std::move(self));
    } else {
        log().error("\"{}\" left without a scene", name_);
        return;
    }
    transform_.parentChanged();
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 becomes local 3. On an axis where the parent's
        // scale is 0 there is nothing to divide by, and the world value is used as it is.
        transform_.setLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                  ps.z != 0 ? scale.z / ps.z : scale.z});
    } else {
        transform_.setLocalPosition(transform_.localPosition());
    }
    // Hooks come last, when links, live flags and pose are settled, so they see the finished move.
    const bool nowLive = activeInHierarchy();
    if (wasLive != nowLive) {
        if (nowLive) Lifecycle::activated(*this);
        else Lifecycle::deactivated(*this);
    }
    if (SceneObject* p = oldParent.get()) Lifecycle::childrenChanged(*p);
    // Reads parent_ afresh instead of newParent, since a hook may have moved the object again.
    if (parent_) Lifecycle::childrenChanged(*parent_);
}

void SceneObject::attach(std::unique_ptr<Component> c, const TypeInfo& type) {
    // Owner and type are set before anything else can reach the component, because hooks and
    // lookups read both.
    c->object_ = this;
    c->type_ = &type;
    // Counts components that listen for triggers; ObjectAccess::removeComponent takes them off
    // again.
    if (type.hasTriggerHooks) ++triggerListeners_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // In a scene that isn't live, or in none yet, no hooks run; they wait until the object is
    // activated.
    if (scene() && scene()->live()) Lifecycle::componentAdded(ref);
}

Component* SceneObject::addComponent(const std::string& typeName) {
    const TypeInfo* t = componentType(typeName);
    if (!t || !t->factory) {
        log().error("Unknown component type \"{}\" on \"{}\"", typeName, path());
        return nullptr;
    }
    auto c = t->factory();
    Component* raw = c.get();
    attach(std::move(c), *t);
    return raw;
}

Component* SceneObject::getComponent(const std::string& typeName) const {
    // Components marked for destruction are passed over, so a replacement of the same type added
    // meanwhile is the one found.
    for (auto& c : components_)
        if (!c->destroying_ && c->type_ && c->type_->name == typeName) return c.get();
    return nullptr;
}

}  // namespace engine
