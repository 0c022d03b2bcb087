#include "engine/audio/AudioClip.hpp"

#include <cmath>

#include "engine/reflect/Resources.hpp"

namespace engine {

namespace {
// Lets the assets check load every audio file.
[[maybe_unused]] const bool kRegistered = [] {
    Resources::registerKind(AudioClip::kKind,
                            [](Resources& r, const std::string& p) { return r.load<AudioClip>(p) != nullptr; });
    return true;
}();
}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromJson(const Json& data, LoadContext& ctx) {
    auto clip = std::make_shared<AudioClip>();
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        ctx.setField(key);
        if (key == "kind") continue;
        if (key == "name") {
            if (it->is_string()) clip->name = it->get<std::string>();
            else ctx.error("expected a string");
        } else if (key == "length") {
            if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
                clip->length = it->get<float>();
            else ctx.error("expected a length in seconds, 0 or more");
        } else {
            ctx.error("unknown field");
        }
    }
    ctx.setField("");
    if (!data.contains("length")) ctx.error("an audio clip needs a \"length\"");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::make(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = std::isfinite(length) && length > 0 ? length : 0;
    return clip;
}

}  // namespace engine
