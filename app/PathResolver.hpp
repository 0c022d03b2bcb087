#pragma once
// Finds the object a scenario names:
//   "Canvas/Base/Coins Text"  a path from a scene root, in every loaded scene and among
//                             persistent objects, inactive objects included;
//   "tag:Player"              the first active object with that tag;
//   "type:ZelkCar"            the first object carrying a component registered under that
//                             type name (active objects before inactive ones).
// Names such as "Coin(Clone)" match as they stand.
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"

namespace quorvath_app {

class PathResolver {
public:
    explicit PathResolver(engine::Runtime& runtime) : rt_(runtime) {}

    engine::SceneObject* resolve(const std::string& path) const;

    // The first component registered as `typeName` on `o` (nullptr when none).
    static engine::Component* component(const engine::SceneObject& o, const std::string& typeName);
    // Every live component registered as `typeName`, in scene order.
    std::vector<engine::Component*> componentsOfType(const std::string& typeName, bool includeInactive) const;

private:
    engine::SceneObject* firstWithComponent(const std::string& typeName) const;

    engine::Runtime& rt_;
};

}  // namespace quorvath_app
