#pragma once
// Cycles the colour of its object's renderer, 3D text, UI image and sprite through a list,
// blending smoothly toward the current entry on game time.
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class MeshRenderer;
class TextMesh;
class Image;
class SpriteRenderer;
}  // namespace engine

namespace Quorvath {

class ZelkAnimateColors : public engine::Behaviour {
public:
    std::vector<engine::Color> colorList;  // the colours, in cycle order
    int colorIndex = 0;                    // the entry being approached
    float changeTime = 1;                  // game seconds on each entry; 0 or less keeps the current one
    float changeTimeCount = 0;             // countdown to the next entry
    float changeSpeed = 1;                 // blend rate toward the current entry, per second
    bool isPaused = false;                 // paused: no cycle or blend; SetColor every frame
    bool isLooping = true;                 // after the last entry, start again at the first
    bool randomColor = false;              // SetColor picks a random entry instead of the first

    static void reflect(engine::TypeBuilder<ZelkAnimateColors>& t);

    // Shows the first entry (a random one with randomColor) at once on every target.
    void SetColor();
    void Pause(bool pauseState);

    void start() override;
    void frame() override;

private:
    void nextColor();
    void applyColor(engine::Color target, float t);

    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Ref<engine::TextMesh> textMesh_;
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
};

}  // namespace Quorvath
