// SDL events as the engine's input: keys as axes, virtual buttons and named keys; the mouse
// as the pointer with the origin moved to the bottom-left; fingers as touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.hpp"
#include "frontend/InputBridge.hpp"
#include "support/TestWorld.hpp"

using testing_support::TestWorld;

namespace {

// The braces clear the whole event, so fields a test leaves unset reach the bridge as zero rather
// than as stack garbage.
SDL_Event keyEvent(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// `x` and `y` are window points counted from the top-left corner, as SDL reports them; scaling and
// flipping them is left to the bridge.
SDL_Event mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse, SDL gives a finger's place as a fraction of the window, 0 to 1, with y growing
// downwards.
SDL_Event finger(Uint32 type, long long id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST(InputBridge, KeysDriveTheAxesAndTheVirtualButtons) {
    TestWorld w;
    auto& input = *w.rt().service<engine::Input>();
    frontend::InputBridge bridge;
    struct Case {
        std::vector<SDL_Keycode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel: Left and Right together give 0, while Down and D act on separate axes
    // and give (1, -1).
    for (const Case& c : {Case{{SDLK_RIGHT}, 1, 0}, Case{{SDLK_a}, -1, 0}, Case{{SDLK_w}, 0, 1},
                          Case{{SDLK_DOWN, SDLK_d}, 1, -1}, Case{{SDLK_LEFT, SDLK_RIGHT}, 0, 0}, Case{{}, 0, 0}}) {
        for (SDL_Keycode k : c.held) bridge.handle(keyEvent(k, true), input);
        w.step();
        EXPECT_FLOAT_EQ(input.axisRaw("Horizontal"), c.horizontal) << c.held.size();
        EXPECT_FLOAT_EQ(input.axisRaw("Vertical"), c.vertical) << c.held.size();
        // The releases get no step of their own; the next case's step takes them in with its
        // presses. A Right key left held would turn the A case's -1 into 0.
        for (SDL_Keycode k : c.held) bridge.handle(keyEvent(k, false), input);
    }
    bridge.handle(keyEvent(SDLK_RETURN, true), input);
    bridge.handle(keyEvent(SDLK_ESCAPE, true), input);
    bridge.handle(keyEvent(SDLK_z, true), input);
    w.step();
    EXPECT_TRUE(input.buttonDown("Submit"));
    EXPECT_TRUE(input.buttonDown("Cancel"));
    EXPECT_TRUE(input.keyDown("Escape"));
    EXPECT_TRUE(input.key("Z"));
    // Only Return goes up, so one step shows both sides: Submit reports its release while Cancel,
    // whose Escape is still down, stays held.
    bridge.handle(keyEvent(SDLK_RETURN, false), input);
    w.step();
    EXPECT_TRUE(input.buttonUp("Submit"));
    EXPECT_TRUE(input.button("Cancel"));
}

TEST(InputBridge, TheMouseIsThePointerWithItsOriginAtTheBottomLeft) {
    TestWorld w;
    auto& input = *w.rt().service<engine::Input>();
    frontend::InputBridge bridge;
    bridge.setView(800, 600, 2);  // a window of 400x300 points on a drawable twice as dense
    // Each point is two pixels, so x is 100 * 2 = 200 and y, counted from the bottom, is 600 - 50
    // * 2 = 500.
    bridge.handle(mouseButton(100, 50, true), input);
    w.step();
    EXPECT_EQ(input.pointerPosition(), (engine::Vec2{200, 500}));
    EXPECT_TRUE(input.pointerDown());
    bridge.handle(mouseButton(100, 50, false), input);
    w.step();
    EXPECT_TRUE(input.pointerUp());
    SDL_Event right = mouseButton(10, 10, true);
    right.button.button = SDL_BUTTON_RIGHT;
    bridge.handle(right, input);
    w.step();
    EXPECT_FALSE(input.pointerHeld()) << "only the left button is the pointer";
}

TEST(InputBridge, FingersAreTouchesThatEndAfterTheFrameThatShowedThem) {
    TestWorld w;
    auto& input = *w.rt().service<engine::Input>();
    frontend::InputBridge bridge;
    bridge.setView(1000, 500, 1);
    // A quarter of 1000 is x = 250; 0.2 of 500 is 100 pixels from the top, which is 400 from the
    // bottom.
    bridge.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.2f), input);
    w.step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, 7);
    EXPECT_EQ(input.touch(0).position, (engine::Vec2{250, 400}));
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Began);
    // Each frame is events, step, then endFrame. Finger 7 gets no event in the next frame, so its
    // phase must go from Began to Stationary.
    bridge.endFrame();
    bridge.handle(finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f), input);
    w.step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Stationary);
    bridge.endFrame();
    bridge.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.2f), input);
    w.step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Ended);
    // The Ended touch was still counted in the step above; this call lets it go, so finger 8 moves
    // down to index 0.
    bridge.endFrame();
    bridge.handle(finger(SDL_FINGERMOTION, 8, 0.6f, 0.5f), input);
    w.step();
    ASSERT_EQ(input.touchCount(), 1) << "the ended finger is gone";
    EXPECT_EQ(input.touch(0).fingerId, 8);
    EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Moved);
}
