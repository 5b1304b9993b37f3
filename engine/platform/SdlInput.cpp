/*
 * Translates SDL events into calls on the engine's keyboard, mouse and gamepad objects.
 * handleEvent is the entry point: it picks a branch by event type, turns SDL codes into engine
 * codes through the tables and switches here, and passes the result to FlxG. Pointer positions
 * first go through toGame, which uses either the viewport stored by setViewport or the renderer's
 * letterbox. Opened controllers sit in one map keyed by SDL instance id, the id that also names
 * them to FlxG::gamepads. The viewport and the map are file-wide state with no locking, so all
 * calls are expected on one thread.
 */
#include "platform/SdlInput.h"

#include "graphics/Renderer.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Read by toGame only while viewportSet is true. The scales are divisors there, so they have to
// stay above zero, which setViewport sees to.
double viewOffsetX = 0, viewOffsetY = 0, viewScaleX = 1, viewScaleY = 1;
bool viewportSet = false;

// Window coordinates → game pixels. Unless the window set a viewport, the renderer's letterbox is
// used, with the drawable-to-window ratio of high-density displays.
FlxPoint toGame(int wx, int wy, Uint32 windowID) {
    // With offset 100 and scale 2, window x 500 becomes game x 200. Points outside the picture are
    // not clamped, so results can be negative or exceed the game's size.
    if (viewportSet) return {(wx - viewOffsetX) / viewScaleX, (wy - viewOffsetY) / viewScaleY};
    double ratioX = 1, ratioY = 1;
    // An unknown window id gives null and leaves both ratios at 1, treating window units as
    // pixels.
    if (SDL_Window* window = SDL_GetWindowFromID(windowID)) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        // Mouse events come in window units but the letterbox is subtracted in drawable pixels, so
        // the position is scaled up first. A 1280-wide window with a 2560-wide drawable gives
        // ratio 2: x 100 becomes 200, and with a letterbox of 40 and a scale of 2 the game x is
        // 80.
        if (w > 0 && h > 0 && dw > 0 && dh > 0) ratioX = double(dw) / w, ratioY = double(dh) / h;
    }
    const Renderer& r = Renderer::instance();
    // Guards the division below against a game scale that is zero or negative.
    double scale = r.gameScale() > 0 ? r.gameScale() : 1;
    return {(wx * ratioX - r.letterboxX()) / scale, (wy * ratioY - r.letterboxY()) / scale};
}

// Holds the open handles by instance id. The function-local static is built on first use, and an
// entry stays until closeController closes its handle and erases it.
std::map<SDL_JoystickID, SDL_GameController*>& controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// One engine code may appear in several rows, as SHIFT does for both Shift keys. Lookup by
// scancode is unique, while lookup by engine code takes the first matching row, so row order
// matters to toSdlScancode.
struct KeyPair {
    int flx;
    SDL_Scancode scancode;
};

