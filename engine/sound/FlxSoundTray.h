#pragma once
// The volume tray: shown at the top of the window for a second on every volume change (with a
// beep), then it slides up out of view; once hidden it stores "volume" and "mute" in the global
// save. Drawn over everything, in window pixels.

#include "core/FlxBasic.h"
#include "core/Ref.h"

#include <functional>
#include <vector>

class FlxSprite;
class FlxText;
class Sound;

class FlxSoundTray : public FlxBasic {
public:
    FlxSoundTray();
    ~FlxSoundTray() override;

    static constexpr int BAR_COUNT = 10;
    // Window pixels per tray pixel: the tray is laid out at 80 x 30 and drawn twice that size.
    static constexpr double SCALE = 2;
    static constexpr double WIDTH = 80 * SCALE;
    static constexpr double HEIGHT = 30 * SCALE;
    // Seconds the tray stays put before it slides away.
    static constexpr double SHOW_TIME = 1.0;

    // Window position of the top-left corner; x centres the tray when shown.
    double x = 0;
    double y = -HEIGHT;
    // No beep when set.
    bool silent = false;

    void show(bool up = false);
    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.system.ui.FlxSoundTray"; }
    // Bars lit for the current global volume (none when muted).
    int barsLit() const;
    // Seconds left before the slide starts.
    double timeLeft() const { return timer; }

    // Where the tray stores the volume when it hides (the front end wires the global save).
    std::function<void(double volume, bool muted)> onHidden;

private:
    Ref<Sound> beep();
    void build();
    double timer = 0;
    Ref<Sound> beepSound;
    Ref<FlxSprite> background;
    Ref<FlxText> label;
    std::vector<Ref<FlxSprite>> bars;
};
