/*
 * Clears the log's sinks once per process, however often it is called.
 */
#include "FuzzTarget.hpp"

#include "engine/base/Log.hpp"

namespace fuzz {

void silenceLog() {
    static const bool silenced = [] {
        engine::log().clearSinks();
        return true;
    }();
    (void)silenced;
}

}  // namespace fuzz
