// The engine's own tests: a TestWorld with the engine's services and nothing above them.
#include "engine/EngineServices.hpp"
#include "support/TestWorld.hpp"

namespace testing_support {

void installTestServices(engine::Runtime& runtime) { engine::installEngineServices(runtime); }

}  // namespace testing_support
