#pragma once
// A UI button. A click runs the calls bound in scene data (in order), then the listeners
// code added at run time (in the order added). A button that is not interactable, or
// not active and enabled, ignores clicks.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/ui/ButtonBinding.hpp"

namespace engine {

class Button : public Behaviour {
public:
    using Listener = std::function<void()>;

    bool interactable = true;
    std::vector<ButtonBinding> bindings;  // "onClick" in data

    static void reflect(TypeBuilder<Button>& t);

    // Adds a run-time listener; the id removes it again.
    int onClick(Listener listener);
    bool removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // True when the click was taken (the button was interactable, active and enabled).
    // A bound call or listener that fails is logged and the others still run.
    bool click();

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    bool clicking_ = false;
};

}  // namespace engine
