#pragma once
// A sound by resource path ("Sounds/Cash Register"). Headless runs have no samples:
// a clip is its name and its length in seconds; a window plays the sound file it names.
//   {"kind": "audio", "length": 1.25, "file": "Sounds/Audio/Cash Register.wav"}
//   (optional "name", defaulting to the resource's name; optional "file", relative to the
//   assets folder: a clip without one stays silent)
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resource.hpp"

namespace engine {

class AudioClip : public Resource {
public:
    static constexpr const char* kKind = "audio";

    float length = 0;  // seconds at pitch 1
    std::string file;  // sound file under the assets folder; empty for a silent clip

    static void reflect(TypeBuilder<AudioClip>& t);
    // A clip made in code (tests, generated sounds).
    static std::shared_ptr<AudioClip> make(std::string name, float length);
};

}  // namespace engine
