#pragma once
// The reads of the game's state that a scenario prints or waits on. Each is an object with one key:
//   {"scene": true} {"prefs": KEY} {"gen": FIELD}
//   {"field": {"object": PATH, "component": TYPE, "field": NAME}}
//   {"active": PATH} {"exists": PATH} {"position": PATH} {"rotation": PATH} {"text": PATH}
//   {"count": {"tag": TAG}} {"count": {"type": TYPE}} {"timescale": true}
//   {"analytics": true} (events since the last such read) {"log": true} (lines since the last such read)
//   {"touches": true}  the input as the game sees it this frame: {"mobile": bool, "count": N,
//                      "touches": [{"id": ID, "x": X, "y": Y, "phase": "Began"}, ...]}
// Reads of other groups: {"audio"}, {"animator"}, {"animation"}, {"material"} in ScenarioMediaReads;
// {"ads"}, {"purchases"} in ScenarioAdsAndPurchases; {"calendar"}, {"permission"} in
// ScenarioRewardServices.
// "field" reads any entry of the component's reflection table: editor fields and the
// read-only run state (e.g. ZelkGameController's "isGameOver", "isPaused", "nosCount",
// "highScore"; ZelkCar's "healthMax", "hurtDelayCount"). "gen" reads Gen's table.
// "count" counts active objects with the tag, or live components of the type on active
// objects. "active" is the object's active-in-hierarchy state. "text" is the text of a UI
// label (engine::Text), else of a 3D label (engine::TextMesh), style tags included.
// A read of something missing gives null, never an error.
#include <cstddef>
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"
#include "engine/base/Log.hpp"

namespace engine {
class KeyValueStore;
}

namespace quorvath_app {

class ScenarioStateReads : public ScenarioGroup {
public:
    explicit ScenarioStateReads(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkRead(const std::string& kind, const engine::Json& arg);
    engine::Json read(const std::string& kind, const engine::Json& arg, bool peek) override;

    // A store key's value with its own type (int, float or string); null when missing.
    static engine::Json storeValue(const engine::KeyValueStore& store, const std::string& key);
    // A reflected field of the named component, or its "enabled" flag when the table has no
    // field of that name; null when any part is missing.
    static engine::Json fieldValue(const PathResolver& paths, const std::string& object, const std::string& component,
                                   const std::string& field);

private:
    engine::Json logLines(bool peek);
    engine::Json analyticsEvents(bool peek);
    engine::Json touches() const;

    ScenarioContext& c_;
    engine::LogCapture log_;
    std::size_t analyticsCursor_ = 0;
};

}  // namespace quorvath_app
