#pragma once
// A keyframe clip by resource path: curves for local position, rotation (Euler degrees),
// local scale and colour alpha, each a list of {time, value} keys, linear between keys.
//   {"kind": "animclip", "length": 0.5, "wrapMode": "once",
//    "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}],
//    "alpha": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}
// "length" defaults to the last key's time; "wrapMode" is once, loop, pingPong or clampForever.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/JsonFwd.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resource.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

// What happens when a player runs past the clip's end.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct ClipFloatKey {
    float time = 0;
    float value = 0;
    static void reflect(TypeBuilder<ClipFloatKey>& t);
};

struct ClipVec3Key {
    float time = 0;
    Vec3 value{0, 0, 0};
    static void reflect(TypeBuilder<ClipVec3Key>& t);
};

// The clip's values at one time; a curve the clip lacks is left empty.
struct ClipPose {
    std::optional<Vec3> position;  // local
    std::optional<Vec3> rotation;  // local Euler degrees
    std::optional<Vec3> scale;     // local
    std::optional<float> alpha;
};

class AnimationClip : public Resource {
public:
    static constexpr const char* kKind = "animclip";

    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipVec3Key> position;
    std::vector<ClipVec3Key> rotation;
    std::vector<ClipVec3Key> scale;
    std::vector<ClipFloatKey> alpha;

    // The pose at t, clamped to [0, length]; at t = length each curve gives its last key
    // (when that key lies at or before the end).
    ClipPose sample(float t) const;

    static void reflect(TypeBuilder<AnimationClip>& t);
};

}  // namespace engine
