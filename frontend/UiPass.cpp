/*
 * Draws the laid-out elements as textured quads with one small shader and one vertex buffer that
 * is refilled for each quad. init() must succeed before draw(), and both need the current GL
 * context. draw() sets the GL state once, then walks the elements in layout order and hands each
 * visible part to quad(), which counts the calls. Textures come from the two shared caches, or
 * from a single white texel for flat colour.
 */
#include "frontend/UiPass.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/object/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/UiPointer.hpp"

namespace frontend {

namespace {

// Maps pixels to clip space with the origin bottom-left: on an 800 pixel wide screen x = 0 gives
// -1, 400 gives 0 and 800 gives 1.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
uniform vec2 screen;
out vec2 surfaceUv;
void main() {
    gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
    surfaceUv = uv;
}
)";

// Text and flat textures hold coverage in red, the colour gives the rest; a sprite's picture
// is RGBA, tinted by the colour.
const char* kFragment = R"(#version 330 core
in vec2 surfaceUv;
uniform sampler2D picture;
uniform vec4 color;
uniform bool coverage;
out vec4 fragColor;
void main() {
    vec4 t = texture(picture, surfaceUv);
    fragColor = coverage ? vec4(color.rgb, color.a * t.r) : color * t;
}
)";

// Alpha is left alone, so a darkened button does not turn more see-through.
engine::Color scaled(engine::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

UiPass::~UiPass() {
    if (white_) glDeleteTextures(1, &white_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiPass::init(std::string& error) {
    // A failed build returns before any buffer or texture is made; the ids stay 0 and the
    // destructor skips them.
    if (!program_.build(kVertex, kFragment, error)) return false;
    screen_ = program_.uniform("screen");
    color_ = program_.uniform("color");
    coverage_ = program_.uniform("coverage");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // Room for four corners of x, y, u, v; quad() fills it.
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // The vertex array records the buffer bound at this moment, so the buffer has to be bound
    // before the attribute pointers are set.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    // Full coverage in red leaves the colour's alpha unchanged in the shader, which lets flat
    // boxes and text share one path.
    const std::uint8_t full = 255;
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &full);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Relies on draw() having bound the program, vertex array, buffer and texture unit. An empty or
// fully transparent box is skipped and not counted.
void UiPass::quad(const ScreenBox& b, engine::Color c, GLuint texture, bool coverage, float right) {
    if (b.width <= 0 || b.height <= 0 || c.a <= 0) return;
    // Texture rows run from the top, so the top edge takes v = 0; `right` is the u of the right edge.
    const float v[16] = {
        b.x,   b.y, 0, 1, b.x + b.width, b.y, right, 1, b.x, b.y + b.height, 0, 0, b.x + b.width, b.y + b.height,
        right, 0};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glUniform4f(color_, c.r, c.g, c.b, c.a);
    glUniform1i(coverage_, coverage ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++calls_;
}

int UiPass::draw(const UiLayout& layout, const UiPointer& pointer, engine::Vec2 screenSize) {
    calls_ = 0;
    // Depth is ignored, so the order of the elements alone decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(screen_, screenSize.x, screenSize.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array's state, and glBufferSubData in
    // quad() writes to whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    for (const UiElement& e : layout.elements()) {
        const engine::SceneObject* live = e.object.get();
        if (!live) continue;
        const engine::SceneObject& o = *live;
        // Image, slider and text of one object are drawn in this order, so a label lies over its
        // own background.
        if (auto* image = o.getComponent<engine::Image>(); image && image->enabled()) {
            engine::Color c = image->color;
            if (auto* b = o.getComponent<engine::Button>(); b && b->enabled()) {
                // A button held down while the pointer has moved off it matches no case and shows
                // its plain colour, as releasing there does not click.
                if (!b->interactable) c = scaled(c, 0.6f);
                else if (pointer.pressed() == b && pointer.hovered() == b) c = scaled(c, 0.7f);
                else if (pointer.hovered() == b) c = scaled(c, 0.88f);
            }
            // A Filled image shows its picture cut at the fill, not the whole picture squeezed.
            ScreenBox box = e.box;
            const float fill = image->type == engine::ImageType::Filled ? image->fillAmount() : 1.0f;
            // Width and right u shrink together: a fill of 0.25 on a 200 pixel box draws 50 pixels
            // showing the left quarter of the picture.
            box.width *= fill;
            if (const GLuint picture = sprites_.textureOf(image->sprite.get())) quad(box, c, picture, false, fill);
            else quad(box, c, white_);
        }
        if (auto* slider = o.getComponent<engine::Slider>(); slider && slider->enabled()) {
            const ScreenBox& b = e.box;
            // The track takes the middle fifth of the height: in a box 50 high it runs from 20 to
            // 30.
            quad({b.x, b.y + b.height * 0.4f, b.width, b.height * 0.2f}, {0.2f, 0.2f, 0.2f, 0.8f}, white_);
            const float knob = std::min(b.height, 40.0f);
            // The knob is centred on the value, so at 0 and 1 half of it reaches past the box. In
            // a 200x50 box at value 0.5 it is 40 wide and starts 80 pixels in.
            quad({b.x + b.width * slider->normalizedValue() - knob / 2, b.y + (b.height - knob) / 2, knob, knob},
                 {0.95f, 0.95f, 0.95f, 1}, white_);
        }
        if (auto* label = o.getComponent<engine::Text>(); label && label->enabled()) {
            const std::string shown = label->visibleText();
            if (shown.empty()) continue;
            // One line when it fits its box; only an overflowing text is drawn again wrapped.
            const TextTexture* t = &texts_.textureOf(shown, label->fontSize, 0);
            // A box less than one pixel wide gives a wrap of 0, and the text then stays on one
            // line.
            if (const int wrap = static_cast<int>(e.box.width); t->width > wrap && wrap > 0)
                t = &texts_.textureOf(shown, label->fontSize, wrap);
            if (!t->id) continue;
            const engine::Vec2 mid = e.box.centre();
            quad({mid.x - static_cast<float>(t->width) / 2, mid.y - static_cast<float>(t->height) / 2,
                  static_cast<float>(t->width), static_cast<float>(t->height)},
                 label->color, t->id);
        }
    }
    glBindVertexArray(0);
    return calls_;
}

}  // namespace frontend
