#pragma once
// Blinks an object by toggling its visibility every `interval` seconds for `duration` seconds, then
// leaves it with `endVisibility`. One flicker per object.

#include "core/FlxObject.h"
#include "core/Ref.h"

#include <functional>

class FlxTimer;

class FlxFlicker {
public:
    using Callback = std::function<void(FlxFlicker&)>;

    // duration ≤ 0 flickers until stopped. An object already flickering is restarted when
    // forceRestart, else its running flicker is returned.
    static Ref<FlxFlicker> flicker(const Ref<FlxObject>& object, double duration = 1, double interval = 0.04,
                                   bool endVisibility = true, bool forceRestart = true,
                                   Callback completionCallback = nullptr,
                                   Callback progressCallback = nullptr);
    static bool isFlickering(const FlxObject* object);
    // Stops it and makes the object visible.
    static void stopFlickering(const FlxObject* object);

    std::weak_ptr<FlxObject> object;
    bool endVisibility = true;
    double duration = 0;
    double interval = 0;
    Callback completionCallback;
    Callback progressCallback;
    Ref<FlxTimer> timer;

    void stop();

private:
    void tick();
    void release();
};
