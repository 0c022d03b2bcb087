/*
 * Copies an object tree in two passes that share one CloneMap. The first creates the objects and
 * components and records which copy belongs to which original; the second copies the field values
 * and points references at the copies. The map is sealed between the two, because a field may
 * refer to an object met later in the walk and lookups need the sorted list.
 */
#include "engine/reflect/ObjectCloner.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/ObjectAccess.hpp"
#include "engine/object/ObjectHost.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"

namespace engine {

std::unique_ptr<SceneObject> ObjectCloner::clone(const SceneObject& original) {
    ScratchVector<std::pair<const void*, void*>> local;
    // A copy lives under its original's host.
    ObjectHost* host = original.host();
    // Borrows the host's scratch list if there is a host, else the local one. The map only refers
    // to the list, so pairs must outlive it.
    auto pairs = (host ? host->cloneScratch() : local).take();
    CloneMap map(*pairs);
    auto copy = copyStructure(original, map);
    map.seal();
    copyFields(original, map);
    return copy;
}

std::unique_ptr<SceneObject> ObjectCloner::copyStructure(const SceneObject& src, CloneMap& map) {
    auto o = std::make_unique<SceneObject>(src.name(), src.host());
    o->setTag(src.tag());
    o->setLayer(src.layer());
    ObjectAccess::setActiveFlag(*o, src.activeSelf());
    o->transform().setLocalPosition(src.transform().localPosition());
    o->transform().setLocalRotation(src.transform().localRotation());
    o->transform().setLocalScale(src.transform().localScale());
    ObjectAccess::reserve(*o, src.components().size(), src.children().size());
    map.add(&src, o.get());
    for (auto& c : src.components()) {
        if (c->destroying()) continue;
        const TypeInfo& t = c->type();
        if (!t.factory) {
            log().error("Component \"{}\" of \"{}\" cannot be copied", t.name, src.path());
            continue;
        }
        auto copy = t.factory();
        ObjectAccess::enabledFlag(*copy) = c->enabled();
        map.add(c.get(), copy.get());
        ObjectAccess::attach(*o, std::move(copy), t);
    }
    for (auto& child : src.children()) ObjectAccess::appendChild(*o, copyStructure(*child, map));
    return o;
}

void ObjectCloner::copyFields(const SceneObject& src, const CloneMap& map) {
    for (auto& c : src.components()) {
        // Must skip exactly what copyStructure skipped. A component without a copy maps to itself,
        // and its fields would be copied onto the original.
        if (c->destroying() || !c->type().factory) continue;
        Component* to = map.map(c.get());
        const TypeInfo& t = c->type();
        void* fromSelf = t.self(c.get());
        void* toSelf = t.self(to);
        for (auto& f : t.fields) f.copy(fromSelf, toSelf, map);
    }
    for (auto& child : src.children()) copyFields(*child, map);
}

}  // namespace engine
