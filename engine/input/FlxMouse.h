#pragma once
// The mouse front end (FlxG::mouse). Positions arrive in game pixels; each step update() works out
// the main camera's screen and world positions, justMoved and the wheel of the last wheel event.

#include "core/FlxG.h"
#include "core/FlxPoint.h"
#include "core/Ref.h"
#include "input/FlxInput.h"

#include <functional>
#include <utility>
#include <vector>

class FlxCamera;
class FlxObject;

class FlxMouse : public FlxUpdatable {
public:
    bool enabled = true;
    // True draws the engine cursor (and hides the OS one).
    bool visible = true;
    bool useSystemCursor = false;

    // World position for the main camera and its camera-local position, truncated, per step.
    int x = 0;
    int y = 0;
    int screenX = 0;
    int screenY = 0;
    // Delta of the last wheel event since the previous step (+ = up), else 0.
    int wheel = 0;

    bool pressed() const { return left.pressed(); }
    bool justPressed() const { return left.justPressed(); }
    bool justReleased() const { return left.justReleased(); }
    bool released() const { return left.released(); }
    bool pressedRight() const { return right.pressed(); }
    bool justPressedRight() const { return right.justPressed(); }
    bool justReleasedRight() const { return right.justReleased(); }
    bool pressedMiddle() const { return middle.pressed(); }
    bool justPressedMiddle() const { return middle.justPressed(); }
    bool justReleasedMiddle() const { return middle.justReleased(); }
    bool justMoved() const { return moved; }

    // Position inside a camera (main camera when null): (mouse − cam.xy + 0.5·size·(zoom−1)) / zoom.
    FlxPoint getScreenPosition(const Ref<FlxCamera>& camera = nullptr) const;
    // Screen position plus the camera scroll.
    FlxPoint getWorldPosition(const Ref<FlxCamera>& camera = nullptr) const;
    // Game-pixel position of the pointer, as the OS reported it.
    FlxPoint getGamePosition() const { return {gameX, gameY}; }
    // Whether the point (x, y) — the main-camera world position, also for other cameras — lies in
    // the object's screen box for that camera.
    bool overlaps(const FlxObject& object, const Ref<FlxCamera>& camera = nullptr) const;

    void update(double elapsed) override;
    void reset() override;
    // Puts the pointer where a fresh program has it: at the game's corner, not moved. A state switch
    // keeps it (the pointer stays where the player left it); a new run does not.
    void forgetPosition();

    // Raw button-up listeners (button 0 left, 1 right, 2 middle), run as the OS event arrives, after the
    // button state is recorded. Safe to add or remove from inside a listener.
    int addUpListener(std::function<void(int button)> listener);
    void removeUpListener(int id);

    // OS path. Buttons: 0 left, 1 right, 2 middle.
    void onMove(double gameX, double gameY);
    void onButton(int button, bool down);
    void onWheel(int delta);

    // FlxG::camera; without one (no game running), game pixels are used as they are.
    Ref<FlxCamera> mainCamera() const;

    // Pure camera maths, shared with other widgets.
    static FlxPoint toCameraScreen(double gameX, double gameY, double camX, double camY, double camW,
                                   double camH, double zoom);

private:
    FlxInput left{0};
    FlxInput right{1};
    FlxInput middle{2};
    double gameX = 0;
    double gameY = 0;
    double lastGameX = 0;
    double lastGameY = 0;
    bool moved = false;
    int pendingWheel = 0;
    bool wheelPending = false;
    std::vector<std::pair<int, std::function<void(int)>>> upListeners;
    int nextListenerId = 1;
};
