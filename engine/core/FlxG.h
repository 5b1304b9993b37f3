#pragma once
// The global hub of the engine. Plain numbers and settings live here; each front end is a static
// reference defined by the module that owns it (its .cpp holds the instance), so including this
// header and the front end's own header is enough to use it:
//   FlxG::keys      input/FlxKeyboard.h          FlxG::mouse    input/FlxMouse.h
//   FlxG::gamepads  input/FlxGamepadManager.h    FlxG::sound    sound/FlxSoundFrontEnd.h
//   FlxG::cameras   graphics/FlxCameraFrontEnd.h FlxG::bitmap   graphics/FlxBitmapFrontEnd.h
//   FlxG::random    util/FlxRandom.h             FlxG::save     save/FlxSave.h
//   FlxG::plugins, FlxG::inputs, FlxG::signals   core/FlxG.h (below)

#include "core/FlxRect.h"
#include "core/Ref.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class FlxBasic;
class FlxCamera;
class FlxGame;
class FlxState;
class FlxKeyboard;
class FlxMouse;
class FlxGamepadManager;
class FlxSoundFrontEnd;
class FlxCameraFrontEnd;
class FlxBitmapFrontEnd;
class FlxRandom;
class FlxSave;

// Something updated every step by the game, after the input devices (input managers) or before the
// state (plugins).
class FlxUpdatable {
public:
    virtual ~FlxUpdatable() = default;
    virtual void update(double elapsed) = 0;
    // Called on a state switch (before the old state is destroyed) and on a game reset.
    virtual void onStateSwitch() {}
    // Called when the keyboard, mouse and pads are reset (switch, substate, focus loss).
    virtual void reset() {}
};

// A list of callbacks; add returns nothing, remove is by the id add gave.
class FlxSignal {
public:
    int add(std::function<void()> fn);
    void remove(int id);
    void dispatch();
    void removeAll();

private:
    std::vector<std::pair<int, std::function<void()>>> handlers;
    int nextId = 1;
};

struct FlxSignalFrontEnd {
    FlxSignal preStateSwitch;
    FlxSignal postStateSwitch;
    FlxSignal preStateCreate;
    FlxSignal preUpdate;
    FlxSignal postUpdate;
    FlxSignal preDraw;
    FlxSignal postDraw;
    FlxSignal preGameReset;
    FlxSignal postGameReset;
    FlxSignal gameResized;
    FlxSignal focusGained;
    FlxSignal focusLost;
};

// Updated in the order added: the timer manager, then the tween manager, then user plugins.
struct FlxPluginFrontEnd {
    std::vector<FlxUpdatable*> list;
    void add(FlxUpdatable* plugin);
    void remove(FlxUpdatable* plugin);
};

// Input managers, updated in registration order each step (keys, mouse, gamepads, then added ones
// such as an action manager).
struct FlxInputFrontEnd {
    std::vector<FlxUpdatable*> list;
    bool resetOnStateSwitch = true;
    void add(FlxUpdatable* input);
    void remove(FlxUpdatable* input);
    void reset();
};

struct FlxG {
    // Game size in game pixels.
    static int width;
    static int height;
    // Seconds of the current step (already scaled by timeScale).
    static double elapsed;
    static double timeScale;
    static double maxElapsed;
    static bool fixedTimestep;
    static bool autoPause;
    static bool fullscreen;
    static FlxRect worldBounds;
    // The running game, or null outside one (unit tests).
    static FlxGame* game;

    static int getUpdateFramerate();
    static void setUpdateFramerate(int fps);
    static int getDrawFramerate();
    static void setDrawFramerate(int fps);

    // The current state (null before the first one is created).
    static FlxState* state();
    // Requests a switch at the start of the next step; the last request wins.
    static void switchState(Ref<FlxState> next);
    // The same, for a state of a known class: a default-constructible state of exactly that class
    // also learns how to make a fresh instance of itself, for resetState().
    template <typename T>
    static void switchState(Ref<T> next) {
        if constexpr (std::is_default_constructible_v<T>) {
            if (next && !next->factory && typeid(*next) == typeid(T))
                next->factory = [] { return make<T>(); };
        }
        switchState(Ref<FlxState>(std::move(next)));
    }
    // A fresh instance of the current state's class.
    static void resetState();
    static void resetGame();
    // The hub's numbers as a new game starts with them: no elapsed time, time scale 1, a fixed
    // step, auto-pause, camera zoom 1.
    static void resetTiming();
    // Every engine global as a fresh program has it, for a run that follows another in the same
    // process (tests, the replay tool): the hub's numbers and game size, no cameras (a new camera
    // takes the main camera's colour), the input devices at rest, full volume unmuted.
    static void resetGlobals();

    // Whether any object of a (an object or a group, walked deeply) overlaps any other object of b
    // (null: a against itself). Hitboxes include the motion since the last step; objects that do
    // not exist and objects outside worldBounds never overlap.
    static bool overlap(const Ref<FlxBasic>& a, const Ref<FlxBasic>& b = nullptr);

    // Opens a web page in the browser; "http://" is put in front of a link without a web scheme,
    // and only http(s) links open. False when refused or when nothing could open it.
    static bool openURL(const std::string& url, const std::string& target = "_blank");
    // Window-pixel layers drawn over every camera, below the mouse cursor (video, counters).
    static void addChildBelowMouse(const Ref<FlxBasic>& child);
    static void removeChild(const Ref<FlxBasic>& child);

    static FlxPluginFrontEnd plugins;
    static FlxInputFrontEnd inputs;
    static FlxSignalFrontEnd signals;

    static FlxKeyboard& keys;
    static FlxMouse& mouse;
    static FlxGamepadManager& gamepads;
    static FlxSoundFrontEnd& sound;
    static FlxCameraFrontEnd& cameras;
    static FlxBitmapFrontEnd& bitmap;
    static FlxRandom& random;
    static FlxSave& save;
    // The main camera (first of FlxG::cameras).
    static Ref<FlxCamera> camera;
};
