#pragma once
// A front end on the null device with a hand-moved clock: each test steps time in exact amounts and
// reads the mix that the device pulled.

#include "platform/AudioNullDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "sound/SoundMixer.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include <gtest/gtest.h>
#include <memory>

class SoundRig : public ::testing::Test {
protected:
    static constexpr int RATE = 44100;
    double now = 0;
    AudioNullDevice* device = nullptr;

    void SetUp() override {
        auto dev = std::make_unique<AudioNullDevice>(RATE, 512);
        device = dev.get();
        FlxG::sound.destroy(true);
        FlxG::sound.setTimeSource([this] { return now; });
        FlxG::sound.init(std::move(dev));
        FlxG::sound.setVolume(1);
        FlxG::sound.setMuted(false);
        FlxG::sound.soundTrayEnabled = false;
        FlxG::sound.keysJustReleased = nullptr;
    }
    void TearDown() override {
        FlxTween::globalManager().clear();
        FlxG::sound.destroy(true);
        FlxG::sound.cache.clear();
        FlxG::sound.setTimeSource(nullptr);
        FlxG::sound.init(true);
        FlxG::sound.soundTrayEnabled = true;
    }

    // Moves the clock by ms and runs one step: the sound front end, then the tweens, as the game does.
    void step(double ms) {
        now += ms / 1000.0;
        FlxG::sound.update(ms / 1000.0);
        FlxTween::globalManager().update(ms / 1000.0);
    }
    double mixerMs(const FlxSound& s) { return FlxG::sound.mixer().playhead(s.voiceId()) * 1000.0 / RATE; }

    // A mono ramp of `ms` milliseconds whose every frame differs.
    static Ref<Sound> tone(double ms) {
        auto frames = size_t(ms * RATE / 1000.0);
        std::vector<float> s(frames);
        for (size_t i = 0; i < frames; ++i) s[i] = 0.25f + 0.5f * float(i % 1000) / 1000.0f;
        return Sound::fromSamples(std::move(s), 1, RATE);
    }
};
