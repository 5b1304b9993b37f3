#include "platform/AudioNullDevice.h"
#include "sound/Sound.h"
#include "sound/SoundMixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// A ramp that differs at every frame, so an offset by one frame shows.
Ref<Sound> ramp(int frames, int channels, float scale = 1.0f) {
    std::vector<float> s(size_t(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[size_t(i) * channels + c] = scale * float(i + 1) / float(frames) * (c ? -1.0f : 1.0f);
    return Sound::fromSamples(std::move(s), channels, 44100);
}

struct Rig {
    SoundMixer mixer{44100};
    AudioNullDevice device{44100, 512};
    Rig() {
        device.start([this](float* out, int n, double t) { mixer.render(out, n, t); });
        mixer.setClock([this] { return device.now(); }, 0);
    }
    std::vector<float> pull(int frames) {
        std::vector<float> out(size_t(frames) * 2);
        device.pull(out.data(), frames);
        return out;
    }
};

} // namespace

TEST(SoundMixer, TwoVoicesMixToTheExactSumWithGainAndPan) {
    Rig rig;
    auto a = ramp(3000, 2);
    auto b = ramp(1000, 1, 0.5f);
    auto va = rig.mixer.addVoice(a);
    auto vb = rig.mixer.addVoice(b);
    rig.mixer.setGain(va, 0.5f, 0.25f);
    rig.mixer.setGain(vb, 1.0f, 0.0f);
    rig.mixer.start(va, 100);
    rig.mixer.start(vb, 0);
    auto out = rig.pull(1500);
    for (int i = 0; i < 1500; ++i) {
        float bl = i < 1000 ? b->samples[size_t(i)] : 0.0f;
        float wantL = 0.0f + a->samples[size_t(100 + i) * 2] * 0.5f;
        wantL += bl * 1.0f;
        float wantR = 0.0f + a->samples[size_t(100 + i) * 2 + 1] * 0.25f;
        wantR += bl * 0.0f;
        ASSERT_EQ(out[size_t(i) * 2], wantL) << "frame " << i;
        ASSERT_EQ(out[size_t(i) * 2 + 1], wantR) << "frame " << i;
    }
    EXPECT_DOUBLE_EQ(rig.mixer.playhead(va), 1600);
    EXPECT_FALSE(rig.mixer.isPlaying(vb));
}

TEST(SoundMixer, EndsOnceAndLoopsSampleExactlyAtTheLoopFrame) {
    Rig rig;
    auto s = ramp(1000, 1);
    auto once = rig.mixer.addVoice(s);
    auto loop = rig.mixer.addVoice(s);
    rig.mixer.setGain(loop, 0.0f, 1.0f); // loop on the right, once on the left
    rig.mixer.setGain(once, 1.0f, 0.0f);
    rig.mixer.setLoop(once, false, 0, 800);
    rig.mixer.setLoop(loop, true, 250, -1);
    rig.mixer.start(once, 0);
    rig.mixer.start(loop, 900);
    auto out = rig.pull(1000);
    // The loop voice: 900..999, then 250.. onwards.
    EXPECT_EQ(out[2 * 99 + 1], s->samples[999]);
    EXPECT_EQ(out[2 * 100 + 1], s->samples[250]);
    EXPECT_EQ(out[2 * 849 + 1], s->samples[999]);
    EXPECT_EQ(out[2 * 850 + 1], s->samples[250]);
    // The one-shot stops at its end frame.
    EXPECT_EQ(out[2 * 799], s->samples[799]);
    EXPECT_EQ(out[2 * 800], 0.0f);

    std::vector<SoundMixer::Event> events;
    rig.mixer.pollEvents(events);
    int ended = 0, wrapped = 0;
    for (auto& e : events) {
        if (e.voice == once) ended += e.looped ? 100 : 1;
        if (e.voice == loop) wrapped += e.looped ? 1 : 100;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(wrapped, 2);
    EXPECT_DOUBLE_EQ(rig.mixer.playhead(once), 800);
    rig.pull(512);
    events.clear();
    rig.mixer.pollEvents(events);
    for (auto& e : events) EXPECT_NE(e.voice, once);
}

TEST(SoundMixer, PauseAndRestartKeepThePlayheadExact) {
    Rig rig;
    auto v = rig.mixer.addVoice(ramp(10000, 2));
    rig.mixer.start(v, 0);
    rig.pull(700);
    EXPECT_EQ(rig.mixer.pause(v), 700);
    rig.pull(300);
    EXPECT_DOUBLE_EQ(rig.mixer.playhead(v), 700);
    rig.mixer.start(v, 700);
    rig.pull(11);
    EXPECT_DOUBLE_EQ(rig.mixer.playhead(v), 711);
    rig.mixer.start(v, 5000);
    EXPECT_DOUBLE_EQ(rig.mixer.playhead(v), 5000);
    rig.pull(1);
    EXPECT_DOUBLE_EQ(rig.mixer.playhead(v), 5001);
}

TEST(SoundMixer, RealDevicePlayheadInterpolatesBehindTheLatency) {
    // A device that hands 512 frames at t = 1.0 s with 10 ms latency: the playhead follows the clock
    // from the hand-over, never before the run's start and never past the frames handed over.
    SoundMixer mixer(48000);
    double now = 1.0;
    mixer.setClock([&] { return now; }, 0.010);
    auto v = mixer.addVoice(Sound::fromSamples(std::vector<float>(96000, 0.1f), 2, 48000));
    mixer.start(v, 4800);
    std::vector<float> out(1024);
    mixer.render(out.data(), 512, 1.0);
    struct Case {
        double t;
        double frame;
    };
    for (Case c : {Case{1.0, 4800}, Case{1.005, 4800}, Case{1.010, 4800}, Case{1.0125, 4920},
                   Case{1.02, 5280}, Case{1.2, 5312}}) {
        now = c.t;
        EXPECT_NEAR(mixer.playhead(v), c.frame, 1e-6) << "t = " << c.t;
    }
    // The next chunk continues from where the last one ended.
    mixer.render(out.data(), 512, 1.0107);
    now = 1.0107 + 0.010 + 0.001;
    EXPECT_NEAR(mixer.playhead(v), 5312 + 48, 1e-6);
}

TEST(SoundMixer, JitteryCallbacksStillGiveAMonotonicPlayheadWithinOneMs) {
    // A device that consumes 512 frames every period while its callback fires early or late, now and
    // then two periods back to back; or one whose pace is not the clock's (SDL's disk driver takes a
    // period every 11 ms, 5 % fast). The sound's time must never run backwards and stay within 1 ms
    // of what the speaker plays.
    struct Case {
        double pace, jitter;
        bool doubled;
    };
    for (Case c : {Case{1.0, 0.0015, true}, Case{1.055, 0.0002, false}, Case{0.98, 0.0005, true}}) {
        SCOPED_TRACE(testing::Message() << "pace " << c.pace << ", jitter " << c.jitter);
        constexpr int rate = 48000, period = 512;
        constexpr double latency = double(period) / rate;
        const double interval = double(period) / rate / c.pace;
        SoundMixer mixer(rate);
        double now = 0;
        mixer.setClock([&] { return now; }, latency, true);
        auto v = mixer.addVoice(Sound::fromSamples(std::vector<float>(size_t(rate) * 20, 0.1f), 1, rate));
        mixer.start(v, 0);
        std::vector<float> out(period * 2);
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> jitter(-c.jitter, c.jitter);
        double last = 0, worst = 0;
        for (int k = 0; k < 1500; ++k) {
            double nominal = double(k) * interval;
            double handOver = (c.doubled && k % 40 == 17) ? nominal - interval : nominal + jitter(rng);
            now = std::max(now, handOver);
            mixer.render(out.data(), period, now);
            for (int r = 0; r < 4; ++r) {
                now += interval / 4 * (0.5 + 0.5 * (r % 2));
                double p = std::max(last, mixer.playhead(v)); // FlxSound holds the last value the same way
                double truth = std::max(0.0, (now - latency) * rate * c.pace);
                if (k > 50) worst = std::max(worst, std::abs(p - truth) / rate * 1000);
                last = p;
            }
        }
        EXPECT_LT(worst, 1.0);
    }
}

TEST(SoundMixer, ANewClockOrAStallStartsThePaceFitAfresh) {
    // The pace is fitted through the recent hand-overs. After a new device clock, or a stall that
    // starts a new time line, none of the old line's points may take part in the fit.
    constexpr int rate = 48000, period = 512;
    constexpr double latency = double(period) / rate, interval = double(period) / rate;
    SoundMixer mixer(rate);
    double now = 0;
    auto v = mixer.addVoice(Sound::fromSamples(std::vector<float>(size_t(rate) * 40, 0.1f), 1, rate));
    std::vector<float> out(period * 2);
    // Hands over `count` periods from `start`; returns the worst distance in ms from the frames played
    // after the first few.
    auto run = [&](double start, int count, double pace) {
        mixer.start(v, 0);
        double worst = 0;
        for (int k = 0; k < count; ++k) {
            now = start + double(k) * interval / pace;
            mixer.render(out.data(), period, now);
            now += interval / pace / 2;
            double truth = std::max(0.0, (now - start - latency) * rate * pace);
            if (k > 8) worst = std::max(worst, std::abs(mixer.playhead(v) - truth) / rate * 1000);
        }
        return worst;
    };
    mixer.setClock([&] { return now; }, latency, true);
    run(100.0, 300, 1.055); // leaves the ring's next slot mid-way
    mixer.setClock([&] { return now; }, latency, true);
    EXPECT_LT(run(0.0, 40, 1.0), 1.0) << "after a new clock";
    EXPECT_LT(run(50.0, 40, 0.98), 1.0) << "after a stall";
}

TEST(SoundMixer, AGainChangeGlidesInsteadOfStepping) {
    Rig rig;
    auto v = rig.mixer.addVoice(Sound::fromSamples(std::vector<float>(4000, 0.5f), 1, 44100));
    rig.mixer.setGain(v, 1, 1);
    rig.mixer.start(v, 0);
    auto first = rig.pull(100);
    EXPECT_EQ(first[0], 0.5f); // a start opens at its gain
    rig.mixer.setGain(v, 0, 0.5f);
    auto out = rig.pull(40); // the glide may span pulls
    auto rest = rig.pull(100);
    out.insert(out.end(), rest.begin(), rest.end());
    for (int i = 1; i < SoundMixer::RAMP_FRAMES; ++i) {
        ASSERT_LT(out[2 * i], out[2 * (i - 1)]) << i;
        ASSERT_GT(out[2 * i], 0.0f) << i;
        ASSERT_LE(std::abs(out[2 * i] - out[2 * (i - 1)]), 0.5f / 30) << i;
    }
    // Then exactly at the new gain.
    EXPECT_EQ(out[2 * 120], 0.0f);
    EXPECT_EQ(out[2 * 120 + 1], 0.25f);
}
