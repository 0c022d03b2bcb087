#pragma once
// A vector kept between calls so work done every frame reuses its storage. take() lends it out
// empty; the lease hands it back cleared when it ends. A nested take() while it is lent gets a
// fresh vector, and the larger of the two is kept, so re-entrant callers stay correct.
#include <vector>

namespace engine {

template <typename T>
class ScratchVector {
public:
    class Lease {
    public:
        explicit Lease(ScratchVector& owner) : owner_(owner), items_(std::move(owner.spare_)) { items_.clear(); }
        ~Lease() {
            items_.clear();
            if (items_.capacity() >= owner_.spare_.capacity()) owner_.spare_ = std::move(items_);
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return items_; }
        std::vector<T>* operator->() { return &items_; }

    private:
        ScratchVector& owner_;
        std::vector<T> items_;
    };

    Lease take() { return Lease(*this); }

private:
    std::vector<T> spare_;
};

}  // namespace engine
