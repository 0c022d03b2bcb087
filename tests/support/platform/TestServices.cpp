// Platform, game and app tests: a TestWorld with the engine's services and the platform
// stand-ins, as the game runs with.
#include "engine/EngineServices.hpp"
#include "platform/PlatformServices.hpp"
#include "support/TestWorld.hpp"

namespace testing_support {

void installTestServices(engine::Runtime& runtime) {
    engine::installEngineServices(runtime);
    platform::installPlatformServices(runtime);
}

}  // namespace testing_support
