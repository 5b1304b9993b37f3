#pragma once
// FlxG::cameras: the camera list (later ones draw on top), the default draw list, and effects over
// every camera. The game loop calls update(), and around the state's draw lock(), render(), unlock().

#include "core/FlxAxes.h"
#include "core/Ref.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class FlxCamera;

class FlxCameraFrontEnd {
public:
    std::vector<Ref<FlxCamera>> list;
    // Cameras that objects without their own list draw on. Shared with FlxBasic.
    std::vector<Ref<FlxCamera>>& defaults();

    // Stacked above the earlier cameras; ID = index.
    Ref<FlxCamera> add(Ref<FlxCamera> camera, bool defaultDrawTarget = true);
    void remove(const Ref<FlxCamera>& camera, bool destroy = true);
    // Destroys all cameras; `newCamera` (or a new game-sized one) becomes the only and main one,
    // keeping the old main camera's bgColor.
    void reset(Ref<FlxCamera> newCamera = nullptr);
    // Destroys all cameras; `layers` are drawn in order, the first as the main camera and the only
    // default draw target, the later ones with a clear background so the first shows through.
    void resetLayers(std::initializer_list<Ref<FlxCamera>> layers);
    // Destroys all cameras and leaves none, as before the first game.
    void clear();
    void setDefaultDrawTarget(const Ref<FlxCamera>& camera, bool value);

    uint32_t getBgColor() const;
    void setBgColor(uint32_t color);

    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, std::function<void()> onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = nullptr,
               bool force = true, FlxAxes axes = FlxAxes::XY);

    void update(double elapsed);
    void lock();
    void render();
    void unlock();
};
