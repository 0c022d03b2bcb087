#include "engine/reflect/ObjectCloner.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

std::unique_ptr<SceneObject> ObjectCloner::clone(const SceneObject& original) {
    CloneMap map;
    auto copy = copyStructure(original, map);
    copyFields(original, map);
    return copy;
}

std::unique_ptr<SceneObject> ObjectCloner::copyStructure(const SceneObject& src, CloneMap& map) {
    auto o = std::make_unique<SceneObject>(src.name_);
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->active_ = src.active_;
    o->transform_.setLocalPosition(src.transform_.localPosition());
    o->transform_.setLocalRotation(src.transform_.localRotation());
    o->transform_.setLocalScale(src.transform_.localScale());
    map.add(&src, o.get());
    for (auto& c : src.components_) {
        if (c->destroying_) continue;
        const TypeInfo& t = *c->type_;
        if (!t.factory) {
            log().error("Component \"{}\" of \"{}\" cannot be copied", t.name, src.path());
            continue;
        }
        auto copy = t.factory();
        copy->enabled_ = c->enabled_;
        map.add(c.get(), copy.get());
        o->attach(std::move(copy), t);
    }
    for (auto& child : src.children_) {
        auto cc = copyStructure(*child, map);
        cc->parent_ = o.get();
        o->children_.push_back(std::move(cc));
    }
    return o;
}

void ObjectCloner::copyFields(const SceneObject& src, const CloneMap& map) {
    for (auto& c : src.components_) {
        if (c->destroying_ || !c->type_->factory) continue;
        Component* to = map.map(c.get());
        const TypeInfo& t = *c->type_;
        void* fromSelf = t.self(c.get());
        void* toSelf = t.self(to);
        for (auto& f : t.fields) f.copy(fromSelf, toSelf, map);
    }
    for (auto& child : src.children_) copyFields(*child, map);
}

}  // namespace engine
