#include "sound/FlxSoundTray.h"

#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FlxSoundTray::FlxSoundTray() = default;
FlxSoundTray::~FlxSoundTray() = default;

Ref<Sound> FlxSoundTray::beep() {
    if (!beepSound) {
        // A short decaying 880 Hz tone, made here so the tray needs no asset file.
        int rate = FlxG::sound.sampleRate();
        int n = rate / 20;
        std::vector<float> s(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            double t = double(i) / rate;
            s[size_t(i)] = float(0.3 * std::sin(2 * std::numbers::pi * 880 * t) * std::exp(-t * 60));
        }
        beepSound = Sound::fromSamples(std::move(s), 1, rate);
    }
    return beepSound;
}

void FlxSoundTray::show(bool up) {
    if (!silent) FlxG::sound.play(beep());
    timer = SHOW_TIME;
    y = 0;
    visible = true;
    active = true;
}

void FlxSoundTray::update(double elapsed) {
    if (!active) return;
    if (timer > 0) {
        timer -= elapsed;
        return;
    }
    if (y > -HEIGHT) {
        y -= elapsed * std::max<double>(FlxG::height, HEIGHT) * 2;
        if (y <= -HEIGHT) {
            y = -HEIGHT;
            visible = false;
            active = false;
            if (onHidden) onHidden(FlxG::sound.volume(), FlxG::sound.muted());
        }
    }
}

int FlxSoundTray::barsLit() const {
    if (FlxG::sound.muted()) return 0;
    return int(std::floor(FlxG::sound.volume() * BAR_COUNT + 0.5));
}

void FlxSoundTray::draw() {}
