/*
 * Tracks the current host: construction takes the place over, destruction clears it only if still
 * held.
 */
#include "engine/object/ObjectHost.hpp"

namespace engine {

ObjectHost* ObjectHost::current_ = nullptr;

ObjectHost* ObjectHost::current() { return current_; }

ObjectHost::ObjectHost() { current_ = this; }

ObjectHost::~ObjectHost() {
    if (current_ == this) current_ = nullptr;
}

}  // namespace engine
