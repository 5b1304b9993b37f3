#pragma once
// Things drawn after every camera, in window pixels, in the order added, with the cursor on top
// (the frame-rate counter, the video bitmap). Per-frame and resize callbacks let them follow the
// window.

#include "core/Ref.h"

#include <functional>
#include <vector>

class FlxBasic;
class FlxCamera;

class WindowOverlay {
public:
    static WindowOverlay& instance();

    void add(const Ref<FlxBasic>& child);
    void remove(const Ref<FlxBasic>& child);
    const std::vector<Ref<FlxBasic>>& children() const { return list; }
    Ref<FlxBasic> cursor;

    // Called once per drawn frame, before the children draw.
    int onFrame(std::function<void()> fn);
    // Called with the new window size after it changes.
    int onResize(std::function<void(int, int)> fn);
    void removeCallback(int id);

    // The camera the children draw on (window pixels, no zoom, transparent).
    Ref<FlxCamera> camera();

    // Called by the game loop after the cameras render.
    void render();
    // Called by the game loop when the window size changes.
    void windowResized(int width, int height);
    void clear();

private:
    std::vector<Ref<FlxBasic>> list;
    std::vector<std::pair<int, std::function<void()>>> frameCallbacks;
    std::vector<std::pair<int, std::function<void(int, int)>>> resizeCallbacks;
    Ref<FlxCamera> cam;
    int nextId = 1;
};
