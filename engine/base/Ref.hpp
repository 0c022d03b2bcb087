#pragma once
// Weak handles to scene objects and components: they read as missing once the target is gone.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/base/LiveSlots.hpp"

namespace engine {

// Base of everything a Ref can point at. Its liveness slot is released with the object.
class Tracked {
public:
    Tracked() : slot_(LiveSlots::table().acquire()) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { LiveSlots::table().release(slot_); }

    std::uint32_t liveSlot() const { return slot_; }

private:
    std::uint32_t slot_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            slot_ = static_cast<const Tracked*>(target)->liveSlot();
            generation_ = LiveSlots::table().generation(slot_);
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && LiveSlots::table().generation(slot_) == generation_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool missing() const { return get() == nullptr; }
    void reset() { *this = Ref(); }

    // A Ref that was never set and one whose target died compare equal to nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
