#include "OptionsArt.h"

#include "ContentWriter.h"
#include "OggEncoder.h"
#include "SoundArt.h"
#include "Synth.h"

namespace {

void offsetSong(ContentWriter& out) {
    constexpr double BPM = 128;
    constexpr int BEATS = 32; // eight bars of four
    const double beat = 60.0 / BPM;
    Synth s(SoundArt::SAMPLE_RATE, BEATS * beat);
    for (int b = 0; b < BEATS; ++b) {
        const double t = b * beat;
        // A short, sharp click on the beat itself, higher on the first beat of a bar.
        s.tone(t, 0.03, Synth::noteHz(b % 4 == 0 ? 96 : 88), 0.8, Wave::Square);
        if (b % 2 == 0) s.kick(t, 0.6);
        s.tone(t, beat * 0.8, Synth::noteHz(b % 8 < 4 ? 48 : 43), 0.12, Wave::Triangle);
    }
    s.normalise(0.7);
    out.write("assets/music/offsetSong.ogg", OggEncoder::encode(s.samples(), s.rate()));
}

} // namespace

std::vector<std::function<void(ContentWriter&)>> OptionsArt::jobs() {
    return {offsetSong};
}
