/*
 * Declares a clip's loadable fields with their checks, and builds clips directly in code.
 */
#include "engine/audio/AudioClip.hpp"

#include <cmath>

#include "engine/base/AssetPath.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_RESOURCE(AudioClip);

void AudioClip::reflect(TypeBuilder<AudioClip>& t) {
    t.inherit<Resource>()
        .field("length", &AudioClip::length,
               [](float s) { return std::isfinite(s) && s >= 0 ? nullptr : "expected a length in seconds, 0 or more"; })
        .required();
    // A sound file inside the assets folder: relative, never climbing out of it.
    t.field("file", &AudioClip::file, assetPathProblem);
}

std::shared_ptr<AudioClip> AudioClip::make(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Negative, NaN and infinite lengths become 0 instead of failing.
    clip->length = std::isfinite(length) && length > 0 ? length : 0;
    return clip;
}

}  // namespace engine
