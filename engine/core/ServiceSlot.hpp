#pragma once
// A small number per service type, given on first use, so finding a service is one index
// into a list instead of hashing its type's name.
#include <cstddef>

namespace engine {

class ServiceSlot {
public:
    template <typename T>
    static size_t of() {
        static const size_t slot = next();
        return slot;
    }

private:
    static size_t next();
};

}  // namespace engine
