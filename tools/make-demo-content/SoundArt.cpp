/*
 * Builds a list of jobs, each of which synthesises one sound or tune and writes it as an Ogg file.
 * Music jobs lay out drums, bass and chords bar by bar through tune, while effect jobs run a small
 * drawing function on an empty Synth. Both end in save, which levels the result and encodes it.
 * Nothing is synthesised while the list is being built, so whatever a job needs has to be captured
 * by value.
 */
#include "SoundArt.h"

#include "ContentWriter.h"
#include "OggEncoder.h"
#include "Synth.h"

#include <string>

namespace {
using Job = std::function<void(ContentWriter&)>;

// Changes the synth it is given: normalise works in place, and it must come before samples() is
// read for encoding.
void save(ContentWriter& out, const std::string& path, Synth& synth) {
    synth.normalise(0.7);
    out.write(path, OggEncoder::encode(synth.samples(), synth.rate()));
}

// A short looping tune: drums, bass and a chord arpeggio over four chords of one bar each.
void tune(Synth& s, double bpm, int bars, const std::vector<int>& roots, double swing, Wave lead,
          bool drums) {
    double beat = 60.0 / bpm;
    for (int bar = 0; bar < bars; ++bar) {
        // Roots repeat when there are more bars than chords: with 6 bars and 4 roots, bars 4 and 5
        // use the first two again. The list must not be empty, as its size is the divisor.
        int root = roots[size_t(bar) % roots.size()];
        for (int b = 0; b < 4; ++b) {
            double t = (bar * 4 + b) * beat;
            if (drums) {
                if (b % 2 == 0)
                    s.kick(t, 0.9);
                else
                    s.snare(t, 0.5);
                // The hat falls on the half beat, and swing pushes it later by that fraction of a
                // beat.
                s.hat(t + beat / 2 + swing * beat, 0.25);
            }
            s.tone(t, beat * 0.9, Synth::noteHz(root - 12), 0.35, Wave::Triangle);
            static constexpr int ARP[4] = {0, 4, 7, 12};
            s.tone(t, beat * 0.45, Synth::noteHz(root + 12 + ARP[b]), 0.16, lead);
            // The off-beat note runs two steps ahead in the arpeggio. With root 60 the bar plays
            // 72 79, 76 84, 79 72, 84 76. This note ends at 0.95 of its beat, so even the last one
            // finishes before the tune does.
            s.tone(t + beat / 2, beat * 0.45, Synth::noteHz(root + 12 + ARP[(b + 2) % 4]), 0.12, lead);
        }
        // A quiet major triad, root, +4 and +7, held for the whole bar beneath the arpeggio.
        for (int n : {0, 4, 7}) s.tone(bar * 4 * beat, beat * 4, Synth::noteHz(root + n), 0.06, Wave::Sine);
    }
}

Job music(const std::string& path, double bpm, int bars, std::vector<int> roots, Wave lead, bool drums) {
    return [=](ContentWriter& out) {
        // The length is exactly the bars' worth of beats, so the loop point falls on a bar line: 8
        // bars at 102 BPM are 32 beats, about 18.8 seconds.
        Synth s(SoundArt::SAMPLE_RATE, bars * 4 * 60.0 / bpm);
        tune(s, bpm, bars, roots, 0.0, lead, drums);
        save(out, path, s);
    };
}

Job effect(const std::string& path, double seconds, std::function<void(Synth&)> draw) {
    return [=](ContentWriter& out) {
        Synth s(SoundArt::SAMPLE_RATE, seconds);
        draw(s);
        save(out, path, s);
    };
}
} // namespace

