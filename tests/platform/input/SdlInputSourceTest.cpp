// SDL events to frames: key names, presses shorter than a frame, the mouse in bottom-left pixels,
// touches counted once, focus loss, quitting, and gamepads (a virtual pad drives the axes).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/InputState.h"
#include "platform/input/SdlInputSource.h"
#include "support/SdlTestSource.h"

namespace platform {
namespace {

// Gives each test its own source and input state. Tests push events into SDL's queue, Frame() lets
// the source turn them into one InputFrame, and state_ answers the questions about down, held and
// up by comparing that frame with the one before.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { source_ = railsite::test::MakeSdlTestSource(); }
    void TearDown() override { source_.reset(); }

    // Polls one frame and makes it current, as the run does.
    const InputFrame& Frame() {
        // The source fills a local frame, and Apply makes it current. The returned reference
        // belongs to state_, so read it before calling Frame() again.
        InputFrame frame;
        source_->Poll(index_++, frame);
        state_.Apply(frame);
        return state_.Current();
    }
    // The event is zeroed first so that unset fields hold no garbage. SDL_PushEvent copies it into
    // the queue, so a local is enough here and in the helpers below.
    static void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    // "which" tells a real mouse from the mouse events SDL makes up for touches, which carry
    // SDL_TOUCH_MOUSEID.
    static void MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        SDL_PushEvent(&e);
    }
    // Finger positions are fractions of the window from 0 to 1, measured from the top left, as SDL
    // reports them.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlInputSource> source_;
    InputState state_;
    int index_ = 0;
};

