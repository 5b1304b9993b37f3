#include "ChartEditorArt.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "OggEncoder.h"
#include "SoundArt.h"
#include "SparrowAtlas.h"
#include "Synth.h"

#include <string>
#include <vector>

namespace {

void sound(ContentWriter& out, const std::string& name, double seconds, double hz, Wave wave) {
    Synth s(SoundArt::SAMPLE_RATE, seconds);
    s.tone(0, seconds * 0.8, hz, 0.5, wave);
    s.normalise(0.7);
    out.write("assets/sounds/" + name + ".ogg", OggEncoder::encode(s.samples(), s.rate()));
}

} // namespace

void ChartEditorArt::generate(ContentWriter& out) {
    // The metronome's click and one hit sound per direction for charts sung by the third character.
    sound(out, "Metronome_Tick", 0.05, 2093, Wave::Square);
    for (int d = 1; d <= 4; d++)
        sound(out, "GF_" + std::to_string(d), 0.12, 523.25 * (1 + 0.25 * d), Wave::Sine);

    Canvas desat(1286, 730, 0xFF9A9A9A);
    for (int y = 0; y < 730; y += 40) desat.fillRect(0, y, 1286, 20, 0xFFA8A8A8);
    out.write("assets/images/menuDesat.png", desat.png());

    // A white diamond on a dark disc: reads as "something happens here" at cell size.
    Canvas marker(40, 40);
    marker.fillCircle(20, 20, 19, 0xFF303040);
    marker.fillPolygon({{20, 4}, {36, 20}, {20, 36}, {4, 20}}, 0xFFFFFFFF);
    marker.fillPolygon({{20, 11}, {29, 20}, {20, 29}, {11, 20}}, 0xFF60C0FF);
    out.write("assets/images/eventArrow.png", marker.png());

    // One bar per snap, from wide (4 steps) to narrow (half a step).
    const std::uint32_t colours[5] = {0xFFFF4040, 0xFF4080FF, 0xFFB040FF, 0xFF40E060, 0xFFFFD040};
    std::vector<Canvas> frames;
    for (int i = 0; i < 5; i++) {
        Canvas c(24, 24);
        c.fillRect(0, 8, 24, 8, 0xFF101010);
        c.fillRect(2, 10, 20 - i * 4, 4, colours[i]);
        frames.push_back(c);
    }
    SparrowAtlas atlas;
    atlas.addAnimation("chart_quant", frames);
    atlas.write(out, "assets/images/chart_quant");
}
