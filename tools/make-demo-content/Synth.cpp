/*
 * Mixes synthesised voices into one mono float buffer. Each voice turns its start time into a
 * sample index, a negative start counting as zero, and adds to what is there until its length or
 * the buffer runs out, so voices overlap and late ones are cut short. Snare and hat draw from the
 * same noise state, so the order of their calls changes the samples. Sums may pass 1, hence
 * normalise comes after the last voice.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double TAU = 6.283185307179586;

// Phase counts cycles, not radians; flooring drops whole ones, so 2.25 and -0.75 both read as
// 0.25. Square and saw peak at 0.6, sine and triangle at 1.
double waveAt(Wave wave, double phase) {
    double f = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine:
        return std::sin(TAU * f);
    case Wave::Square:
        return f < 0.5 ? 0.6 : -0.6;
    case Wave::Saw:
        return (2 * f - 1) * 0.6;
    case Wave::Triangle:
        return 1 - 4 * std::fabs(f - 0.5);
    }
    return 0;
}
} // namespace

Synth::Synth(int rate, double seconds)
    : sampleRate(rate), buffer(size_t(std::max(0.0, seconds) * rate), 0.0f) {}

double Synth::noteHz(int midi) {
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Synth::noise() {
    // Relies on unsigned wrap-around at 32 bits.
    seed = seed * 1664525u + 1013904223u;
    // Takes the top 24 bits, as the low bits of such a generator repeat soon, and maps them to -1
    // up to just below 1.
    return (seed >> 8) / double(1u << 24) * 2 - 1;
}

void Synth::tone(double start, double length, double frequency, double gain, Wave wave, double vibrato) {
    size_t first = size_t(std::max(0.0, start) * sampleRate);
    size_t count = size_t(length * sampleRate);
    double phase = 0;
    // A steady sine is turned by a rotating phasor: far cheaper than a sine call per sample.
    bool phasor = wave == Wave::Sine && vibrato == 0;
    // Starting at (0, 1) makes the real part begin at zero and run as minus the sine.
    double re = 0, im = 1, stepRe = std::cos(TAU * frequency / sampleRate),
           stepIm = std::sin(TAU * frequency / sampleRate);
    double releaseStart = length * 0.7;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        double t = double(i) / sampleRate;
        double env = std::min(1.0, t / 0.01);
        // For a 1 s note the release starts at 0.7 s and is at half level at 0.85 s.
        if (t > releaseStart) env *= std::max(0.0, (length - t) / (length - releaseStart + 1e-9));
        double value;
        if (phasor) {
            value = re;
            double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
            // Rounding lets the phasor's length drift, so it is pulled back to 1 every 1024
            // samples.
            if ((i & 1023) == 1023) {
                double norm = std::sqrt(re * re + im * im);
                re /= norm, im /= norm;
            }
        } else {
            double hz = vibrato == 0 ? frequency
                                     : frequency * std::pow(2.0, vibrato * std::sin(TAU * 5.5 * t) / 12.0);
            phase += hz / sampleRate;
            value = waveAt(wave, phase);
        }
        buffer[first + i] += float(gain * env * value);
    }
}

void Synth::sweep(double start, double length, double fromHz, double toHz, double gain, Wave wave) {
    size_t first = size_t(std::max(0.0, start) * sampleRate);
    size_t count = size_t(length * sampleRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        double u = double(i) / count;
        // Phase is summed step by step because the frequency changes; multiplying the current
        // frequency by time would bend the pitch wrongly.
        phase += (fromHz + (toHz - fromHz) * u) / sampleRate;
        double env = std::min(1.0, u / 0.05) * (1 - u);
        buffer[first + i] += float(gain * env * waveAt(wave, phase));
    }
}

void Synth::kick(double start, double gain) {
    size_t first = size_t(std::max(0.0, start) * sampleRate);
    size_t count = size_t(0.18 * sampleRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        double t = double(i) / sampleRate;
        // The pitch drops from 155 Hz towards 45 Hz.
        phase += (45 + 110 * std::exp(-t * 30)) / sampleRate;
        buffer[first + i] += float(gain * std::exp(-t * 18) * std::sin(TAU * phase));
    }
}

void Synth::snare(double start, double gain) {
    size_t first = size_t(std::max(0.0, start) * sampleRate);
    size_t count = size_t(0.15 * sampleRate);
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        double t = double(i) / sampleRate;
        double body = std::sin(TAU * 190 * t) * std::exp(-t * 40);
        buffer[first + i] += float(gain * (noise() * std::exp(-t * 22) * 0.8 + body * 0.4));
    }
}

void Synth::hat(double start, double gain) {
    size_t first = size_t(std::max(0.0, start) * sampleRate);
    size_t count = size_t(0.04 * sampleRate);
    double last = 0;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        double t = double(i) / sampleRate;
        double n = noise();
        // A first difference makes the noise bright.
        buffer[first + i] += float(gain * (n - last) * 0.5 * std::exp(-t * 90));
        last = n;
    }
}

void Synth::normalise(double peak) {
    float loudest = 0;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has nothing to scale and would divide by zero.
    if (loudest <= 0) return;
    float k = float(peak / loudest);
    for (float& s : buffer) s *= k;
}
