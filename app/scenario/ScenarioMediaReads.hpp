#pragma once
// The reads of what a player hears and sees drawn:
//   {"audio": true}   audio events since the last such read, oldest first, each
//                     {"kind": "play"|"oneshot"|"stop"|"pause"|"unpause", "clip": NAME|null,
//                      "source": PATH, "pitch": P, "oneShot": bool, "volume": V, "frame": N}
//                     (the record keeps the latest 16384 events at least, so a read after
//                     more than that many sounds starts at the oldest kept)
//   {"animator": PATH}  the Animator's {"state": NAME|null, "normalizedTime": T, "speed": S}
//   {"animator": {"object": PATH, "bool"|"trigger"|"float"|"integer": NAME}}  one parameter
//                     (a trigger reads true while it is set and not yet used)
//   {"animation": PATH}  the clip player's {"playing": bool, "clip": NAME|null} (the playing clip)
//   {"material": PATH}   the main colour [r, g, b, a] of the renderer's first drawn material
//   {"material": {"object": PATH, "property": "_EmissionColor", "slot": 0}}  a named colour
//                     property of a drawn material (its own copy where it has one, else the
//                     shared one); "property" defaults to the main colour, "slot" to 0
// Like every read, a missing object, component, material or property gives null.
#include <cstddef>
#include <optional>
#include <string>

#include "app/scenario/ScenarioGroup.hpp"
#include "engine/base/JsonFwd.hpp"

namespace engine {
class SceneObject;
}

namespace quorvath_app {

class ScenarioMediaReads : public ScenarioGroup {
public:
    explicit ScenarioMediaReads(ScenarioContext& context) : c_(context) {}

    static const ScenarioNames& names();
    static std::optional<std::string> checkRead(const std::string& kind, const engine::Json& arg);
    // The audio read moves on past what it returns unless `peek`.
    engine::Json read(const std::string& kind, const engine::Json& arg, bool peek) override;

private:
    engine::Json audioEvents(bool peek);
    engine::Json animator(const engine::Json& arg) const;
    engine::Json animation(const std::string& path) const;
    engine::Json material(const engine::Json& arg) const;
    // The object named by a read's argument: the path itself or its "object".
    engine::SceneObject* object(const engine::Json& arg) const;

    ScenarioContext& c_;
    std::size_t audioCursor_ = 0;
};

}  // namespace quorvath_app
