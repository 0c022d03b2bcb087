/*
 * Keeps answers in posting order and sorts only those that are due.
 */
#include "platform/MainThreadQueue.hpp"

#include <algorithm>
#include <iterator>

namespace platform {

void MainThreadQueue::post(double delay, std::function<void()> answer) {
    queue_.push_back({now_ + delay, std::move(answer)});
}

void MainThreadQueue::deliver(double realTime) {
    now_ = realTime;
    // Entries still waiting move to the front and keep their order.
    auto firstDue =
        std::stable_partition(queue_.begin(), queue_.end(), [this](const Entry& e) { return e.due > now_; });
    std::vector<Entry> due(std::make_move_iterator(firstDue), std::make_move_iterator(queue_.end()));
    // Removed before any answer runs, because an answer may post and so grow queue_.
    queue_.erase(firstDue, queue_.end());
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
    for (Entry& e : due) e.answer();
}

}  // namespace platform
