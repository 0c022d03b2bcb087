#pragma once
// Sounds by object: one-shots, muting, and clips swapped into an audio source.
#include <memory>
#include <string>

#include "engine/base/Ref.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Runtime;
class SceneObject;
}  // namespace engine

namespace Quorvath::audio_parts {

// The audio source on `o` plays `clip` once at pitch 1; false when `o` has no audio source.
bool playOneShot(engine::SceneObject& o, const std::shared_ptr<engine::AudioClip>& clip);
// Mutes or unmutes the audio source on `o`, if it carries one.
void setMuted(engine::SceneObject& o, bool muted);
// Loads the clip at `path`, makes it the clip of the audio source on `o` with looping off and
// plays it. False when the clip or the source is missing.
bool playClipOnce(engine::Runtime& rt, engine::SceneObject& o, const std::string& path);
// Makes `clip` the source's clip and plays it; the source keeps its own loop setting (a siren
// that loops barks in a loop).
void swapClipAndPlay(engine::AudioSource& source, std::shared_ptr<engine::AudioClip> clip);

// The coin-counter effect of the end-of-run screens: a copy of the template at `path`, its
// sound muted when nothing is counted. Missing when the template is (an error line says so).
engine::Ref<engine::SceneObject> spawnCounter(engine::Runtime& rt, const std::string& path, bool muted);
// The counter's closing clip at `clipPath`; an error line when it cannot play.
void ringCounter(engine::Runtime& rt, const engine::Ref<engine::SceneObject>& counter, const std::string& clipPath);

}  // namespace Quorvath::audio_parts