// Keys found by scancode: the keypad (whose keycodes depend on Num Lock) and keys without a character.
const KeyPair SCANCODE_KEYS[] = {
    {FlxKey::NUMPADZERO, SDL_SCANCODE_KP_0},
    {FlxKey::NUMPADONE, SDL_SCANCODE_KP_1},
    {FlxKey::NUMPADTWO, SDL_SCANCODE_KP_2},
    {FlxKey::NUMPADTHREE, SDL_SCANCODE_KP_3},
    {FlxKey::NUMPADFOUR, SDL_SCANCODE_KP_4},
    {FlxKey::NUMPADFIVE, SDL_SCANCODE_KP_5},
    {FlxKey::NUMPADSIX, SDL_SCANCODE_KP_6},
    {FlxKey::NUMPADSEVEN, SDL_SCANCODE_KP_7},
    {FlxKey::NUMPADEIGHT, SDL_SCANCODE_KP_8},
    {FlxKey::NUMPADNINE, SDL_SCANCODE_KP_9},
    {FlxKey::NUMPADMINUS, SDL_SCANCODE_KP_MINUS},
    {FlxKey::NUMPADPLUS, SDL_SCANCODE_KP_PLUS},
    {FlxKey::NUMPADPERIOD, SDL_SCANCODE_KP_PERIOD},
    {FlxKey::NUMPADMULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {FlxKey::ENTER, SDL_SCANCODE_KP_ENTER},
    {FlxKey::PAGEUP, SDL_SCANCODE_PAGEUP},
    {FlxKey::PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
    {FlxKey::END, SDL_SCANCODE_END},
    {FlxKey::HOME, SDL_SCANCODE_HOME},
    {FlxKey::INSERT, SDL_SCANCODE_INSERT},
    {FlxKey::ESCAPE, SDL_SCANCODE_ESCAPE},
    {FlxKey::DELETE, SDL_SCANCODE_DELETE},
    {FlxKey::BACKSPACE, SDL_SCANCODE_BACKSPACE},
    {FlxKey::CAPSLOCK, SDL_SCANCODE_CAPSLOCK},
    {FlxKey::ENTER, SDL_SCANCODE_RETURN},
    {FlxKey::SHIFT, SDL_SCANCODE_LSHIFT},
    {FlxKey::SHIFT, SDL_SCANCODE_RSHIFT},
    {FlxKey::CONTROL, SDL_SCANCODE_LCTRL},
    {FlxKey::CONTROL, SDL_SCANCODE_RCTRL},
    {FlxKey::ALT, SDL_SCANCODE_LALT},
    {FlxKey::ALT, SDL_SCANCODE_RALT},
    {FlxKey::SPACE, SDL_SCANCODE_SPACE},
    {FlxKey::UP, SDL_SCANCODE_UP},
    {FlxKey::DOWN, SDL_SCANCODE_DOWN},
    {FlxKey::LEFT, SDL_SCANCODE_LEFT},
    {FlxKey::RIGHT, SDL_SCANCODE_RIGHT},
    {FlxKey::TAB, SDL_SCANCODE_TAB},
    {FlxKey::PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN},
    {FlxKey::F1, SDL_SCANCODE_F1},
    {FlxKey::F2, SDL_SCANCODE_F2},
    {FlxKey::F3, SDL_SCANCODE_F3},
    {FlxKey::F4, SDL_SCANCODE_F4},
    {FlxKey::F5, SDL_SCANCODE_F5},
    {FlxKey::F6, SDL_SCANCODE_F6},
    {FlxKey::F7, SDL_SCANCODE_F7},
    {FlxKey::F8, SDL_SCANCODE_F8},
    {FlxKey::F9, SDL_SCANCODE_F9},
    {FlxKey::F10, SDL_SCANCODE_F10},
    {FlxKey::F11, SDL_SCANCODE_F11},
    {FlxKey::F12, SDL_SCANCODE_F12},
};

// Character keys, found by keycode so the player's layout decides which letter a key is.
struct CharKey {
    int flx;
    SDL_Keycode keycode;
    // Serves twice: as the fallback in toFlxKey when the layout's keycode matches no row, and as
    // the answer of toSdlScancode.
    SDL_Scancode usScancode;
};
const CharKey CHAR_KEYS[] = {
    {FlxKey::MINUS, SDLK_MINUS, SDL_SCANCODE_MINUS},
    {FlxKey::PLUS, SDLK_EQUALS, SDL_SCANCODE_EQUALS},
    {FlxKey::LBRACKET, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {FlxKey::RBRACKET, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {FlxKey::BACKSLASH, SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {FlxKey::SEMICOLON, SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON},
    {FlxKey::QUOTE, SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE},
    {FlxKey::COMMA, SDLK_COMMA, SDL_SCANCODE_COMMA},
    {FlxKey::PERIOD, SDLK_PERIOD, SDL_SCANCODE_PERIOD},
    {FlxKey::SLASH, SDLK_SLASH, SDL_SCANCODE_SLASH},
    {FlxKey::GRAVEACCENT, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE},
};

// The character a key types on a US layout (the text-input event carries the real text).
std::uint32_t charFor(SDL_Keycode keycode, bool shift, bool caps) {
    // Shift and Caps Lock cancel each other out: either one alone gives a capital, both together
    // give the small letter.
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<std::uint32_t>((shift != caps) ? std::toupper(keycode) : keycode);
    // The printable ASCII range, with 127 left out because Delete is handled below. Keypad digit
    // keycodes lie far above this range and end up returning 0.
    if (keycode >= 32 && keycode < 127) {
        if (!shift) return static_cast<std::uint32_t>(keycode);
        static const char* plain = "1234567890-=[]\\;',./`";
        static const char* shifted = "!@#$%^&*()_+{}|:\"<>?~";
        // The two strings run in parallel, 21 characters each, so an edit to one needs the same
        // edit to the other and to the count. Shift with 2 finds index 1 and gives @. A character
        // not in the list, such as space, is returned unchanged.
        const char* at = std::char_traits<char>::find(plain, 21, static_cast<char>(keycode));
        return at ? static_cast<std::uint32_t>(shifted[at - plain]) : static_cast<std::uint32_t>(keycode);
    }
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) return 13;
    if (keycode == SDLK_BACKSPACE) return 8;
    if (keycode == SDLK_TAB) return 9;
    if (keycode == SDLK_ESCAPE) return 27;
    if (keycode == SDLK_DELETE) return 127;
    // Zero stands for a key without a character, such as an arrow or a function key.
    return 0;
}

double axisValue(Sint16 raw) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, so the
    // clamp brings it back to exactly -1. Triggers, which SDL reports from 0 to 32767, come out as
    // 0 to 1.
    return std::clamp(raw / 32767.0, -1.0, 1.0);
}

// On false, out is left unwritten, so a caller may read it only after a true result.
bool axisOf(Uint8 sdlAxis, FlxGamepad::Axis& out) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        out = FlxGamepad::Axis::LEFT_X;
        return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
        out = FlxGamepad::Axis::LEFT_Y;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        out = FlxGamepad::Axis::RIGHT_X;
        return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        out = FlxGamepad::Axis::RIGHT_Y;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        out = FlxGamepad::Axis::LEFT_TRIGGER;
        return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        out = FlxGamepad::Axis::RIGHT_TRIGGER;
        return true;
    default:
        return false;
    }
}

// The OS cursor stands in for the engine cursor: shown while the mouse is visible. Checked as the
// pointer moves, which is when it matters.
void syncCursor() {
    // Starts at -1, which equals neither SDL_ENABLE nor SDL_DISABLE, so the first check with video
    // running does set the cursor.
    static int shown = -1;
    int want = FlxG::mouse.visible ? SDL_ENABLE : SDL_DISABLE;
    // Calls SDL only on a change. While video is not initialised, shown keeps its old value and
    // the next pointer move tries again.
    if (want != shown && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(want);
        shown = want;
    }
}

// Takes a device index, a position in SDL's current list that shifts as devices come and go.
// Everything after the opening uses the instance id, which stays with a device while it is
// connected.
void openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The same pad can arrive twice, from openConnectedControllers and from its added event. SDL
    // counts opens per controller, so a second open would need a second close, and the engine
    // would be told of the pad again.
    if (instance < 0 || controllers().count(instance)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) return;
    // Read again from the opened handle, so the map key is the id that later button, axis and
    // removal events carry.
    instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    controllers()[instance] = gc;
    const char* name = SDL_GameControllerName(gc);
    FlxG::gamepads.deviceAdded(instance, name ? name : "Gamepad");
}

