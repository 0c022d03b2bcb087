/*
 * Answers a scenario's reads, each an object whose single key is the kind and whose value is the
 * argument. check() judges the shape without touching the game, and evaluate() repeats that check
 * before it fetches the value from the runtime, the store, the shared run state or a resolved
 * object. Media and service kinds are passed on to their own classes. Log and analytics reads use
 * up what they report unless the caller peeks, and same() is the comparison for waiting on a
 * value.
 */
#include "app/ScenarioReads.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "app/ScenarioServices.hpp"
#include "app/TouchPhaseNames.hpp"
#include "app/ScenarioServiceVerbs.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextMesh.hpp"
#include "game/common/Gen.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

// Kinds without an argument: the only value they accept is true.
const std::set<std::string> kFlagReads = {"scene", "timescale", "analytics", "log", "touches"};
// Kinds whose argument is an object path; the end of evaluate() answers them from one shared
// lookup.
const std::set<std::string> kPathReads = {"active", "exists", "position", "rotation", "text"};

Json vec3(engine::Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Demands that the listed keys are all present as strings and that no other key is, and reports
// the first breach. With only "object" and "component" given, the field read answers that it needs
// "field" (a string).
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

ScenarioReads::ScenarioReads(engine::Runtime& runtime, const PathResolver& paths, AnalyticsSource analytics)
    : rt_(runtime), paths_(paths), analytics_(std::move(analytics)), media_(runtime, paths) {}

// The size test comes first because begin() has no entry to give on an empty object.
std::optional<std::string> ScenarioReads::check(const Json& read) {
    if (!read.is_object() || read.size() != 1) return "a read is an object with one key, such as {\"scene\": true}";
    const std::string kind = read.begin().key();
    const Json& arg = read.begin().value();
    if (ScenarioMediaReads::handles(kind)) return ScenarioMediaReads::check(kind, arg);
    if (ScenarioServices::handlesRead(kind)) return ScenarioServices::checkRead(kind, arg);
    if (ScenarioServiceVerbs::handlesRead(kind)) return ScenarioServiceVerbs::checkRead(kind, arg);
    if (kFlagReads.count(kind)) {
        // {"scene": false} is refused here rather than taken as a read that is switched off.
        if (!arg.is_boolean() || !arg.get<bool>()) return "the " + kind + " read is written {\"" + kind + "\": true}";
        return std::nullopt;
    }
    if (kPathReads.count(kind) || kind == "prefs" || kind == "gen") {
        if (!arg.is_string()) return "the " + kind + " read needs a string";
        return std::nullopt;
    }
    if (kind == "field") return needStrings(arg, "the field read", {"object", "component", "field"});
    if (kind == "count") {
        // With exactly one key, begin() is sure to be the "tag" or "type" entry just found.
        if (arg.is_object() && arg.size() == 1 && (arg.contains("tag") || arg.contains("type")) &&
            arg.begin().value().is_string())
            return std::nullopt;
        return "the count read is {\"count\": {\"tag\": TAG}} or {\"count\": {\"type\": TYPE}}";
    }
    return "unknown read \"" + kind + "\"";
}

Json ScenarioReads::evaluate(const Json& read, bool peek) {
    // A malformed read gives null instead of throwing, and the get calls below can count on the
    // argument types. Null also stands for a value that was not found, so a caller who needs the
    // reason has to call check().
    if (check(read)) return nullptr;
    const std::string kind = read.begin().key();
    const Json& arg = read.begin().value();
    if (kind == "scene") return rt_.activeSceneName();
    if (kind == "timescale") return rt_.time().timeScale;
    if (kind == "log") return logLines(peek);
    if (kind == "analytics") return analyticsEvents(peek);
    if (kind == "touches") return touches();
    if (ScenarioMediaReads::handles(kind)) return media_.evaluate(kind, arg, peek);
    if (ScenarioServices::handlesRead(kind)) return ScenarioServices::read(rt_, kind, arg);
    if (ScenarioServiceVerbs::handlesRead(kind)) return ScenarioServiceVerbs::evaluateRead(rt_, kind);
    if (kind == "prefs") return storeValue(rt_.store(), arg.get<std::string>());
    if (kind == "gen") {
        auto v = Quorvath::Gen::readField(arg.get<std::string>());
        return v ? *v : Json(nullptr);
    }
    if (kind == "field")
        return fieldValue(paths_, arg["object"].get<std::string>(), arg["component"].get<std::string>(),
                          arg["field"].get<std::string>());
    if (kind == "count") {
        const std::string name = arg.begin().value().get<std::string>();
        if (arg.contains("tag")) return rt_.findAllWithTag(name).size();
        // Objects that are inactive in the hierarchy are not counted by type.
        return paths_.componentsOfType(name, false).size();
    }
    engine::SceneObject* o = paths_.resolve(arg.get<std::string>());
    // Has to come before the null test below, so that a missing object reads as false and not as
    // null.
    if (kind == "exists") return o != nullptr;
    if (!o) return nullptr;
    if (kind == "active") return o->activeInHierarchy();
    if (kind == "position") return vec3(o->transform().position());
    if (kind == "rotation") return vec3(o->transform().eulerAngles());
    if (kind == "text") {
        // On an object that carries both components, Text wins over TextMesh.
        if (auto* t = o->getComponent<engine::Text>()) return t->text;
        if (auto* t = o->getComponent<engine::TextMesh>()) return t->text;
    }
    return nullptr;
}

bool ScenarioReads::same(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        // The tolerance is 1e-5 but grows with numbers larger than 1: 100 and 100.0005 match,
        // since 0.0005 is within 0.001, while 1 and 1.0005 do not. Integers and floats meet here
        // as doubles, so 3 equals 3.0.
        return std::fabs(x - y) <= 1e-5 * std::max({1.0, std::fabs(x), std::fabs(y)});
    }
    // Numbers are already dealt with, so this parts kinds such as the string "1" and the number 1.
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // With equal sizes, finding every key of a in b proves that b has no extra ones.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !same(it.value(), b[it.key()])) return false;
        return true;
    }
    return a == b;
}

