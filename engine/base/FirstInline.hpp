#pragma once
// A list of pointers whose first entry sits inline, for lists that mostly hold one entry
// (a watched transform's body, its collider): visiting such a list reads no storage of its
// own. Order is kept.
#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class FirstInline {
public:
    bool empty() const { return first_ == nullptr; }

    void push_back(T* p) {
        if (!first_) first_ = p;
        else rest_.push_back(p);
    }

    // Removes `p` where it is, the entries after it keeping their order.
    void erase(const T* p) {
        if (!p) return;
        if (first_ == p) {
            if (rest_.empty()) {
                first_ = nullptr;
            } else {
                first_ = rest_.front();
                rest_.erase(rest_.begin());
            }
            return;
        }
        std::erase(rest_, p);
    }

    void clear() {
        first_ = nullptr;
        rest_.clear();
    }

    template <typename F>
    void forEach(F&& f) const {
        if (!first_) return;
        f(first_);
        for (T* p : rest_) f(p);
    }

private:
    T* first_ = nullptr;
    std::vector<T*> rest_;
};

}  // namespace engine
