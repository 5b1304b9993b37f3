/*
 * Tests what surrounds a single sound: volume, mute, groups and pan, the volume keys with their
 * tray and save, focus and state switches, the cache, background loads and the choice of audio
 * device. Most tests run on the rig's hand-moved clock and read the captured mix or the state of
 * FlxG::sound. The disk driver and the background loader run on real threads, so those two wait in
 * real time under an upper limit. FlxG::sound is shared by the tests, so one that changes the
 * device, the environment or the save puts it back at its end.
 */
#include "core/FlxG.h"
#include "graphics/WindowOverlay.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundTray.h"
#include "sound/SoundCache.h"
#include "sound/SoundRig.h"
#include "util/Trace.h"

#include "support/OggFixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using SoundFrontEndTest = SoundRig;

TEST_F(SoundFrontEndTest, GlobalGroupAndOwnVolumeScaleTheMixExactly) {
    auto src = tone(500);
    FlxSoundGroup group(0.5);
    device->setCapture(true);
    struct Case {
        double global;
        bool muted;
        double groupVolume;
        double volume;
        double pan;
        float left, right;
    };
    // The three volumes multiply: 0.5 * 0.5 * 0.5 = 0.125. Pan only lowers the far side: at -0.5 a
    // volume of 0.8 stays 0.8 on the left and becomes 0.4 on the right, and at 1 the left is
    // silent.
    for (Case c : {Case{1, false, 1, 1, 0, 1, 1}, Case{0.5, false, 0.5, 0.5, 0, 0.125f, 0.125f},
                   Case{1, true, 1, 1, 0, 0, 0}, Case{1, false, 1, 0.8, -0.5, 0.8f, 0.4f},
                   Case{1, false, 1, 1, 1, 0, 1}}) {
        SCOPED_TRACE(testing::Message()
                     << c.global << " " << c.muted << " " << c.groupVolume << " " << c.volume);
        FlxG::sound.setVolume(c.global);
        FlxG::sound.setMuted(c.muted);
        group.setVolume(c.groupVolume);
        auto s = FlxG::sound.play(src, c.volume, false, &group);
        s->setPan(c.pan);
        // Drops what was captured earlier, so the next take holds just this step: 10 ms, or 441
        // stereo frames.
        device->takeCaptured();
        step(10);
        auto mix = device->takeCaptured();
        ASSERT_EQ(mix.size(), size_t(441 * 2));
        for (size_t i = 100; i < 110; ++i) {
            // After the step the playhead is 441 frames past the start, so taking 441 off gives
            // the source frame that opened the capture, and i counts on from there.
            float x = src->samples[size_t(s->time() * RATE / 1000) - 441 + i];
            EXPECT_NEAR(mix[2 * i], x * c.left, 1e-6);
            EXPECT_NEAR(mix[2 * i + 1], x * c.right, 1e-6);
        }
        // Cases share one mix, so a sound left running would add itself to the next case.
        s->stop();
    }
}

