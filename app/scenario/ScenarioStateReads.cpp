/*
 * Reports the state of the running game as JSON: scene and time, objects and their fields, stored
 * preferences, logs, analytics and touches. checkRead sorts kinds by the argument they take (true,
 * a string or an object), and read then converts that argument without testing it again. Log and
 * analytics reads consume what they return unless peek is set, the first by clearing the captured
 * lines and the second by moving a cursor. Other reads leave nothing behind. Something that cannot
 * be found usually reads as null.
 */
#include "app/scenario/ScenarioStateReads.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "app/PathResolver.hpp"
#include "app/scenario/TouchPhaseNames.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMesh.hpp"
#include "game/common/Gen.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// These two sets feed both names() and checkRead, so a kind added here is listed and checked at
// once, but read still needs a branch for it.
const std::set<std::string> kFlagReads = {"scene", "timescale", "analytics", "log", "touches"};
const std::set<std::string> kPathReads = {"active", "exists", "position", "rotation", "text"};

Json vec3(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Together the two loops demand exactly the given keys: the first finds a missing or non-string
// one, the second an extra one. A fourth key "x" beside "object", "component" and "field" is
// refused by name.
std::optional<std::string> needStrings(const Json& j, const char* what, std::initializer_list<const char*> keys) {
    if (!j.is_object()) return std::string(what) + " needs an object";
    for (const char* k : keys)
        if (!j.contains(k) || !j[k].is_string()) return std::string(what) + " needs \"" + k + "\" (a string)";
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) == keys.end())
            return std::string(what) + " has an unknown key \"" + it.key() + "\"";
    return std::nullopt;
}

}  // namespace

const ScenarioNames& ScenarioStateReads::names() {
    // Built once, on the first call. It copies the sets above, so it must not be called before
    // this file's globals are initialized.
    static const ScenarioNames n = [] {
        ScenarioNames built;
        built.reads.assign(kFlagReads.begin(), kFlagReads.end());
        built.reads.insert(built.reads.end(), kPathReads.begin(), kPathReads.end());
        built.reads.insert(built.reads.end(), {"prefs", "gen", "field", "count"});
        built.checkRead = &checkRead;
        return built;
    }();
    return n;
}

std::optional<std::string> ScenarioStateReads::checkRead(const std::string& kind, const Json& arg) {
    if (kFlagReads.count(kind)) {
        if (!arg.is_boolean() || !arg.get<bool>()) return "the " + kind + " read is written {\"" + kind + "\": true}";
        return std::nullopt;
    }
    if (kPathReads.count(kind) || kind == "prefs" || kind == "gen") {
        if (!arg.is_string()) return "the " + kind + " read needs a string";
        return std::nullopt;
    }
    if (kind == "field") return needStrings(arg, "the field read", {"object", "component", "field"});
    if (kind == "count") {
        // One key only, so {"tag": "a", "type": "b"} is refused and read can take the name from
        // begin() whichever key it is.
        if (arg.is_object() && arg.size() == 1 && (arg.contains("tag") || arg.contains("type")) &&
            arg.begin().value().is_string())
            return std::nullopt;
        return "the count read is {\"count\": {\"tag\": TAG}} or {\"count\": {\"type\": TYPE}}";
    }
    return "unknown read \"" + kind + "\"";
}

Json ScenarioStateReads::read(const std::string& kind, const Json& arg, bool peek) {
    engine::Runtime& rt = c_.runtime;
    const PathResolver& paths = c_.paths;
    if (kind == "scene") return rt.activeSceneName();
    if (kind == "timescale") return rt.time().timeScale;
    if (kind == "log") return logLines(peek);
    if (kind == "analytics") return analyticsEvents(peek);
    if (kind == "touches") return touches();
    if (kind == "prefs") return storeValue(rt.store(), arg.get<std::string>());
    if (kind == "gen") {
        auto v = Quorvath::Gen::readField(arg.get<std::string>());
        return v ? *v : Json(nullptr);
    }
    if (kind == "field")
        return fieldValue(paths, arg["object"].get<std::string>(), arg["component"].get<std::string>(),
                          arg["field"].get<std::string>());
    if (kind == "count") {
        const std::string name = arg.begin().value().get<std::string>();
        if (arg.contains("tag")) return rt.findAllWithTag(name).size();
        return paths.componentsOfType(name, false).size();
    }
    // The kinds left over at this point take a path. "exists" is answered before the null test
    // because a missing object is a proper false there, while for the others it means null.
    engine::SceneObject* o = paths.resolve(arg.get<std::string>());
    if (kind == "exists") return o != nullptr;
    if (!o) return nullptr;
    if (kind == "active") return o->activeInHierarchy();
    if (kind == "position") return vec3(o->transform().position());
    if (kind == "rotation") return vec3(o->transform().eulerAngles());
    if (kind == "text") {
        // An object carrying both components gives the text of engine::Text, as it is asked first.
        if (auto* t = o->getComponent<engine::Text>()) return t->text;
        if (auto* t = o->getComponent<engine::TextMesh>()) return t->text;
    }
    return nullptr;
}

