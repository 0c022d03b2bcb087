/*
 * Answers scenario reads about sound, animation and drawn colour with JSON taken from the running
 * engine. checkRead judges only the shape of an argument; read then picks a method by kind and
 * relies on that shape, so a change to one side needs a matching change to the other. Reads that
 * name an object resolve its path, look for one component on it and give null when either is
 * absent. Audio comes from a recording service instead, and a cursor kept between calls marks how
 * far it has been read.
 */
#include "app/scenario/ScenarioMediaReads.hpp"

#include <fmt/format.h>

#include <set>

#include "app/PathResolver.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioEvents.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace quorvath_app {

namespace {

using engine::Json;

const std::set<std::string> kKinds = {"audio", "animator", "animation", "material"};
const std::set<std::string> kAnimatorParameters = {"bool", "trigger", "float", "integer"};

Json nameOrNull(const std::string& name) { return name.empty() ? Json(nullptr) : Json(name); }

// `arg` is {"object": PATH, ...} with exactly one of `oneOf` (when given) and any of `optional`.
std::optional<std::string> objectArg(const std::string& kind, const Json& arg, const std::set<std::string>& oneOf,
                                     const std::set<std::string>& optional) {
    const std::string what = "the " + kind + " read";
    // The contains test must precede the lookup: indexing a const Json with a missing key is
    // undefined behaviour.
    if (!arg.is_object() || !arg.contains("object") || !arg["object"].is_string())
        return what + " needs a path or {\"object\": PATH, ...}";
    // Only keys from oneOf raise the count, so {"object": P} gives 0 and {"object": P, "bool":
    // "a", "float": "b"} gives 2, and both are refused. With an empty oneOf the count is not
    // tested. Values under optional keys are left for the caller to check.
    int found = 0;
    for (auto it = arg.begin(); it != arg.end(); ++it) {
        if (it.key() == "object" || optional.count(it.key())) continue;
        if (!oneOf.count(it.key())) return fmt::format("{} has an unknown key \"{}\"", what, it.key());
        if (!it.value().is_string()) return fmt::format("{}: \"{}\" needs a name (a string)", what, it.key());
        ++found;
    }
    if (!oneOf.empty() && found != 1) return what + " names one parameter: bool, trigger, float or integer";
    return std::nullopt;
}

}  // namespace

const ScenarioNames& ScenarioMediaReads::names() {
    static const ScenarioNames n{{}, nullptr, {kKinds.begin(), kKinds.end()}, &checkRead};
    return n;
}

// Audio comes first because it takes true and no path. A plain string then passes for the three
// other kinds, so what follows sees only non-string arguments, and animation, which has no object
// form, drops through to the last error.
std::optional<std::string> ScenarioMediaReads::checkRead(const std::string& kind, const Json& arg) {
    if (kind == "audio") {
        if (!arg.is_boolean() || !arg.get<bool>()) return "the audio read is written {\"audio\": true}";
        return std::nullopt;
    }
    if (arg.is_string()) return std::nullopt;
    if (kind == "animator") return objectArg(kind, arg, kAnimatorParameters, {});
    if (kind == "material") {
        if (auto e = objectArg(kind, arg, {}, {"property", "slot"})) return e;
        if (arg.contains("property") && !arg["property"].is_string())
            return "the material read: \"property\" needs a name, such as \"_EmissionColor\"";
        if (arg.contains("slot") && (!arg["slot"].is_number_integer() || arg["slot"].get<long long>() < 0))
            return "the material read: \"slot\" needs a whole number, 0 or more";
        return std::nullopt;
    }
    return "the " + kind + " read needs a string";
}

Json ScenarioMediaReads::read(const std::string& kind, const Json& arg, bool peek) {
    if (kind == "audio") return audioEvents(peek);
    if (kind == "animator") return animator(arg);
    if (kind == "animation") return animation(arg.get<std::string>());
    if (kind == "material") return material(arg);
    return nullptr;
}

