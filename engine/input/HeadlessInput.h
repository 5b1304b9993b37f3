#pragma once
// Input without a window: the calls below feed the devices through the same entry points as the SDL
// path (key state first, then the raw listeners). A script of (step, event) pairs can be queued and
// applied by the harness before each step with applyBefore(step).

#include "input/FlxGamepad.h"

#include <cstdint>
#include <string>
#include <vector>

class HeadlessInput {
public:
    struct Event {
        enum class Kind {
            KEY_DOWN,
            KEY_UP,
            TEXT,
            MOUSE_MOVE,
            MOUSE_DOWN,
            MOUSE_UP,
            MOUSE_WHEEL,
            PAD_CONNECT,
            PAD_DISCONNECT,
            PAD_BUTTON_DOWN,
            PAD_BUTTON_UP,
            PAD_AXIS
        };
        Kind kind = Kind::KEY_DOWN;
        // Key code, mouse button (0 left, 1 right, 2 middle), wheel delta, pad button id or axis index.
        int code = 0;
        bool repeat = false;
        double x = 0;
        double y = 0;
        // Pad number as the injector counts them (0 = first injected pad).
        int pad = 0;
        std::string text;
    };

    static void keyDown(int keyCode, bool repeat = false);
    static void keyUp(int keyCode);
    static void text(const std::string& utf8);
    static void mouseMove(double gameX, double gameY);
    static void mouseDown(int button = 0);
    static void mouseUp(int button = 0);
    static void mouseWheel(int delta);
    // Connects a virtual pad; returns its injector number (used by the pad calls), not its slot.
    static int padConnect(const std::string& name = "Virtual pad");
    static void padDisconnect(int pad);
    static void padButton(int pad, int inputID, bool down);
    static void padAxis(int pad, FlxGamepad::Axis axis, double value);

    static void apply(const Event& event);

    // Scripted input: events queued for a step, applied in queue order by applyBefore(step).
    static void schedule(std::uint64_t step, Event event);
    static void applyBefore(std::uint64_t step);
    static void clearScript();
    static std::size_t pending();
};