TEST_F(SoundFrontEndTest, VolumeKeysActOnJustReleasedAndTheTraySavesWhenHidden) {
    // The front end learns about keys through this hook, so the test joins it to the keyboard that
    // tap() drives.
    FlxG::sound.keysJustReleased = [](const std::vector<int>& codes) {
        return FlxG::keys.anyJustReleased(codes);
    };
    FlxG::sound.soundTrayEnabled = true;
    FlxG::save.bind("sound-tray-test");
    // One step per event, the keyboard aged first as in the game loop.
    auto tap = [&](int code) {
        FlxG::keys.onKeyDown(code, false);
        FlxG::keys.update(0);
        step(16); // pressed only: nothing yet
        FlxG::keys.onKeyUp(code);
        FlxG::keys.update(0);
        step(16);
        // Ages the release away; without it the next step would find the key just released once
        // more.
        FlxG::keys.update(0);
    };
    FlxG::sound.setVolume(0.5);
    tap(189); // MINUS
    EXPECT_NEAR(FlxG::sound.volume(), 0.4, 1e-9);
    tap(107); // NUMPADPLUS
    tap(187); // PLUS
    // Each tap moves the volume by 0.1: 0.5 down to 0.4, then up twice to 0.6, which lights six
    // bars.
    EXPECT_NEAR(FlxG::sound.volume(), 0.6, 1e-9);
    ASSERT_TRUE(FlxG::sound.soundTray());
    EXPECT_EQ(FlxG::sound.soundTray()->barsLit(), 6);
    tap(48); // ZERO mutes
    EXPECT_TRUE(FlxG::sound.muted());
    EXPECT_EQ(FlxG::sound.soundTray()->barsLit(), 0);
    tap(187); // a volume change unmutes
    EXPECT_FALSE(FlxG::sound.muted());
    // Eight more taps ask for more than 1, and the volume stops at exactly 1.
    for (int i = 0; i < 8; ++i) tap(187);
    EXPECT_DOUBLE_EQ(FlxG::sound.volume(), 1.0);

    // Emptied lists (an editor's text field has focus) make the keys do nothing.
    auto saved = FlxG::sound.volumeDownKeys;
    FlxG::sound.volumeDownKeys.clear();
    tap(189);
    EXPECT_DOUBLE_EQ(FlxG::sound.volume(), 1.0);
    FlxG::sound.volumeDownKeys = saved;

    // Visible for a second, then it slides away; only then the save is written.
    auto* tray = FlxG::sound.soundTray();
    EXPECT_TRUE(tray->visible);
    auto& overlay = WindowOverlay::instance().children();
    EXPECT_NE(std::find_if(overlay.begin(), overlay.end(), [&](auto& c) { return c.get() == tray; }),
              overlay.end());
    tray->draw(); // headless: builds its sprites and draws nothing harmful
    EXPECT_TRUE(FlxG::save.data["volume"].isNull());
    // These 50 steps make 800 ms, within the second the tray stays up; the 60 after them add 960
    // ms, enough for the slide as well.
    for (int i = 0; i < 50; ++i) step(16);
    EXPECT_TRUE(tray->visible);
    for (int i = 0; i < 60; ++i) step(16);
    EXPECT_FALSE(tray->visible);
    EXPECT_DOUBLE_EQ(FlxG::save.data["volume"].asFloat(), 1.0);
    EXPECT_FALSE(FlxG::save.data["mute"].asBool(true));
    FlxSave::forgetStores();
    // A new object bound to the same name must find the volume too, not just the one that wrote
    // it.
    FlxSave again;
    again.bind("sound-tray-test");
    EXPECT_DOUBLE_EQ(again.data["volume"].asFloat(), 1.0);
    // A save left behind would break the next run, which expects no stored volume until the tray
    // has hidden.
    FlxG::save.erase();
}

TEST_F(SoundFrontEndTest, StateSwitchKeepsPersistentSoundsAndFocusRemembersPausedOnes) {
    FlxG::sound.playMusic(tone(5000), 0.7);
    auto transient = FlxG::sound.play(tone(5000));
    auto kept = FlxG::sound.load(tone(5000), 1, false, nullptr, false, true);
    kept->persist = true;
    auto wasPaused = FlxG::sound.load(tone(5000), 1, false, nullptr, false, true);
    wasPaused->persist = true;
    step(100);
    // Paused by hand before focus is lost, so regaining focus must leave it paused while the
    // others go on.
    wasPaused->pause();

    FlxG::sound.onFocusLost();
    EXPECT_FALSE(FlxG::sound.music->playing());
    EXPECT_FALSE(kept->playing());
    step(500);
    FlxG::sound.onFocusGained();
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_TRUE(kept->playing());
    EXPECT_FALSE(wasPaused->playing());
    // The 500 ms without focus do not count: the music goes on from the 100 ms it had reached.
    EXPECT_NEAR(FlxG::sound.music->time(), 100, 1e-6);

    FlxG::sound.onStateSwitch();
    EXPECT_TRUE(transient->destroyed);
    EXPECT_FALSE(transient->playing());
    EXPECT_FALSE(kept->destroyed);
    ASSERT_TRUE(FlxG::sound.music);
    // The music outlives the switch although the test never marked it persistent.
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_FALSE(FlxG::sound.list.contains(transient));

    // A second playMusic replaces the track in the same object.
    auto* first = FlxG::sound.music.get();
    FlxG::sound.playMusic(tone(1000), 0.3, false);
    EXPECT_EQ(FlxG::sound.music.get(), first);
    EXPECT_DOUBLE_EQ(FlxG::sound.music->length(), 1000);
    EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.3);
    EXPECT_FALSE(FlxG::sound.music->looped);
}