// Needs an argument that checkRead accepted, since "object" is indexed without a test. The result
// can be null, and callers check it.
engine::SceneObject* ScenarioMediaReads::object(const Json& arg) const {
    return c_.paths.resolve(arg.is_string() ? arg.get<std::string>() : arg["object"].get<std::string>());
}

Json ScenarioMediaReads::audioEvents(bool peek) {
    Json out = Json::array();
    auto* record = c_.runtime.service<engine::AudioEvents>();
    // Without the service the read is an empty array, not null, so it looks the same as silence.
    if (!record) return out;
    for (const engine::AudioEvent& e : record->since(audioCursor_)) {
        out.push_back({{"kind", engine::audioEventKindName(e.kind)},
                       {"clip", nameOrNull(std::string(e.clipName))},
                       {"source", std::string(e.objectPath)},
                       {"pitch", e.pitch},
                       {"oneShot", e.kind == engine::AudioEventKind::OneShot},
                       {"volume", e.volume},
                       {"frame", e.frame}});
    }
    // The cursor takes the record's own position instead of growing by out.size(), which would
    // fall behind once old events have dropped out of the record.
    if (!peek) audioCursor_ = record->recorded();
    return out;
}

Json ScenarioMediaReads::animator(const Json& arg) const {
    engine::SceneObject* o = object(arg);
    auto* a = o ? o->getComponent<engine::Animator>() : nullptr;
    if (!a) return nullptr;
    if (arg.is_string())
        return {{"state", nameOrNull(a->currentStateName())},
                {"normalizedTime", a->currentNormalizedTime()},
                {"speed", a->speed}};
    // checkRead let exactly one parameter key through, so when the first three are absent the key
    // must be "integer" and needs no test.
    if (arg.contains("bool")) return a->getBool(arg["bool"].get<std::string>());
    if (arg.contains("trigger")) return a->isTriggerSet(arg["trigger"].get<std::string>());
    if (arg.contains("float")) return a->getFloat(arg["float"].get<std::string>());
    return a->getInteger(arg["integer"].get<std::string>());
}

Json ScenarioMediaReads::animation(const std::string& path) const {
    engine::SceneObject* o = c_.paths.resolve(path);
    auto* a = o ? o->getComponent<engine::Animation>() : nullptr;
    if (!a) return nullptr;
    Json clip = nullptr;
    // The first playing clip wins because later ones are skipped once clip is set. With an idle
    // default clip and both "walk" and "run" playing in that list order, the answer is "walk".
    auto consider = [&](const std::shared_ptr<engine::AnimationClip>& c) {
        if (c && clip.is_null() && a->isPlaying(c->name)) clip = c->name;
    };
    consider(a->defaultClip);
    for (auto& c : a->clips) consider(c);
    return {{"playing", a->isPlaying()}, {"clip", clip}};
}

Json ScenarioMediaReads::material(const Json& arg) const {
    engine::SceneObject* o = object(arg);
    auto* r = o ? o->getComponent<engine::MeshRenderer>() : nullptr;
    if (!r) return nullptr;
    const auto drawn = r->renderedMaterials();
    // The is_object tests here and below are needed because value() throws on a string argument.
    const size_t slot = arg.is_object() ? arg.value("slot", size_t{0}) : 0;
    if (slot >= drawn.size() || !drawn[slot]) return nullptr;
    const engine::Material& m = *drawn[slot];
    const std::string property = arg.is_object() ? arg.value("property", std::string(engine::Material::kMainColor))
                                                 : engine::Material::kMainColor;
    engine::Color c;
    // A colour the material holds under this name comes first. Only the main colour has a
    // fallback, so an unset "_EmissionColor" gives null while the main colour still gives four
    // numbers.
    if (m.hasColor(property)) c = m.getColor(property);
    else if (property == engine::Material::kMainColor) c = m.color();  // white when the material sets none
    else return nullptr;
    return Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace quorvath_app
