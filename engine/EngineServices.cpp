/*
 * Creates one instance of each standard service and hands its ownership to the runtime through a
 * unique_ptr, in a fixed order. Nothing is kept here, so the runtime is the only link between the
 * services and their users. PointerPicker and Device are also given the runtime itself when they
 * are built.
 */
#include "engine/EngineServices.hpp"

#include "engine/audio/AudioEvents.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Device.hpp"
#include "engine/device/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PointerPicker.hpp"
#include "engine/render/QualitySettings.hpp"
#include "engine/render/TextureRegistry.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

// Order matters where services share a frame step: input is latched before anything reads it.
void installEngineServices(Runtime& runtime) {
    runtime.addService(std::make_unique<Input>());
    runtime.addService(std::make_unique<Screen>());
    runtime.addService(std::make_unique<PhysicsWorld>());
    runtime.addService(std::make_unique<PointerPicker>(runtime));  // after Input: reads its latched pointer
    runtime.addService(std::make_unique<TextureRegistry>());
    runtime.addService(std::make_unique<QualitySettings>());
    runtime.addService(std::make_unique<Device>(runtime));
    runtime.addService(std::make_unique<AudioListener>());
    runtime.addService(std::make_unique<AudioEvents>());
    // The folder is worked out at this call, so the runtime must already know its assets
    // directory.
    runtime.addService(std::make_unique<Localization>(runtime.assetsDir() / "localization"));
    runtime.addService(std::make_unique<TweenManager>());
}

}  // namespace engine