TEST(SoundCache, LoadsOncePerPathAndForgetsByKeyOrPrefix) {
    // Both files hold the same bytes, so the two entries counted below show that the cache goes by
    // path and not by content.
    auto bytes = ogg_fixture::encode(ogg_fixture::sine(0.1, 440, 0.3, 1, 44100), 1, 44100);
    auto a = ogg_fixture::writeTemp("cache-a.ogg", bytes);
    auto b = ogg_fixture::writeTemp("cache-b.ogg", bytes);
    SoundCache cache;
    auto first = cache.load(a, 44100);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.load(a, 44100), first);
    cache.load(b, 44100);
    EXPECT_FALSE(cache.load(a + ".missing", 44100));
    // The failed load left no entry behind; only a and b count.
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.keys(), (std::vector<std::string>{a, b}));
    EXPECT_TRUE(cache.remove(a));
    EXPECT_FALSE(cache.remove(a));
    EXPECT_FALSE(cache.has(a));
    // One sound may stand under several keys. Removing by prefix drops the two songs keys and
    // leaves the third, which refers to the same sound.
    cache.set("songs:x/Inst", first);
    cache.set("songs:x/Voices", first);
    cache.set("music:y", first);
    EXPECT_EQ(cache.removeByPrefix("songs:"), 2);
    EXPECT_EQ(cache.keys(), (std::vector<std::string>{b, "music:y"}));
}

TEST(AudioDevices, DummyDriverGivesTheNullDeviceAndTheDiskDriverCarriesTheMix) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may overwrite the text getenv pointed to. From here on, before only
    // tells whether the variable was set at all.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FlxG::sound.init(false);
    EXPECT_TRUE(FlxG::sound.isHeadless());

    // SDL's disk driver writes what the callback mixed to a file, at about real-time pace.
    auto out = ogg_fixture::writeTemp("disk-audio.raw", {});
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    FlxG::sound.init(false);
    ASSERT_FALSE(FlxG::sound.isHeadless());
    std::vector<float> pcm(44100);
    // A ramp that starts over every 100 frames and begins at 0. Neighbouring frames differ, so a
    // shift by one frame would show.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = float(i % 100) / 200.0f;
    auto s = make<FlxSound>();
    s->loadEmbedded(Sound::fromSamples(pcm, 1, 44100));
    s->play();
    // Wait for a few periods to reach the file (bounded, in case the machine is busy).
    std::error_code ec;
    // A stereo float frame takes 8 bytes, so 16384 bytes are 2048 frames. The sound must also have
    // reached 20 ms, since the file may so far hold only silence. 1000 waits of 10 ms bound the
    // loop at roughly 10 s.
    for (int i = 0; i < 1000 && (std::filesystem::file_size(out, ec) < 16384 || s->time() < 20); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double t = s->time();
    // The device is shut down before the file is read, so nothing is still being written to it.
    FlxG::sound.shutdown();
    EXPECT_GT(t, 0);
    // The whole capture: the device may have run silent periods before the sound started.
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> got(bytes.size() / sizeof(float));
    std::memcpy(got.data(), bytes.data(), got.size() * sizeof(float));
    // The voice starts at a period boundary: the first sounding frame is the sound's frame 1 (its
    // frame 0 is silence).
    size_t k = 0;
    while (k < got.size() / 2 && got[2 * k] == 0.0f && got[2 * k + 1] == 0.0f) ++k;
    // The comparison needs 200 frames after the first sounding one; this also fails when the file
    // holds nothing but silence.
    ASSERT_LT(k + 200, got.size() / 2);
    for (size_t i = 0; i + k < got.size() / 2 && i < 200; ++i) {
        // The mono sound must appear unchanged on both sides. The offset of 1 is there because
        // frame 0 of the ramp cannot be told from the silence before it.
        ASSERT_FLOAT_EQ(got[2 * (k + i)], pcm[i + 1]) << "frame " << i;
        ASSERT_FLOAT_EQ(got[2 * (k + i) + 1], pcm[i + 1]) << "frame " << i;
    }
    s->destroy();
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    // Back to the headless device, because FlxG::sound outlives this test.
    FlxG::sound.init(true);
}

