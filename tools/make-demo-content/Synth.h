#pragma once
// Simple additive synthesis into a mono buffer: enveloped tones, a kick, a noise snare and hats.
// Noise comes from a fixed-seed generator, so every run makes the same samples.

#include <cstdint>
#include <vector>

enum class Wave { Sine, Square, Saw, Triangle };

class Synth {
public:
    Synth(int sampleRate, double seconds);

    int rate() const { return sampleRate; }
    std::vector<float>& samples() { return buffer; }
    const std::vector<float>& samples() const { return buffer; }

    // A note with a short attack and a release over its last 30 %, `vibrato` in semitones.
    void tone(double start, double length, double frequency, double gain, Wave wave, double vibrato = 0);
    // A tone gliding from one frequency to another (sound effects).
    void sweep(double start, double length, double fromHz, double toHz, double gain, Wave wave);
    void kick(double start, double gain);
    void snare(double start, double gain);
    void hat(double start, double gain);
    // Scales the buffer so its loudest sample sits at `peak`.
    void normalise(double peak = 0.8);

    static double noteHz(int midi);

private:
    double noise();

    int sampleRate;
    std::vector<float> buffer;
    std::uint32_t seed = 0x1234567u;
};
