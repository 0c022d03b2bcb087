#pragma once
// A collider's or rigid body's setting (trigger flag, box size, mass...). Code reads and
// assigns it like a plain field; an assignment that changes the value tells the owner, which
// queues itself for the physics world's next sync. So a step visits only what was edited
// instead of looking over every collider's and body's settings.
#include <utility>

namespace engine {

template <typename T, typename Owner>
class PhysicsSetting {
public:
    // The value data and copies read and write through (see FieldCodec).
    using Wrapped = T;

    PhysicsSetting(Owner* owner, T value) : owner_(owner), value_(std::move(value)) {}
    PhysicsSetting(const PhysicsSetting&) = delete;
    PhysicsSetting& operator=(const PhysicsSetting& other) { return this == &other ? *this : *this = other.value_; }

    PhysicsSetting& operator=(const T& value) {
        if (value == value_) return *this;
        value_ = value;
        owner_->settingEdited();
        return *this;
    }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    Owner* owner_;  // the component that holds this setting
    T value_;
};

}  // namespace engine
