/*
 * Cycles the colour of the mesh, text, image or sprite on the same object through a list. start
 * looks up those targets once; frame runs the countdown, lets nextColor move the index when it
 * ends, and has applyColor blend each target part of the way to the chosen entry. SetColor skips
 * the blend and shows an entry at once.
 */
#include "game/race/ZelkAnimateColors.hpp"

#include <algorithm>

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/TextMesh.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkAnimateColors);

void ZelkAnimateColors::reflect(engine::TypeBuilder<ZelkAnimateColors>& t) {
    t.field("colorList", &ZelkAnimateColors::colorList);
    t.field("colorIndex", &ZelkAnimateColors::colorIndex);
    t.field("changeTime", &ZelkAnimateColors::changeTime);
    t.field("changeTimeCount", &ZelkAnimateColors::changeTimeCount);
    t.field("changeSpeed", &ZelkAnimateColors::changeSpeed);
    t.field("isPaused", &ZelkAnimateColors::isPaused);
    t.field("isLooping", &ZelkAnimateColors::isLooping);
    t.field("randomColor", &ZelkAnimateColors::randomColor);

    t.method("SetColor", &ZelkAnimateColors::SetColor);
    t.method("Pause", &ZelkAnimateColors::Pause);
}

namespace {

// A full step lands exactly on the target.
engine::Color blend(engine::Color from, engine::Color to, float t) {
    if (t >= 1) return to;
    // Each channel covers the share t of its gap: from 0.2 to 1 with t 0.25 gives 0.4.
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void ZelkAnimateColors::start() {
    engine::SceneObject& o = object();
    // Kinds the object lacks stay empty here and are skipped in applyColor; a component added
    // later is not picked up.
    renderer_ = o.getComponent<engine::MeshRenderer>();
    textMesh_ = o.getComponent<engine::TextMesh>();
    image_ = o.getComponent<engine::Image>();
    spriteRenderer_ = o.getComponent<engine::SpriteRenderer>();
    if (colorList.empty())
        engine::log().warning("Colour cycler on \"{}\" has no colours; it leaves the colour alone", o.path());
}

void ZelkAnimateColors::Pause(bool pauseState) { isPaused = pauseState; }

void ZelkAnimateColors::SetColor() {
    // An empty list has nothing to show.
    if (colorList.empty()) return;
    const int count = static_cast<int>(colorList.size());
    // The upper bound is excluded, so four colours give 0 to 3. colorIndex is left alone, and the
    // cycle later resumes at its former entry.
    const int index = randomColor ? runtime().random().range(0, count) : 0;
    applyColor(colorList[static_cast<size_t>(index)], 1);
}

void ZelkAnimateColors::frame() {
    if (isPaused) {
        // Runs on every paused frame, so a pause shows the first entry, or a newly drawn one each
        // frame with randomColor, and does not hold the colour reached so far.
        SetColor();
        return;
    }
    // Without colours there is nothing to cycle toward, so the countdown rests too.
    if (colorList.empty()) return;

    const float dt = runtime().time().deltaTime;
    // A changeTime of zero or less keeps the index still, while the blend below goes on.
    if (changeTime > 0) {
        if (changeTimeCount > 0) {
            changeTimeCount -= dt;
        } else {
            // The overshoot is not carried over. With changeTime 1 and frames of 0.4, the count
            // runs 0.6, 0.2, -0.2, and the fourth frame changes the colour.
            changeTimeCount = changeTime;
            nextColor();
        }
    }

    // The index may come from data or outlive a shorter list; blend toward an entry that exists.
    colorIndex = std::clamp(colorIndex, 0, static_cast<int>(colorList.size()) - 1);
    // The step is a share of the remaining gap, so the change slows as it nears the target:
    // changeSpeed 2 with a frame of 0.1 covers a fifth. The clamp keeps a long frame from going
    // past the target.
    applyColor(colorList[static_cast<size_t>(colorIndex)], std::clamp(changeSpeed * dt, 0.0f, 1.0f));
}

// Without isLooping the index rests on the last entry, and the colour settles there.
void ZelkAnimateColors::nextColor() {
    const int last = static_cast<int>(colorList.size()) - 1;
    if (colorIndex < last) colorIndex += 1;
    else if (isLooping) colorIndex = 0;
}

// Every target blends from its own present colour, so targets that start out different draw
// together over several frames; t of 1 makes them equal at once.
void ZelkAnimateColors::applyColor(engine::Color target, float t) {
    if (engine::MeshRenderer* renderer = renderer_.get()) {
        // The renderer's own material copy, so other objects sharing the material keep theirs.
        if (auto material = renderer->material()) material->setColor(blend(material->color(), target, t));
    }
    if (engine::TextMesh* text = textMesh_.get()) text->color = blend(text->color, target, t);
    if (engine::Image* image = image_.get()) image->color = blend(image->color, target, t);
    if (engine::SpriteRenderer* sprite = spriteRenderer_.get()) sprite->color = blend(sprite->color, target, t);
}

}  // namespace Quorvath
