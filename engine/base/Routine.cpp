/*
 * Resumes a routine, its old wait cleared first because the body records the next.
 */
#include "engine/base/Routine.hpp"

namespace engine {

void Routine::resume() {
    if (done()) return;
    h_.promise().wait = {};
    h_.resume();
    if (auto e = std::exchange(h_.promise().error, nullptr)) std::rethrow_exception(e);
}

}  // namespace engine
