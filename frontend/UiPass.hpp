#pragma once
// Draws the UI layout over the 3D picture: images with their sprite's picture tinted by their
// colour, or in their colour alone when the sprite has no picture (a Filled image shows its fill
// fraction from the left), sliders as a track with a knob, texts centred in their
// boxes (a line wider than its box breaks into lines of the box's width), and the hovered or
// pressed button darkened. Text pictures come from the shared TextTextures.
#include <string>

#include "engine/math/Types.hpp"
#include "frontend/GlProgram.hpp"
#include "frontend/SpriteTextures.hpp"
#include "frontend/TextTextures.hpp"
#include "frontend/UiLayout.hpp"

namespace frontend {

class UiPointer;

class UiPass {
public:
    // `pictures` is shared with the 3D sprite pass and `texts` with the 3D labels; both outlive this pass.
    UiPass(SpriteTextures& pictures, TextTextures& texts) : sprites_(pictures), texts_(texts) {}
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool init(std::string& error);
    // Returns the draw calls made.
    int draw(const UiLayout& layout, const UiPointer& pointer, engine::Vec2 screenSize);

private:
    // `coverage`: the texture's red is coverage (text, flat colour), else an RGBA picture.
    void quad(const ScreenBox& box, engine::Color color, GLuint texture, bool coverage = true, float right = 1);

    GlProgram program_;
    GLuint vao_ = 0, vertices_ = 0, white_ = 0;
    GLint screen_ = -1, color_ = -1, coverage_ = -1;
    SpriteTextures& sprites_;
    TextTextures& texts_;
    int calls_ = 0;
};

}  // namespace frontend