Json ScenarioReads::storeValue(const engine::KeyValueStore& store, const std::string& key) {
    // A missing key would return each fallback in turn and match none of the probes; asking first
    // settles it at once.
    if (!store.has(key)) return nullptr;
    // The store has no type query; a read of another type gives the fallback, so a value
    // that ignores two different fallbacks is of that type.
    if (int a = store.getInt(key, INT_MIN), b = store.getInt(key, INT_MAX); a == b) return a;
    // For a stored string "x" the two integers differ, then -1.5 and 2.5 differ, and only the
    // string probe below gives "x" twice.
    const float fa = store.getFloat(key, -1.5f), fb = store.getFloat(key, 2.5f);
    if (fa == fb) return fa;
    // NaN never equals itself, so a stored NaN fails the test above; JSON cannot hold it, and it
    // reads as null.
    if (std::isnan(fa) && std::isnan(fb)) return nullptr;
    if (auto sa = store.getString(key, "\x01"), sb = store.getString(key, "\x02"); sa == sb) return sa;
    return nullptr;
}

Json ScenarioReads::fieldValue(const PathResolver& paths, const std::string& object, const std::string& component,
                               const std::string& field) {
    engine::SceneObject* o = paths.resolve(object);
    engine::Component* c = o ? PathResolver::component(*o, component) : nullptr;
    if (!c) return nullptr;
    const engine::TypeInfo& type = c->type();
    if (const engine::FieldInfo* f = type.field(field)) return f->save(type.self ? type.self(c) : c);
    // Reached only when the type has no reflected field of this name, so a reflected "enabled"
    // takes precedence.
    if (field == "enabled") return c->enabled();
    return nullptr;
}

Json ScenarioReads::logLines(bool peek) {
    Json out = Json::array();
    for (auto& line : log_.lines()) out.push_back({{"level", engine::logLevelName(line.level)}, {"text", line.text}});
    // Clearing comes after the copy, so the next read starts with lines logged from here on.
    if (!peek) log_.clear();  // what was read is not kept
    return out;
}

Json ScenarioReads::analyticsEvents(bool peek) {
    Json out = Json::array();
    if (!analytics_) return out;
    const std::vector<Json> events = analytics_();
    // With a cursor of 5 and a record that now holds 2 events, both are reported. Without the
    // reset the loop would skip new events until the record had grown past 5 again.
    if (analyticsCursor_ > events.size()) analyticsCursor_ = 0;  // the record was cleared
    for (size_t i = analyticsCursor_; i < events.size(); ++i) out.push_back(events[i]);
    // A peek leaves the cursor where it is, so the same events can be seen again by the next read.
    if (!peek) analyticsCursor_ = events.size();
    return out;
}

Json ScenarioReads::touches() const {
    const auto* in = rt_.service<engine::Input>();
    // Null tells a missing input service apart from one with no touches, which gives a count of 0
    // and an empty list.
    if (!in) return nullptr;
    Json list = Json::array();
    for (int i = 0; i < in->touchCount(); ++i) {
        const engine::Touch t = in->touch(i);
        list.push_back({{"id", t.fingerId}, {"x", t.position.x}, {"y", t.position.y}, {"phase", touchPhaseName(t.phase)}});
    }
    return {{"mobile", in->mobilePlatform()}, {"count", in->touchCount()}, {"touches", list}};
}

}  // namespace quorvath_app
