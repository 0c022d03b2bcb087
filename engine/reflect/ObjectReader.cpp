/*
 * Builds SceneObjects from JSON, depth first: an object is created or cloned from a template, then
 * its own keys are applied, then its components, then its children. Errors go to the shared
 * LoadContext and reading continues where it can, so one pass can report several; a returned
 * object may therefore still have errors counted against it. References by path are still pending
 * when reading ends, so the caller has to set the roots and run the deferred fix-ups while the
 * tree is alive.
 */
#include "engine/reflect/ObjectReader.hpp"

#include <set>

#include "engine/base/Json.hpp"
#include "engine/object/ObjectAccess.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/ObjectCloner.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

namespace {
// This set only decides which keys are reported as unknown. A new object key has to be added here
// as well as to the code that reads it.
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "template"};
}

std::unique_ptr<SceneObject> ObjectReader::readObject(const Json& data, const std::string& parentPath, int depth) {
    if (!data.is_object()) {
        ctx_.setObjectPath(parentPath);
        ctx_.setField("");
        ctx_.error("expected an object");
        return nullptr;
    }
    // A missing or non-string name becomes empty here. A template copy then falls back on the
    // template's name, while a plain object is refused.
    std::string name = data.contains("name") && data["name"].is_string() ? data["name"].get<std::string>() : "";
    std::unique_ptr<SceneObject> o;
    if (data.contains("template")) {
        ctx_.setObjectPath(parentPath.empty() ? name : parentPath + "/" + name);
        ctx_.setField("template");
        if (!data["template"].is_string()) {
            ctx_.error("expected a template path");
            return nullptr;
        }
        SceneObject* t =
            ctx_.resources() ? ctx_.resources()->loadTemplate(data["template"].get<std::string>()) : nullptr;
        if (!t) {
            ctx_.error("unknown template \"" + data["template"].get<std::string>() + "\"");
            return nullptr;
        }
        // The loaded template is cached and shared by all its placements, so the overrides below
        // go to a clone.
        o = ObjectCloner::clone(*t);
        if (name.empty()) name = o->name();
    } else {
        if (name.empty()) {
            ctx_.setObjectPath(parentPath.empty() ? "<unnamed>" : parentPath + "/<unnamed>");
            ctx_.setField("name");
            ctx_.error("an object needs a name");
            return nullptr;
        }
        o = std::make_unique<SceneObject>(name, ctx_.resources() ? ctx_.resources()->host() : nullptr);
    }
    o->setName(name);
    // Built from the final name, so a template copy without a name of its own still gets a full
    // path: parent "Root" and template name "Police" give "Root/Police".
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx_.setObjectPath(path);
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (!kObjectKeys.count(it.key())) {
            ctx_.setField(it.key());
            ctx_.error("unknown key");
        }
    }
    auto str = [&](const char* key, auto apply) {
        if (!data.contains(key)) return;
        ctx_.setField(key);
        if (data[key].is_string()) apply(data[key].get<std::string>());
        else ctx_.error("expected a string");
    };
    str("tag", [&](const std::string& t) { o->setTag(t); });
    if (data.contains("layer")) {
        ctx_.setField("layer");
        // Starts from the current layer. If load rejects the value, the old layer passes the range
        // check and just one error is reported; a value such as 32 loads but is refused here, and
        // the layer stays.
        int layer = o->layer();
        FieldCodec<int>::load(layer, data["layer"], ctx_);
        if (layer < 0 || layer > 31) ctx_.error("layer must be 0..31");
        else o->setLayer(layer);
    }
    if (data.contains("active")) {
        ctx_.setField("active");
        bool a = true;
        FieldCodec<bool>::load(a, data["active"], ctx_);
        ObjectAccess::setActiveFlag(*o, a);
    }
    readTransform(*o, data);
    // On a template copy, components are merged into those the clone already has, while children
    // are added to the ones it came with.
    if (data.contains("components")) readComponents(*o, data["components"], path, data.contains("template"));
    if (data.contains("children")) readChildren(*o, data["children"], path, depth);
    ctx_.setField("");
    return o;
}

