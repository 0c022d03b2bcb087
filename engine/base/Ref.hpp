#pragma once
// Weak handles to scene objects and components: they read as missing once the target is gone.
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The token dies with the object.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<void> liveness() const { return token_; }

private:
    std::shared_ptr<void> token_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            ptr_ = target;
            alive_ = static_cast<const Tracked*>(target)->liveness();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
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
    std::weak_ptr<void> alive_;
};

}  // namespace engine
