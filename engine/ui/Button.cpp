#include "engine/ui/Button.hpp"

#include "engine/base/Log.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::bindings);
}

int Button::onClick(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool Button::removeListener(int id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (clicking_) {
        // A binding that clicks its own button would never end.
        log().warning("Button \"{}\" was clicked again from its own click; ignored", object().path());
        return false;
    }
    clicking_ = true;
    const std::string owner = fmt::format("Button \"{}\"", object().path());
    // Copies: a call may add or remove bindings and listeners; that counts from the next click.
    const auto calls = bindings;
    for (const auto& b : calls) b.invoke(owner);
    const auto listeners = listeners_;
    for (const auto& e : listeners)
        if (e.fn) Lifecycle::guarded(*this, "click listener", e.fn);
    clicking_ = false;
    return true;
}

}  // namespace engine
