#pragma once
// The global listener: one volume for every source that does not ignore it, and a pause
// flag that holds every source that does not ignore it.
#include "engine/core/RuntimeService.hpp"

namespace engine {

class AudioListener : public RuntimeService {
public:
    float volume() const { return volume_; }
    // Clamped to [0, 1]; NaN logs an error and keeps the volume.
    void setVolume(float v);
    bool paused() const { return paused_; }
    void setPaused(bool on) { paused_ = on; }

private:
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
