#pragma once
// A UI slider: a value kept inside [minValue, maxValue] (whole numbers only when asked),
// with listeners told of every change.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class Slider : public Behaviour {
public:
    using Listener = std::function<void(float)>;

    bool interactable = true;

    static void reflect(TypeBuilder<Slider>& t);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or the rounding keeps the value inside it (listeners hear of it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    float value() const { return constrain(value_); }
    // Clamped to the range and, with whole numbers, rounded half to even. A NaN is
    // refused with an error line. Listeners run when the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    int onValueChanged(Listener listener);
    bool removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }

private:
    float constrain(float v) const;
    bool assign(float v);  // false when refused
    void notify();
    void settle(float before);  // after a range change: re-constrain, tell listeners if it moved

    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