TEST_F(SoundFrontEndTest, AsynchronousLoadsArriveOnTheMainThreadAndFillTheCache) {
    auto path = ogg_fixture::writeTemp(
        "async.ogg", ogg_fixture::encode(ogg_fixture::sine(0.3, 440, 0.3, 2, 44100), 2, 44100));
    // Filled by callbacks that run inside step(), on this thread, so it needs no lock.
    std::vector<std::pair<std::string, Ref<Sound>>> got;
    FlxG::sound.loadSoundAsync(path, [&](Ref<Sound> s) { got.emplace_back(path, s); });
    FlxG::sound.loadSoundAsync(path + ".missing", [&](Ref<Sound> s) { got.emplace_back("missing", s); });
    EXPECT_TRUE(got.empty()); // never before an update
    // The loader thread may wait long on a busy machine: a generous deadline, not a count of tries.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (FlxG::sound.pendingLoads() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        step(1);
    }
    // The failed load must call back as well, with null, or a caller waiting for both would never
    // go on.
    ASSERT_EQ(got.size(), 2u);
    for (auto& [name, s] : got) {
        if (name == "missing")
            EXPECT_FALSE(s);
        else
            EXPECT_EQ(s, FlxG::sound.cache.get(path));
    }
    ASSERT_TRUE(FlxG::sound.cache.get(path));
    // 0.3 s at 44100 Hz is 13230 frames.
    EXPECT_EQ(FlxG::sound.cache.get(path)->frames, 13230);
    // A cached path is handed over at the next update too, as the same object.
    Ref<Sound> again;
    FlxG::sound.loadSoundAsync(path, [&](Ref<Sound> s) { again = s; });
    step(1);
    EXPECT_EQ(again, FlxG::sound.cache.get(path));
}

namespace {
// Stands for a sound card that gets unplugged: it pulls frames when told, then reports itself lost.
class UnpluggedDevice : public AudioDevice {
public:
    // Borrowed from the test, whose clock must outlive the device.
    double* clock;
    bool gone = false;
    // Kept by start() so that the test can call it by hand in the role of the card's callback;
    // close() drops it.
    RenderFn fn;
    explicit UnpluggedDevice(double* c) : clock(c) {}
    int sampleRate() const override { return 44100; }
    // 441 frames at 44100 Hz are 10 ms, the same as one step of the test below.
    int periodFrames() const override { return 441; }
    double latency() const override { return 0; }
    double now() const override { return *clock; }
    bool isNull() const override { return false; }
    void start(RenderFn render) override { fn = std::move(render); }
    void close() override { fn = nullptr; }
    bool lost() const override { return gone; }
};
} // namespace

TEST_F(SoundFrontEndTest, ALostDeviceFallsBackToTheNullDeviceAndTheSongGoesOn) {
    auto dev = std::make_unique<UnpluggedDevice>(&now);
    // init() takes ownership, so this pointer is good only while the front end keeps the device.
    // Setting gone is the last use made of it.
    auto* card = dev.get();
    FlxG::sound.init(std::move(dev));
    FlxG::sound.playMusic(tone(10000), 1, false);
    std::vector<float> buf(441 * 2);
    for (int i = 0; i < 10; ++i) {
        // One period is pulled for each step, so ten rounds play 100 ms.
        card->fn(buf.data(), 441, now);
        step(10);
    }
    double before = FlxG::sound.music->time();
    EXPECT_NEAR(before, 100, 1.0);
    card->gone = true;
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& l) { lines.push_back(l); });
    // This update finds the device lost and swaps it, which must leave exactly one trace line.
    step(10);
    Trace::setSink({});
    EXPECT_TRUE(FlxG::sound.isHeadless());
    ASSERT_EQ(lines.size(), 1u);
    for (int i = 0; i < 50; ++i) step(10);
    // The 50 steps add 500 ms, and the step that noticed the loss may add 10 more; the tolerance
    // of 12 covers both outcomes.
    EXPECT_NEAR(FlxG::sound.music->time(), before + 500, 12.0);
    EXPECT_TRUE(FlxG::sound.music->playing());
}
