#pragma once
// Owns the in-race distance label ("{0} m").
#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Text;
}

namespace Quorvath {

class LevelDistanceUIManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> distanceText;                      // the distance label
    static inline engine::Ref<LevelDistanceUIManager> instance;  // set when created

    static constexpr const char* kDistanceFormat = "{0} m";

    static void reflect(engine::TypeBuilder<LevelDistanceUIManager>& t);

    void created() override;

    // Shows the distance as "{0} m".
    void UpdateDistance(int distance);
    // Hides the label's object.
    void HideMyText();
};

}  // namespace Quorvath
