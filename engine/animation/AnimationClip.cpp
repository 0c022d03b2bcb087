/*
 * Turns keyframe curves into a pose at a given time, and checks the curves as clip data is loaded.
 * Each curve is evaluated on its own, and an empty one yields no value, so a player can tell "not
 * animated" from zero. The evaluation relies on the key order that the load checks enforce.
 */
#include "engine/animation/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Json.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/NamedEnumCodec.hpp"

namespace engine {

ENGINE_REGISTER_RESOURCE(AnimationClip);

// Data spells wrap modes by name, in value order.
inline constexpr std::array<const char*, 4> kWrapModeNames{"once", "loop", "pingPong", "clampForever"};
template <>
struct FieldCodec<WrapMode> : NamedEnumCodec<WrapMode, kWrapModeNames> {};

namespace {
// Outside the keys the nearest end value holds; between two keys the value is linear. With keys 0
// at time 0 and 1 at time 0.5, t = 0.2 gives u = 0.4 and the value 0.4.
template <typename Key>
auto sampleCurve(const std::vector<Key>& keys, float t) -> std::optional<decltype(Key::value)> {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two returns above ensure that it exists and has a key
    // before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0 ? (t - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * u;
}

// Curves: key times 0 or more, in order.
template <typename Key>
const char* curveProblem(const std::vector<Key>& keys) {
    // Returns the problem's text, or nullptr for a good curve. Equal times pass, which allows a
    // sudden step between two values.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || keys[i].time < 0) return "key times must be 0 or more";
        if (i > 0 && keys[i].time < keys[i - 1].time) return "keys must be in time order";
    }
    return nullptr;
}

template <typename Key>
float lastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}
}  // namespace

ClipPose AnimationClip::sample(float t) const {
    // NaN would pass through clamp unchanged, so it is turned into 0 first.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, length);
    ClipPose pose;
    pose.position = sampleCurve(position, t);
    pose.rotation = sampleCurve(rotation, t);
    pose.scale = sampleCurve(scale, t);
    pose.alpha = sampleCurve(alpha, t);
    return pose;
}

void ClipFloatKey::reflect(TypeBuilder<ClipFloatKey>& t) {
    t.field("time", &ClipFloatKey::time).field("value", &ClipFloatKey::value);
}

void ClipVec3Key::reflect(TypeBuilder<ClipVec3Key>& t) {
    t.field("time", &ClipVec3Key::time).field("value", &ClipVec3Key::value);
}

void AnimationClip::reflect(TypeBuilder<AnimationClip>& t) {
    t.inherit<Resource>()
        .field("length", &AnimationClip::length,
               [](float s) { return std::isfinite(s) && s >= 0 ? nullptr : "expected a length in seconds, 0 or more"; })
        .field("wrapMode", &AnimationClip::wrapMode)
        .field("position", &AnimationClip::position, curveProblem<ClipVec3Key>)
        .field("rotation", &AnimationClip::rotation, curveProblem<ClipVec3Key>)
        .field("scale", &AnimationClip::scale, curveProblem<ClipVec3Key>)
        .field("alpha", &AnimationClip::alpha, curveProblem<ClipFloatKey>)
        // Without a "length" the clip lasts until its last key.
        .finish([](AnimationClip& clip, const Json& data, LoadContext&) {
            // Tests for the entry, not its value, so a written length of 0 is kept. Otherwise the
            // longest curve decides: last keys at 0.5 and 0.8 give 0.8, and no keys give 0.
            if (data.contains("length")) return;
            clip.length = std::max(
                {lastTime(clip.position), lastTime(clip.rotation), lastTime(clip.scale), lastTime(clip.alpha)});
        });
}

}  // namespace engine
