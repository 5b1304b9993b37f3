/*
 * Runs the tray as a small cycle driven by show(), update() and draw(). show() starts the timer,
 * update() waits it out and then slides y up until the tray is hidden and onHidden is called, and
 * draw() makes the sprites when needed and places them from x and y.
 */
#include "sound/FlxSoundTray.h"

#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxGraphic.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

FlxSoundTray::FlxSoundTray() {
    visible = false;
    active = false;
}

FlxSoundTray::~FlxSoundTray() = default;

Ref<Sound> FlxSoundTray::beep() {
    if (!beepSound) {
        // A short decaying 880 Hz tone, made here so the tray needs no asset file.
        int rate = FlxG::sound.sampleRate();
        // A twentieth of a second: 2205 samples at 44100 Hz. By the end the decay is exp(-3),
        // about 0.05, so the tone stops without a loud click.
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

void FlxSoundTray::build() {
    // A game reset empties the bitmap cache under the tray's sprites; they are made again then.
    auto lost = [](const Ref<FlxSprite>& s) { return !s->getGraphic() || s->getGraphic()->isDestroyed(); };
    // Rebuilt only if a graphic is gone; otherwise the same sprites serve every frame.
    if (background && !lost(background) && std::none_of(bars.begin(), bars.end(), lost)) return;
    bars.clear();
    background = make<FlxSprite>();
    background->makeGraphic(int(WIDTH), int(HEIGHT), 0xFF000000);
    background->alpha = 0.5;
    label = make<FlxText>(0, 0, WIDTH, "VOLUME", int(8 * SCALE));
    label->setAlignment(FlxTextAlign::CENTER);
    for (int i = 0; i < BAR_COUNT; ++i) {
        // Bars rise left to right, 4 tray pixels wide, one pixel taller each.
        auto bar = make<FlxSprite>();
        bar->makeGraphic(int(4 * SCALE), int((i + 1) * SCALE), 0xFFFFFFFF);
        bars.push_back(bar);
    }
}

// Calling this mid-slide puts the tray back at the top with a full timer, so onHidden waits for
// the last change.
void FlxSoundTray::show(bool up) {
    if (destroyed) return;
    if (!silent) FlxG::sound.play(beep());
    timer = SHOW_TIME;
    y = 0;
    visible = true;
    active = true;
}

void FlxSoundTray::update(double elapsed) {
    if (!active) return;
    if (timer > 0) {
        // The step that uses up the timer still returns; sliding starts with the next one.
        timer -= elapsed;
        return;
    }
    if (y > -HEIGHT) {
        // Two screen heights per second: at a height of 720 that is 1440 pixels, so the 60-pixel
        // tray leaves in about 0.04 s. The lower bound keeps it moving when the height is 0.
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
    // Rounds to the nearest bar: 0.34 gives 3.9, so 3 bars.
    return int(std::floor(FlxG::sound.volume() * BAR_COUNT + 0.5));
}

void FlxSoundTray::draw() {
    if (destroyed || !visible) return;
    build();
    auto cam = getCamera();
    double width = cam ? cam->width : FlxG::width;
    x = std::floor((width - WIDTH) / 2);
    auto place = [&](FlxSprite& s, double dx, double dy) {
        s.cameras = cameras;
        s.setPosition(x + dx, y + dy);
        s.draw();
    };
    place(*background, 0, 0);
    place(*label, 0, 16 * SCALE);
    int lit = barsLit();
    for (int i = 0; i < BAR_COUNT; ++i) {
        bars[size_t(i)]->alpha = i < lit ? 1.0 : 0.5;
        // Bar i starts at 14 - i and is i + 1 tall, so all the bars end at 15 and share a
        // baseline.
        place(*bars[size_t(i)], (10 + 6 * i) * SCALE, (14 - i) * SCALE);
    }
}

void FlxSoundTray::destroy() {
    // Each pointer is tested because a tray that was never drawn has no sprites.
    if (background) background->destroy();
    if (label) label->destroy();
    for (auto& b : bars) b->destroy();
    bars.clear();
    background = nullptr;
    label = nullptr;
    FlxBasic::destroy();
}