// Takes an instance id, unlike openController. The engine is told of the removal even if the map
// holds no handle for that id.
void closeController(SDL_JoystickID instance) {
    auto it = controllers().find(instance);
    if (it != controllers().end()) {
        SDL_GameControllerClose(it->second);
        controllers().erase(it);
    }
    FlxG::gamepads.deviceRemoved(instance);
}

} // namespace

int SdlInput::toFlxKey(SDL_Keycode keycode, SDL_Scancode scancode) {
    // Runs before the keycode checks, so the keypad 7 key is NUMPADSEVEN whether Num Lock makes it
    // a digit or Home.
    for (const auto& k : SCANCODE_KEYS)
        if (k.scancode == scancode) return k.flx;
    // Relies on A to Z being consecutive in both code sets; the digit line below needs the same of
    // ZERO to NINE. On a French layout the key in the US Q position sends SDLK_a and becomes A.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return FlxKey::A + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return FlxKey::ZERO + (keycode - SDLK_0);
    for (const auto& k : CHAR_KEYS)
        if (k.keycode == keycode) return k.flx;
    // A layout whose key gives another character: fall back to the key's US position.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return FlxKey::A + (scancode - SDL_SCANCODE_A);
    // SDL orders the digit scancodes 1 to 9 and then 0, so zero needs its own test. A French
    // top-row key that sends & without Shift lands here and becomes ONE.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return FlxKey::ONE + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return FlxKey::ZERO;
    for (const auto& k : CHAR_KEYS)
        if (k.usScancode == scancode) return k.flx;
    return FlxKey::NONE;
}

