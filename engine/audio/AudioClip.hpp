#pragma once
// A sound by resource path ("Sounds/Cash Register"). Headless runs have no samples:
// a clip is its name and its length in seconds.
//   {"kind": "audio", "length": 1.25}   (optional "name"; it defaults to the file's name)
#include <memory>

#include "engine/base/Json.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resource.hpp"

namespace engine {

class AudioClip : public Resource {
public:
    static constexpr const char* kKind = "audio";

    float length = 0;  // seconds at pitch 1

    static void reflect(TypeBuilder<AudioClip>& t);
    // A clip made in code (tests, generated sounds).
    static std::shared_ptr<AudioClip> make(std::string name, float length);
};

}  // namespace engine