Json ScenarioStateReads::storeValue(const engine::KeyValueStore& store, const std::string& key) {
    // Without this test a missing key would run through all the type probes below before ending as
    // null.
    if (!store.has(key)) return nullptr;
    // The store has no type query; a read of another type gives the fallback, so a value
    // that ignores two different fallbacks is of that type.
    if (int a = store.getInt(key, INT_MIN), b = store.getInt(key, INT_MAX); a == b) return a;
    // Say the key holds the float 0.25: the integer probes gave INT_MIN and INT_MAX, which differ,
    // and both probes here give 0.25, so that is the answer. A stored 7 was already returned as an
    // integer.
    const float fa = store.getFloat(key, -1.5f), fb = store.getFloat(key, 2.5f);
    if (fa == fb) return fa;
    // NaN is not equal to itself, so a stored NaN fails the comparison above. It is caught here
    // and reported as null instead of going on to the string probe.
    if (std::isnan(fa) && std::isnan(fb)) return nullptr;
    if (auto sa = store.getString(key, "\x01"), sb = store.getString(key, "\x02"); sa == sb) return sa;
    return nullptr;
}

Json ScenarioStateReads::fieldValue(const PathResolver& paths, const std::string& object, const std::string& component,
                                    const std::string& field) {
    engine::SceneObject* o = paths.resolve(object);
    engine::Component* c = o ? PathResolver::component(*o, component) : nullptr;
    if (!c) return nullptr;
    const engine::TypeInfo& type = c->type();
    // save must be given the pointer that type.self makes from the component, when the type has
    // such a function, and the component itself otherwise. Declared fields come first, so the
    // built-in enabled flag answers only when the type declares no field of that name.
    if (const engine::FieldInfo* f = type.field(field)) return f->save(type.self ? type.self(c) : c);
    if (field == "enabled") return c->enabled();
    return nullptr;
}

Json ScenarioStateReads::logLines(bool peek) {
    Json out = Json::array();
    for (auto& line : log_.lines()) out.push_back({{"level", engine::logLevelName(line.level)}, {"text", line.text}});
    if (!peek) log_.clear();  // what was read is not kept
    return out;
}

Json ScenarioStateReads::analyticsEvents(bool peek) {
    Json out = Json::array();
    // No analytics source gives an empty array, the same as no new events.
    if (!c_.analytics) return out;
    const std::vector<Json> events = c_.analytics();
    // With the cursor at 5 and only 2 events in the record, reading restarts at 0 and returns
    // both. The reset stays in place even when peeking.
    if (analyticsCursor_ > events.size()) analyticsCursor_ = 0;  // the record was cleared
    for (size_t i = analyticsCursor_; i < events.size(); ++i) out.push_back(events[i]);
    if (!peek) analyticsCursor_ = events.size();
    return out;
}

Json ScenarioStateReads::touches() const {
    const auto* in = c_.runtime.service<engine::Input>();
    // A missing input service reads as null, which differs from no fingers down: that gives a
    // count of 0 and an empty list.
    if (!in) return nullptr;
    Json list = Json::array();
    for (int i = 0; i < in->touchCount(); ++i) {
        const engine::Touch t = in->touch(i);
        list.push_back(
            {{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y}, {"phase", touchPhaseName(t.phase)}});
    }
    return {{"mobile", in->mobilePlatform()}, {"count", in->touchCount()}, {"touches", list}};
}

}  // namespace quorvath_app
