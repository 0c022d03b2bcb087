/*
 * Keeps a slider's value within its range and tells listeners when it changes. Value changes go
 * through assign; changes to the limits or to rounding go through settle, which fits the stored
 * value to the new rules. Both compare with the value from before, so listeners run only on a real
 * difference.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/object/Lifecycle.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.field("interactable", &Slider::interactable);
    t.field("minValue", &Slider::min_);
    t.field("maxValue", &Slider::max_);
    t.field("wholeNumbers", &Slider::wholeNumbers_);
    t.field("value", &Slider::value_);
}

float Slider::constrain(float v) const {
    // A reversed range still bounds the value.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (std::isnan(v)) return lo;
    v = std::clamp(v, lo, hi);
    // Clamped again because rounding can leave the range: with a maximum of 2.6, 2.6 rounds to 3
    // and comes back to 2.6, so the limit wins over wholeness.
    if (wholeNumbers_) v = std::clamp(std::nearbyint(v), lo, hi);
    return v;
}

// Returns whether the value changed: at a maximum of 10, assigning 15 to a slider already at 10
// gives false.
bool Slider::assign(float v) {
    if (std::isnan(v)) {
        log().error("Slider \"{}\": value is not a number; keeping {}", object().path(), value());
        return false;
    }
    const float before = value();
    value_ = constrain(v);
    return value_ != before;
}

void Slider::notify() {
    const float v = value();
    // A copy, so a listener may add or remove listeners during the loop; one removed then is still
    // called this time.
    const auto listeners = listeners_;
    for (const auto& e : listeners)
        if (e.fn) Lifecycle::guarded(*this, "value changed listener", [&] { e.fn(v); });
}

// The caller must read the old value before it changes a limit. Lowering the maximum from 10 to 5
// turns 8 into 5 for good; raising it again does not bring 8 back.
void Slider::settle(float before) {
    value_ = constrain(value_);
    if (value_ != before) notify();
}

void Slider::setValue(float v) {
    if (assign(v)) notify();
}

void Slider::setValueWithoutNotify(float v) { assign(v); }

void Slider::setMinValue(float v) {
    if (std::isnan(v)) {
        log().error("Slider \"{}\": minimum is not a number", object().path());
        return;
    }
    const float before = value();
    min_ = v;
    settle(before);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v)) {
        log().error("Slider \"{}\": maximum is not a number", object().path());
        return;
    }
    const float before = value();
    max_ = v;
    settle(before);
}

void Slider::setWholeNumbers(bool on) {
    const float before = value();
    wholeNumbers_ = on;
    settle(before);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero when the range is empty.
    if (max_ == min_) return 0;
    // Also works for a reversed range: from 10 to 0, a value of 8 gives 0.2.
    return std::clamp((value() - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) {
        log().error("Slider \"{}\": normalized value is not a number", object().path());
        return;
    }
    // The result may still be rounded: 0.33 of 0 to 10 becomes 3 with whole numbers on.
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

int Slider::onValueChanged(Listener listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

bool Slider::removeListener(int id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
}

}  // namespace engine
