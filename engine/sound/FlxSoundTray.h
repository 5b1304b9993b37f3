#pragma once
// The volume tray: shown for a second on every volume change (with a beep), then slides up out of
// view; once hidden it stores "volume" and "mute" in the global save.

#include "core/Ref.h"

#include <functional>

class Sound;

class FlxSoundTray {
public:
    FlxSoundTray();
    ~FlxSoundTray();

    static constexpr int BAR_COUNT = 10;
    static constexpr double WIDTH = 80;
    static constexpr double HEIGHT = 30;
    // Seconds the tray stays put before it slides away.
    static constexpr double SHOW_TIME = 1.0;

    bool visible = false;
    bool active = false;
    double x = 0;
    double y = -HEIGHT;
    // No beep when set.
    bool silent = false;

    void show(bool up = false);
    void update(double elapsed);
    void draw();
    // Bars lit for the current global volume (none when muted).
    int barsLit() const;
    // Seconds left before the slide starts.
    double timeLeft() const { return timer; }

    // Where the tray stores the volume when it hides (the front end wires the global save).
    std::function<void(double volume, bool muted)> onHidden;

private:
    Ref<Sound> beep();
    double timer = 0;
    Ref<Sound> beepSound;
};
