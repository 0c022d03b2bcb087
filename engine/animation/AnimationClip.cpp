#include "engine/animation/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Resources::registerKind(AnimationClip::kKind,
                            [](Resources& r, const std::string& p) { return r.load<AnimationClip>(p) != nullptr; });
    return true;
}();

template <typename Key>
auto sampleCurve(const std::vector<Key>& keys, float t) -> std::optional<decltype(Key::value)> {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0 ? (t - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * u;
}

template <typename Key>
void readCurve(std::vector<Key>& keys, const Json& j, LoadContext& ctx) {
    FieldCodec<std::vector<Key>>::load(keys, j, ctx);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || keys[i].time < 0) {
            ctx.error("key times must be 0 or more");
            return;
        }
        if (i > 0 && keys[i].time < keys[i - 1].time) {
            ctx.error("keys must be in time order");
            return;
        }
    }
}

template <typename Key>
float lastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}
}  // namespace

ClipPose AnimationClip::sample(float t) const {
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, length);
    ClipPose pose;
    pose.position = sampleCurve(position, t);
    pose.rotation = sampleCurve(rotation, t);
    pose.scale = sampleCurve(scale, t);
    pose.alpha = sampleCurve(alpha, t);
    return pose;
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const Json& data, LoadContext& ctx) {
    auto clip = std::make_shared<AnimationClip>();
    bool lengthGiven = false;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ctx.setField(key);
        if (key == "kind") continue;
        if (key == "name") {
            if (v.is_string()) clip->name = v.get<std::string>();
            else ctx.error("expected a string");
        } else if (key == "length") {
            lengthGiven = true;
            if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0) clip->length = v.get<float>();
            else ctx.error("expected a length in seconds, 0 or more");
        } else if (key == "wrapMode") {
            const std::string mode = v.is_string() ? v.get<std::string>() : "";
            if (mode == "once") clip->wrapMode = WrapMode::Once;
            else if (mode == "loop") clip->wrapMode = WrapMode::Loop;
            else if (mode == "pingPong") clip->wrapMode = WrapMode::PingPong;
            else if (mode == "clampForever") clip->wrapMode = WrapMode::ClampForever;
            else ctx.error("expected \"once\", \"loop\", \"pingPong\" or \"clampForever\"");
        } else if (key == "position") {
            readCurve(clip->position, v, ctx);
        } else if (key == "rotation") {
            readCurve(clip->rotation, v, ctx);
        } else if (key == "scale") {
            readCurve(clip->scale, v, ctx);
        } else if (key == "alpha") {
            readCurve(clip->alpha, v, ctx);
        } else {
            ctx.error("unknown field");
        }
    }
    ctx.setField("");
    if (!lengthGiven)
        clip->length = std::max({lastTime(clip->position), lastTime(clip->rotation), lastTime(clip->scale),
                                 lastTime(clip->alpha)});
    return clip;
}

}  // namespace engine