void ObjectReader::readChildren(SceneObject& o, const Json& list, const std::string& path, int depth) {
    ctx_.setObjectPath(path);
    ctx_.setField("children");
    if (!list.is_array()) {
        ctx_.error("expected an array");
        return;
    }
    if (list.empty()) return;
    // Children would sit at depth + 1. With the root at 0 and a limit of 256, the deepest object
    // read is at 255; an empty list there is still accepted because it returned above.
    if (depth + 1 >= kMaxDepth) {
        ctx_.error("children nested deeper than " + std::to_string(kMaxDepth) + " levels are not read");
        return;
    }
    for (auto& c : list)
        if (auto child = readObject(c, path, depth + 1)) ObjectAccess::appendChild(o, std::move(child));
}

// Each part starts from the current local value, so a template copy keeps whatever the data leaves
// out.
void ObjectReader::readTransform(SceneObject& o, const Json& data) {
    if (data.contains("position")) {
        ctx_.setField("position");
        Vec3 p = o.transform().localPosition();
        FieldCodec<Vec3>::load(p, data["position"], ctx_);
        o.transform().setLocalPosition(p);
    }
    if (data.contains("rotation")) {
        ctx_.setField("rotation");
        Quat q = o.transform().localRotation();
        FieldCodec<Quat>::load(q, data["rotation"], ctx_);
        o.transform().setLocalRotation(q);
    }
    if (data.contains("scale")) {
        ctx_.setField("scale");
        Vec3 s = o.transform().localScale();
        FieldCodec<Vec3>::load(s, data["scale"], ctx_);
        o.transform().setLocalScale(s);
    }
}

void ObjectReader::readComponents(SceneObject& o, const Json& list, const std::string& path, bool mergeByType) {
    ctx_.setObjectPath(path);
    ctx_.setField("components");
    if (!list.is_array()) {
        ctx_.error("expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cj = list[i];
        ctx_.setObjectPath(path);
        // Set again each round, because readFields leaves the context naming the last key it read.
        ctx_.setField("components[" + std::to_string(i) + "]");
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx_.error("a component needs a \"type\"");
            continue;
        }
        const std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* t = TypeRegistry::global().find(typeName);
        if (!t || !t->isComponent || !t->factory) {
            ctx_.error("unknown component type \"" + typeName + "\"");
            continue;
        }
        // On a template copy an entry overrides the existing component of that type, and a type
        // the copy lacks is added. Elsewhere each entry makes a new component, so a type may
        // appear twice.
        Component* c = mergeByType ? o.getComponent(typeName) : nullptr;
        if (!c) {
            auto made = t->factory();
            // The raw pointer is taken before attach receives ownership, since the fields are read
            // only once the component belongs to the object.
            c = made.get();
            ObjectAccess::attach(o, std::move(made), *t);
        }
        readFields(*c, cj, path);
    }
}

// Only the keys present are touched, so a template's other values survive an override. Errors are
// placed by type and key, as in "ZelkCar.speed".
void ObjectReader::readFields(Component& c, const Json& data, const std::string& objectPath) {
    const TypeInfo& t = c.type();
    void* self = t.self(&c);
    for (auto it = data.begin(); it != data.end(); ++it) {
        ctx_.setObjectPath(objectPath);
        ctx_.setField(t.name + "." + it.key());
        if (it.key() == "type") continue;
        // Enabled is a flag of the component itself, not an entry in the type's table. It is
        // tested before the table, so a field of that name would not be reached.
        if (it.key() == "enabled") {
            bool on = true;
            FieldCodec<bool>::load(on, it.value(), ctx_);
            ObjectAccess::enabledFlag(c) = on;
            continue;
        }
        if (auto* f = t.field(it.key())) f->load(self, it.value(), ctx_);
        else ctx_.error("unknown field");
    }
}

}  // namespace engine