std::vector<Job> SoundArt::jobs() {
    std::vector<Job> list;
    // Menu music at the title screen's tempo; pause tracks; game-over tracks.
    list.push_back(music("assets/music/freakyMenu.ogg", 102, 8, {60, 57, 65, 67}, Wave::Square, true));
    list.push_back(
        music("assets/shared/music/breakfast.ogg", 90, 6, {62, 59, 55, 57}, Wave::Triangle, false));
    list.push_back(music("assets/shared/music/tea-time.ogg", 80, 5, {65, 62, 58, 60}, Wave::Sine, false));
    list.push_back(music("assets/music/Foldedpart1.ogg", 100, 2, {57, 53}, Wave::Saw, false));
    list.push_back(music("assets/music/Foldedloop.ogg", 100, 4, {57, 53, 55, 52}, Wave::Saw, true));
    // The notes enter 0.12 apart, and each is shortened by its own delay, so all four stop
    // together at 1.8 seconds. The rest of the file leaves room after them.
    list.push_back(effect("assets/music/Foldedconfirm.ogg", 2.5, [](Synth& s) {
        for (int i = 0; i < 4; ++i)
            s.tone(i * 0.12, 1.8 - i * 0.12, Synth::noteHz(69 + i * 4), 0.3, Wave::Square);
    }));
    for (const char* suffix : {"", "-pixel"}) {
        // Testing the first character tells whether there is a suffix: square wave with one, saw
        // without. The same wave is then used for the tones and sweeps of this pass.
        Wave w = *suffix ? Wave::Square : Wave::Saw;
        list.push_back(
            music(std::string("assets/music/gameOver") + suffix + ".ogg", 100, 4, {57, 53, 55, 52}, w, true));
        list.push_back(effect(std::string("assets/music/gameOverEnd") + suffix + ".ogg", 3, [w](Synth& s) {
            // Staggered entries with a common end again, here at 2.5 of the 3 seconds.
            for (int i = 0; i < 3; ++i) s.tone(i * 0.15, 2.5 - i * 0.15, Synth::noteHz(64 + i * 3), 0.3, w);
        }));
        // Countdown: three ticks and a higher "go".
        const int pitches[4] = {72, 74, 76, 84};
        const char* names[4] = {"intro3", "intro2", "intro1", "introGo"};
        for (int i = 0; i < 4; ++i)
            list.push_back(
                effect(std::string("assets/sounds/") + names[i] + suffix + ".ogg", 0.5, [=](Synth& s) {
                    // The last of the four is held longer, 0.45 against 0.25, and still ends
                    // within the half second. The pitches array is copied into the job, since the
                    // loop's own copy is gone by the time the job runs.
                    s.tone(0, i == 3 ? 0.45 : 0.25, Synth::noteHz(pitches[i]), 0.5, w);
                    s.kick(0, 0.4);
                }));
        list.push_back(
            effect(std::string("assets/sounds/vlm_loss_sfx") + suffix + ".ogg", 1.6, [w](Synth& s) {
                s.sweep(0, 1.5, 660, 110, 0.6, w);
                s.snare(0, 0.5);
            }));
    }
    for (int i = 1; i <= 3; ++i)
        list.push_back(effect("assets/sounds/missnote" + std::to_string(i) + ".ogg", 0.4, [i](Synth& s) {
            // Each variant sits lower than the one before: the first slides from 270 to 110 Hz,
            // the third from 210 to 90 Hz.
            s.sweep(0, 0.35, 300 - i * 30, 120 - i * 10, 0.6, Wave::Saw);
        }));
    list.push_back(effect("assets/sounds/hitsound.ogg", 0.12, [](Synth& s) {
        s.tone(0, 0.1, 1760, 0.5, Wave::Sine);
        s.hat(0, 0.6);
    }));
    list.push_back(effect("assets/sounds/scrollMenu.ogg", 0.12,
                          [](Synth& s) { s.tone(0, 0.1, 988, 0.5, Wave::Square); }));
    list.push_back(effect("assets/sounds/confirmMenu.ogg", 0.9, [](Synth& s) {
        s.tone(0, 0.3, 784, 0.4, Wave::Square);
        // Enters while the first note still sounds and ends at 0.8, just inside the file's 0.9
        // seconds.
        s.tone(0.1, 0.7, 1175, 0.4, Wave::Square);
    }));
    list.push_back(effect("assets/sounds/cancelMenu.ogg", 0.35,
                          [](Synth& s) { s.sweep(0, 0.3, 600, 300, 0.5, Wave::Square); }));
    list.push_back(effect("assets/sounds/dialogue.ogg", 0.06,
                          [](Synth& s) { s.tone(0, 0.05, 660, 0.4, Wave::Square); }));
    return list;
}
