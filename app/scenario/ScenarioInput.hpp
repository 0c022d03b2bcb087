#pragma once
// Scenario verbs that act as the player does:
//   {"press": PATH}   clicks the UI button at PATH (its bindings and listeners; a button that
//                     is not interactable does nothing; an inactive one is an error, as no
//                     player could press it)
//   {"tap": PATH}     pointer down for one frame on the screen point where the main camera shows
//                     the middle of the collider at PATH, then up for the next (two frames);
//                     picking decides who hears it, so a nearer collider takes the tap
//   {"pointer": {"x": X, "y": Y, "held": true}}  the raw pointer, from the next frame on
//   {"axis": {"Horizontal": -1}}                 raw axis values, held until changed
//   {"button": "Submit"} / {"key": "Z"}          down for one frame (the step runs that frame)
//   {"mobile": true}                             the mobile-platform flag, at once
//   {"touches": [{"id": 0, "x": X, "y": Y, "phase": "Began"}, ...]}
//                     the touches from the next frame on (the count is the list's length;
//                     id defaults to the touch's place in the list; phase is Began, Moved,
//                     Stationary, Ended or Canceled, default Began;
//                     the engine turns Began into Stationary and drops Ended and Canceled
//                     after the frame that shows them); [] lifts every finger
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace engine {
class Input;
}

namespace quorvath_app {

class ScenarioInput : public ScenarioGroup {
public:
    explicit ScenarioInput(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkVerb(const std::string& verb, const engine::Json& step);
    std::optional<std::string> run(const std::string& verb, const engine::Json& step) override;

private:
    std::optional<std::string> press(const std::string& path);
    std::optional<std::string> tap(const std::string& path);
    std::optional<std::string> touches(const engine::Json& arg);
    engine::Input* input() const;

    ScenarioContext& c_;
};

}  // namespace quorvath_app