TEST(SdlInputNames, KeysReadAsLowerCaseSdlNamesAndBackIsEscape) {
    // Two key codes share the name "escape": the Escape key and the back key that Android sends.
    const struct {
        SDL_Keycode key;
        const char* name;
    } cases[] = {{SDLK_w, "w"},           {SDLK_LALT, "left alt"},
                 {SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"},
                 {SDLK_SPACE, "space"},   {SDLK_UP, "up"},
                 {SDLK_F11, "f11"},       {SDLK_RSHIFT, "right shift"}};
    for (const auto& c : cases) EXPECT_EQ(SdlInputSource::KeyName(c.key), c.name);
}

TEST_F(SdlInputTest, APressShorterThanAFrameIsSeenOnceThenReleased) {
    // Both events are queued before the first poll. Applying them at once would leave the key up
    // and lose the press, so the release has to wait for the next frame.
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Key(SDL_KEYUP, SDLK_SPACE);
    Frame();
    EXPECT_TRUE(state_.GetKeyDown("space"));
    Frame();
    EXPECT_TRUE(state_.GetKeyUp("space"));
    EXPECT_FALSE(state_.GetKey("space"));

    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    Frame();
    EXPECT_TRUE(state_.GetMouseButtonDown(0));
    Frame();
    EXPECT_TRUE(state_.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, HeldKeysStayAndMoveTheAxes) {
    Key(SDL_KEYDOWN, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_UP);
    Frame();
    // No event arrives for this second frame; the keys must stay held until their key-up.
    const InputFrame& f = Frame();
    EXPECT_TRUE(f.keys.count("d") && f.keys.count("up"));
    EXPECT_EQ(state_.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(state_.GetAxis("Vertical"), 1.0f);
    // Releasing "d" and pressing "a" within one frame swings the axis straight from +1 to -1.
    Key(SDL_KEYUP, SDLK_d);
    Key(SDL_KEYDOWN, SDLK_a);
    Frame();
    EXPECT_EQ(state_.GetAxis("Horizontal"), -1.0f);
    // Leaving the window lets go of everything, so no key sticks down.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_TRUE(Frame().keys.empty());
}

TEST_F(SdlInputTest, MouseButtonsPointerMotionAndWheel) {
    const struct {
        Uint8 sdl;
        int bit;
    } buttons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    // SDL numbers the middle button before the right one, while the frame has left, right, middle
    // as bits 0, 1, 2. The expected masks are therefore 1, 2 and 4.
    for (const auto& b : buttons) {
        MouseButton(SDL_MOUSEBUTTONDOWN, b.sdl, 100, 20);
        EXPECT_EQ(Frame().buttons, 1 << b.bit);
        MouseButton(SDL_MOUSEBUTTONUP, b.sdl, 100, 20);
        // Takes in the release, so that the next button is down alone and its mask can be compared
        // exactly.
        Frame();
    }
    // SDL counts y from the top: in a window 720 pixels high, 20 becomes 719 - 20 = 699.
    EXPECT_EQ(state_.pointer(), Vector2(100, 699));  // origin bottom-left

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 25;
    motion.motion.xrel = 10;
    motion.motion.yrel = 5;
    SDL_PushEvent(&motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    Frame();
    // Motion is scaled by 0.1 per pixel: 10 right gives 1.0 and 5 down gives -0.5, the sign
    // flipped because y points up here. Two wheel steps give 0.2 in the same way.
    EXPECT_FLOAT_EQ(state_.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(state_.GetAxis("Mouse Y"), -0.5f);  // moving down the screen
    EXPECT_FLOAT_EQ(state_.GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_EQ(state_.pointer(), Vector2(110, 694));
    Frame();
    EXPECT_EQ(state_.GetAxis("Mouse X"), 0.0f);  // motion is per frame
}

TEST_F(SdlInputTest, EveryFingerIsATouchOfItsOwnAndTheFirstIsAlsoTheMouse) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    // SDL's mouse copy of the same touch must not count a second time.
    MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.75f);
    Frame();
    ASSERT_EQ(state_.touches().size(), 2u);
    // In a 1280 by 720 window, 0.25 across is x = 320 and 0.5 down is y = 360. The second finger,
    // at 0.9 and 0.75, lands on x = 1152 and y = 0.25 * 720 = 180.
    EXPECT_EQ(state_.touches()[0], (TouchPoint{7, Vector2(320, 360)}));
    EXPECT_EQ(state_.touches()[1], (TouchPoint{8, Vector2(1152, 180)}));
    EXPECT_EQ(state_.Current().buttons, 0) << "fingers are not mouse buttons";
    // Game code reading the mouse sees the first finger.
    EXPECT_TRUE(state_.GetMouseButtonDown(0));
    EXPECT_EQ(state_.pointer(), Vector2(320, 360));
    EXPECT_EQ(state_.lastDevice(), InputDevice::Touch);

    Finger(SDL_FINGERMOTION, 7, 0.30f, 0.5f);
    Finger(SDL_FINGERMOTION, 8, 0.5f, 0.75f);
    Frame();
    // Finger 7 moved 0.05 * 1280 = 64 pixels, which gives 6.4. Finger 8 moved 512 pixels the other
    // way in the same frame and would swamp that if it counted.
    EXPECT_FLOAT_EQ(state_.GetAxis("Mouse X"), 6.4f) << "only the first finger drags the view";
    EXPECT_EQ(state_.touches()[1].position, Vector2(640, 180));

    Finger(SDL_FINGERUP, 7, 0.30f, 0.5f);
    MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID);
    Frame();
    ASSERT_EQ(state_.touches().size(), 1u);
    EXPECT_EQ(state_.touches()[0].id, 8);
    EXPECT_TRUE(state_.GetMouseButton(0));  // another finger is still down
    // With finger 7 gone, finger 8 is the first in the list, and the pointer moves over to it
    // while the button stays held.
    EXPECT_EQ(state_.pointer(), Vector2(640, 180));

    // A tap shorter than a frame is still seen, for one frame.
    Finger(SDL_FINGERUP, 8, 0.5f, 0.75f);
    Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
    Finger(SDL_FINGERUP, 9, 0.1f, 0.1f);
    Frame();
    // Finger 8 was already seen, so its release counts at once; finger 9 is new and is kept for
    // this frame although it has already lifted.
    ASSERT_EQ(state_.touches().size(), 1u);
    EXPECT_EQ(state_.touches()[0].id, 9);
    Frame();
    EXPECT_TRUE(state_.touches().empty());
    EXPECT_TRUE(state_.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, ClosingTheWindowQuitsAndPadButtonsAreJoystickKeys) {
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_PushEvent(&pad);
    // The pushed event was copied, so the same variable can be changed and sent again.
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    SDL_PushEvent(&pad);
    const InputFrame& f = Frame();
    EXPECT_TRUE(f.keys.count("joystick button 1"));
    // The number in the key name is not SDL's own: SDL_CONTROLLER_BUTTON_RIGHTSHOULDER is 10 but
    // reads as button 5.
    EXPECT_TRUE(f.keys.count("joystick button 5"));
    EXPECT_FALSE(f.quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(Frame().quit);
}

TEST_F(SdlInputTest, GamepadSticksAndTriggersFeedTheAxes) {
    // Attaching returns a device index, or a negative number on failure. Where SDL has no virtual
    // joysticks the test is skipped, not failed.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0 || !SDL_IsGameController(device))
        GTEST_SKIP() << "no virtual gamepads: " << SDL_GetError();
    // The test needs a handle of its own to set the axes of the virtual pad.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    Frame();  // the pad announces itself
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // SDL's stick y grows downwards, so the lowest value is fully up and must read as Vertical +1.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // Values set on a virtual joystick take effect at the next update, so this has to come before
    // the poll.
    SDL_JoystickUpdate();
    Frame();
    EXPECT_FLOAT_EQ(state_.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(state_.GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(state_.GetAxis("Right Stick X"), -1.0f);
    // The right stick also turns the view: fully left is -1 times the source's stickToMouseAxis.
    EXPECT_FLOAT_EQ(state_.GetAxis("Mouse X"), -source_->stickToMouseAxis);
    EXPECT_FLOAT_EQ(state_.GetAxis("Throttle"), 1.0f);
    EXPECT_EQ(state_.GetAxis("Brake"), 0.0f);

    // Inside the dead zone the stick reads exactly 0.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickUpdate();
    Frame();
    EXPECT_EQ(state_.GetAxis("Horizontal"), 0.0f);
    // Closes the handle before detaching the device, which would otherwise stay connected for
    // later tests.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
}

}  // namespace
}  // namespace platform
