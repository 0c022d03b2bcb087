#pragma once
// Thrown when a required part of a scene or template is missing. The hook dispatcher
// catches it, logs it with the object's path, and ends that hook for this frame.
#include <stdexcept>
#include <string>

namespace engine {

class MissingPart : public std::runtime_error {
public:
    explicit MissingPart(const std::string& what) : std::runtime_error(what) {}
};

// Returns the pointer when present; throws MissingPart naming `what` otherwise.
template <typename P>
auto& require(const P& p, const char* what) {
    if (!p) throw MissingPart(what);
    return *p;
}

}  // namespace engine