// Answers with US positions and ignores the player's layout, so it is not an exact inverse of
// toFlxKey.
SDL_Scancode SdlInput::toSdlScancode(int flxKey) {
    if (flxKey >= FlxKey::A && flxKey <= FlxKey::Z)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (flxKey - FlxKey::A));
    if (flxKey >= FlxKey::ONE && flxKey <= FlxKey::NINE)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (flxKey - FlxKey::ONE));
    if (flxKey == FlxKey::ZERO) return SDL_SCANCODE_0;
    // For a code with several rows the first one is returned, so SHIFT gives the left Shift key.
    for (const auto& k : SCANCODE_KEYS)
        if (k.flx == flxKey) return k.scancode;
    for (const auto& k : CHAR_KEYS)
        if (k.flx == flxKey) return k.usScancode;
    return SDL_SCANCODE_UNKNOWN;
}

int SdlInput::toFlxButton(SDL_GameControllerButton button) {
    using G = FlxGamepadInputID;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return G::A;
    case SDL_CONTROLLER_BUTTON_B:
        return G::B;
    case SDL_CONTROLLER_BUTTON_X:
        return G::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return G::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return G::BACK;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return G::GUIDE;
    case SDL_CONTROLLER_BUTTON_START:
        return G::START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return G::LEFT_STICK_CLICK;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return G::RIGHT_STICK_CLICK;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return G::LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return G::RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return G::DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return G::DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return G::DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return G::DPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_MISC1:
        return G::EXTRA_0;
    case SDL_CONTROLLER_BUTTON_PADDLE1:
        return G::EXTRA_1;
    case SDL_CONTROLLER_BUTTON_PADDLE2:
        return G::EXTRA_2;
    case SDL_CONTROLLER_BUTTON_PADDLE3:
        return G::EXTRA_3;
    default:
        // Buttons without a case, such as the fourth paddle, give -1, which handleEvent takes as a
        // sign to send nothing.
        return -1;
    }
}

void SdlInput::setViewport(double offsetX, double offsetY, double scaleX, double scaleY) {
    viewOffsetX = offsetX;
    viewOffsetY = offsetY;
    // A zero or negative scale becomes 1, since toGame divides by it.
    viewScaleX = scaleX > 0 ? scaleX : 1;
    viewScaleY = scaleY > 0 ? scaleY : 1;
    viewportSet = true;
}

void SdlInput::useRendererViewport() {
    // The stored offsets and scales remain but are not read until setViewport raises the flag
    // again.
    viewportSet = false;
}

void SdlInput::openConnectedControllers() {
    // SDL returns a negative number on failure, in which case the loop does not run.
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) openController(i);
}

bool SdlInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& sym = event.key.keysym;
        // A key with no engine code is still sent on, with FlxKey::NONE as its code.
        int code = toFlxKey(sym.sym, sym.scancode);
        bool shift = (sym.mod & KMOD_SHIFT) != 0;
        bool ctrl = (sym.mod & KMOD_CTRL) != 0;
        bool alt = (sym.mod & KMOD_ALT) != 0;
        std::uint32_t ch = charFor(sym.sym, shift, (sym.mod & KMOD_CAPS) != 0);
        if (event.type == SDL_KEYDOWN)
            FlxG::keys.onKeyDown(code, event.key.repeat != 0, ch, shift, ctrl, alt);
        else
            FlxG::keys.onKeyUp(code, ch, shift, ctrl, alt);
        return true;
    }
    case SDL_TEXTINPUT:
        FlxG::keys.onTextInput(event.text.text);
        return true;
    case SDL_MOUSEMOTION: {
        syncCursor();
        FlxPoint p = toGame(event.motion.x, event.motion.y, event.motion.windowID);
        FlxG::mouse.onMove(p.x, p.y);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                     : event.button.button == SDL_BUTTON_RIGHT  ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
        FlxPoint p = toGame(event.button.x, event.button.y, event.button.windowID);
        // The position goes first, so the button change is handled at the place of the click even
        // if no motion event came before it.
        FlxG::mouse.onMove(p.x, p.y);
        FlxG::mouse.onButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        int dy = event.wheel.y;
        // A flipped direction means the system has already reversed the value, so negating it
        // restores the usual sign, with positive being away from the user.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        // A purely horizontal scroll has y 0 and is consumed without reaching the mouse.
        if (dy != 0) FlxG::mouse.onWheel(dy);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added event, which is a device index; for the removed event below it is an
        // instance id.
        openController(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int id = toFlxButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
        // An unmapped button is dropped, yet the event still counts as consumed.
        if (id >= 0)
            FlxG::gamepads.buttonEvent(event.cbutton.which, id, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        FlxGamepad::Axis axis;
        if (axisOf(event.caxis.axis, axis))
            FlxG::gamepads.axisEvent(event.caxis.which, axis, axisValue(event.caxis.value));
        return true;
    }
    default:
        return false;
    }
}
