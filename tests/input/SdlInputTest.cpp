/*
 * Checks the layer that turns SDL events into engine input. Key codes are mapped directly in a
 * table test; the other tests hand SDL events to handleEvent, or queue them for the window to
 * pump, and read the global keyboard and mouse. There is no fixture here, so the tests that touch
 * devices put them to rest at both ends.
 */
#include "graphics/Renderer.h"
#include "platform/SdlInput.h"
#include "platform/Window.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>

TEST(SdlInput, KeysMapToEngineCodes) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scan;
        int expected;
    };
    // Letters follow the key code and keypad keys the scan code, so both are given. Keypad Enter
    // shares ENTER's code, and the left or right modifiers listed give the plain SHIFT, CONTROL
    // and ALT. Keys without an engine code give NONE.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, FlxKey::A},
        {SDLK_z, SDL_SCANCODE_Z, FlxKey::Z},
        // The layout decides the letter: an AZERTY "a" sits where US has Q.
        {SDLK_a, SDL_SCANCODE_Q, FlxKey::A},
        {SDLK_0, SDL_SCANCODE_0, FlxKey::ZERO},
        {SDLK_9, SDL_SCANCODE_9, FlxKey::NINE},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, FlxKey::NUMPADZERO},
        // Keypad keys by position, whatever Num Lock makes of them.
        {SDLK_KP_7, SDL_SCANCODE_KP_7, FlxKey::NUMPADSEVEN},
        {SDLK_HOME, SDL_SCANCODE_KP_7, FlxKey::NUMPADSEVEN},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, FlxKey::NUMPADMULTIPLY},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, FlxKey::ENTER},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, FlxKey::ENTER},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, FlxKey::SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, FlxKey::CONTROL},
        {SDLK_RALT, SDL_SCANCODE_RALT, FlxKey::ALT},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, FlxKey::PLUS},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, FlxKey::MINUS},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, FlxKey::GRAVEACCENT},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, FlxKey::QUOTE},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, FlxKey::BACKSLASH},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, FlxKey::PRINTSCREEN},
        {SDLK_F12, SDL_SCANCODE_F12, FlxKey::F12},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, FlxKey::LEFT},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, FlxKey::NONE},
        {SDLK_F13, SDL_SCANCODE_F13, FlxKey::NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SdlInput::toFlxKey(c.key, c.scan), c.expected) << SDL_GetKeyName(c.key);
    // Every named key has a way back to SDL (used by end-to-end key injection).
    for (const auto& [code, name] : FlxKey::toStringMap()) {
        // ANY and NONE are in the name map but stand for no physical key, so they are left out.
        if (FlxKey::isKey(code)) {
            EXPECT_NE(SdlInput::toSdlScancode(code), SDL_SCANCODE_UNKNOWN) << name;
        }
    }
}

TEST(SdlInput, KeyEventsCarryTheRepeatFlagAndMouseIsScaled) {
    restInputDevices();
    std::vector<std::pair<int, bool>> seen;
    int id =
        FlxG::keys.addKeyDownListener([&](const FlxKeyEvent& e) { seen.emplace_back(e.keyCode, e.repeat); });
    // Zeroed, so the first event has repeat 0; setting it to 1 below gives the same key as an OS
    // repeat.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_d;
    e.key.keysym.scancode = SDL_SCANCODE_D;
    SdlInput::handleEvent(e);
    e.key.repeat = 1;
    SdlInput::handleEvent(e);
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{FlxKey::D, false}, {FlxKey::D, true}}));
    FlxG::keys.removeKeyDownListener(id);

    // A window twice the game size, letterboxed 10 px from the left.
    SdlInput::setViewport(10, 0, 2, 2);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    // (210 - 10) / 2 = 100 across and 100 / 2 = 50 down.
    m.motion.x = 210;
    m.motion.y = 100;
    SdlInput::handleEvent(m);
    EXPECT_EQ(FlxG::mouse.getGamePosition(), FlxPoint(100, 50));

    // By default the renderer's letterbox: a 2580×1440 window shows the 1280×720 game at scale 2,
    // 10 px in from the left.
    SdlInput::useRendererViewport();
    // The scale is the smaller of 2580 / 1280 and 1440 / 720, so 2. The picture is then 2560 wide,
    // and half of the 20 px left over goes on each side.
    Renderer::instance().setWindowSize(2580, 1440);
    SdlInput::handleEvent(m);
    // The renderer is shared, so its size is put back at once. The position was converted when the
    // event was handled and does not change with it.
    Renderer::instance().setWindowSize(FlxG::width, FlxG::height);
    EXPECT_EQ(FlxG::mouse.getGamePosition(), FlxPoint(100, 50));
    restInputDevices();
}

TEST(SdlInput, WindowPumpDeliversQueuedEvents) {
    restInputDevices();
    Window& window = Window::instance();
    // Opening may succeed in a different mode, so the mode is checked as well; the window is
    // closed before skipping.
    if (!window.open(WindowMode::HEADLESS_GL, 320, 180) || window.mode() != WindowMode::HEADLESS_GL) {
        window.close();
        GTEST_SKIP() << "no offscreen video";
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // SDL copies the event into its queue, and pumpEvents has to take it from there to the
    // keyboard.
    SDL_PushEvent(&e);
    window.pumpEvents();
    FlxG::keys.update(0);
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::SPACE));
    window.close();
    restInputDevices();
}
