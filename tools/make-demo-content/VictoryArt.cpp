/*
 * Builds two pieces of content, a star animation and a chime, each as a job that starts from
 * nothing and writes through the ContentWriter it is given. The jobs share no state, so neither
 * depends on the other having run.
 */
#include "VictoryArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "OggEncoder.h"
#include "SoundArt.h"
#include "SparrowAtlas.h"
#include "Synth.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A five-pointed star that rises from below its frame and grows as it comes.
void star(ContentWriter& out) {
    constexpr int SIZE = 160, FRAMES = 8;
    std::vector<Canvas> frames;
    for (int f = 0; f < FRAMES; ++f) {
        Canvas c(SIZE, SIZE, 0);
        // Runs from 1/8 to 1, so the centre climbs from y 150 to 80 while the outer radius grows
        // from 26.25 to 70.
        const double t = (f + 1) / double(FRAMES);
        const double cx = SIZE / 2.0, cy = SIZE * (1 - 0.5 * t), outer = 20 + 50 * t, inner = outer * 0.45;
        std::vector<Vec2> points;
        for (int i = 0; i < 10; ++i) {
            // Starts at the top, since y grows downwards, and steps 36 degrees between tips and
            // notches.
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            const double r = i % 2 == 0 ? outer : inner;
            points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
        }
        c.fillPolygon(points, 0xFFFFD23C);
        c.fillCircle(cx, cy, inner * 0.5, 0xFFFFF2B0);
        frames.push_back(std::move(c));
    }
    SparrowAtlas atlas;
    atlas.addAnimation("star_normal", frames);
    atlas.write(out, "assets/images/star");
}

// Three rising bell notes.
void coinCollect(ContentWriter& out) {
    Synth s(SoundArt::SAMPLE_RATE, 0.6);
    const int notes[] = {84, 88, 91};
    // Notes overlap; the last ends at 0.51 s, inside the 0.6 s buffer.
    for (int i = 0; i < 3; ++i) s.tone(i * 0.08, 0.35, Synth::noteHz(notes[i]), 0.5, Wave::Sine);
    s.normalise(0.7);
    out.write("assets/sounds/coincollect.ogg", OggEncoder::encode(s.samples(), s.rate()));
}

} // namespace

std::vector<std::function<void(ContentWriter&)>> VictoryArt::jobs() {
    return {star, coinCollect};
}
