/*
 * Plays sounds against a clock that the tests move by hand, so playheads, fades and completion can
 * be checked to fractions of a millisecond without waiting. step() takes milliseconds and lets the
 * sound code update, while adding to now, which is in seconds, moves the clock with no update. The
 * tests use that difference to read a playhead between updates or to let a sound end unnoticed.
 * Sounds come from make() when a test handles one alone, and from FlxG::sound when recycling,
 * music or state switches matter.
 */
#include "sound/SoundRig.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include "support/OggFixture.h"

#include <random>

using FlxSoundTest = SoundRig;

TEST_F(FlxSoundTest, PauseResumeAndSeekKeepTimeExact) {
    auto s = make<FlxSound>();
    s->loadEmbedded(tone(2000));
    EXPECT_DOUBLE_EQ(s->length(), 2000);
    s->play();
    step(100);
    EXPECT_DOUBLE_EQ(s->time(), 100);
    now += 0.0234; // read between steps: the playhead is live
    // The playhead may fall on a whole frame, so one frame's length in ms is allowed. Later checks
    // build on the paused value actually read, not on 123.4.
    EXPECT_NEAR(s->time(), 123.4, 1000.0 / RATE);
    s->pause();
    double paused = s->time();
    EXPECT_FALSE(s->playing());
    step(1000);
    EXPECT_DOUBLE_EQ(s->time(), paused);
    s->play(); // resumes, the start argument does not apply
    step(50);
    EXPECT_NEAR(s->time(), paused + 50, 1e-9);

    s->setTime(1000); // while playing: restarts there
    EXPECT_DOUBLE_EQ(s->time(), 1000);
    step(10);
    EXPECT_NEAR(s->time(), 1010, 1e-9);

    s->pause();
    s->setTime(300); // while paused: the new resume point
    EXPECT_FALSE(s->playing());
    s->resume();
    step(20);
    EXPECT_NEAR(s->time(), 320, 1e-9);

    s->stop();
    EXPECT_DOUBLE_EQ(s->time(), 0);
    s->setTime(500); // stopped: the next play() starts at its own start
    s->play();
    step(10);
    EXPECT_NEAR(s->time(), 10, 1e-9);
    // The sound is already playing, so the first argument has to force the restart for the start
    // time of 700 to count.
    s->play(true, 700);
    step(10);
    EXPECT_NEAR(s->time(), 710, 1e-9);
}

TEST_F(FlxSoundTest, MusicTimeIsMonotonicAndWithinOneMsOfTheMixerUnderUnevenSteps) {
    FlxG::sound.playMusic(tone(60000), 1, false);
    auto& music = *FlxG::sound.music;
    // A fixed seed gives the same uneven steps on each run. Even if all of them were the longest,
    // the 400 steps add up to under 17 s, so the 60 s tone cannot end and break the comparison.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(0.3, 37.0);
    double last = -1;
    double clockMs = 0;
    for (int i = 0; i < 400; ++i) {
        double dt = (i % 50 == 49) ? 250.0 : jitter(rng); // now and then a stall
        clockMs += dt;
        step(dt);
        // Reads in between steps too, as the play screen does when judging a key.
        for (int k = 0; k < 2; ++k) {
            // The same reading is held against three things: the previous reading, the mixer's
            // position and the clock total kept by the test. Equal readings pass, since time may
            // stand still but not go back.
            double t = music.time();
            ASSERT_GE(t, last) << "step " << i;
            ASSERT_NEAR(t, mixerMs(music), 1.0) << "step " << i;
            ASSERT_NEAR(t, clockMs, 1.0) << "step " << i;
            last = t;
            now += 0.0003;
            // The same 0.3 ms just added to now in seconds; both must move together or the
            // comparison with clockMs drifts.
            clockMs += 0.3;
        }
    }
}

TEST_F(FlxSoundTest, OnCompleteFiresOnceAndAutoDestroyMakesTheSoundRecyclable) {
    int done = 0;
    auto s = FlxG::sound.play(tone(100), 1, false, nullptr, true, [&] { ++done; });
    EXPECT_TRUE(s->playing());
    step(60);
    EXPECT_EQ(done, 0);
    // 120 ms in all have now passed for a tone of 100 ms, so this is the step that reports the
    // end.
    step(60);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->playing());
    EXPECT_FALSE(s->exists);
    for (int i = 0; i < 5; ++i) step(100);
    EXPECT_EQ(done, 1);
    // The next play reuses the dead member.
    auto again = FlxG::sound.play(tone(50));
    EXPECT_EQ(again, s);
    EXPECT_TRUE(again->exists);

    // Ended in the mixer but restarted before the step that would report it: no completion.
    int stale = 0;
    auto r = FlxG::sound.load(tone(100), 1, false, nullptr, false, true, [&] { ++stale; });
    // The clock passes the tone's end with no update in between, so the end has happened but has
    // not been reported when play(true) comes.
    now += 0.2;
    r->play(true);
    step(10);
    EXPECT_EQ(stale, 0);
    EXPECT_TRUE(r->playing());
    r->stop();

    // Without autoDestroy the sound stays, rewound.
    int kept = 0;
    auto k = FlxG::sound.load(tone(100), 1, false, nullptr, false, true, [&] { ++kept; });
    // No play() was called on k, yet it runs and ends: the last flag given to load() starts it.
    step(150);
    EXPECT_EQ(kept, 1);
    EXPECT_TRUE(k->exists);
    EXPECT_FALSE(k->playing());
    EXPECT_DOUBLE_EQ(k->time(), 0);
}

TEST_F(FlxSoundTest, LoopRestartsAtLoopTimeAndEndTimeCutsPlayback) {
    int loops = 0;
    auto s = make<FlxSound>();
    s->loadEmbedded(tone(1000), true, false, [&] { ++loops; });
    s->loopTime = 250;
    s->update(0);
    s->play();
    // 1000 ms reach the end, and the remaining 100 ms count from loopTime: 250 + 100 = 350.
    step(1100);
    EXPECT_EQ(loops, 1);
    EXPECT_TRUE(s->playing());
    EXPECT_NEAR(s->time(), 350, 1e-6);
    // 750 ms is exactly one pass from 250 to 1000, so the sound wraps once more and stands at 350
    // again.
    step(750);
    EXPECT_EQ(loops, 2);
    EXPECT_NEAR(s->time(), 350, 1e-6);

    // The loop seam is sample-exact in the mix: frame loopTime follows the last frame.
    auto src = tone(1000);
    auto cap = make<FlxSound>();
    cap->loadEmbedded(src, true);
    cap->loopTime = 500;
    cap->update(0);
    // The samples are compared for equality below, so no other voice may sound in the captured
    // mix.
    s->stop();
    device->setCapture(true);
    cap->play(false, 990);
    step(20);
    auto mix = device->takeCaptured();
    // Starting at 990 leaves 10 ms, 441 frames, before the end. Captured frame 440 is therefore
    // the last of the source and frame 441 the one at loopTime. The mix is stereo and the source
    // mono, hence the factor 2 on one side only.
    size_t seam = size_t(0.010 * RATE);
    EXPECT_EQ(mix[2 * (seam - 1)], src->samples[size_t(src->frames - 1)]);
    EXPECT_EQ(mix[2 * seam], src->samples[size_t(0.5 * RATE)]);
    device->setCapture(false);
    cap->stop();

    int ends = 0;
    auto cut = make<FlxSound>();
    cut->loadEmbedded(tone(1000), false, false, [&] { ++ends; });
    // Starts at 100 and ends at 600: after 400 ms the time is 500, and the next 200 ms cross the
    // end time long before the tone itself is over.
    cut->play(false, 100, 600.0);
    step(400);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(cut->time(), 500, 1e-6);
    step(200);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(cut->playing());
}

TEST_F(FlxSoundTest, FadesEndAtTheirTargetAndAreCancelled) {
    auto s = make<FlxSound>();
    s->loadEmbedded(tone(5000));
    int faded = 0;
    s->fadeIn(0.5, 0.2, 0.8, [&](FlxTween&) { ++faded; });
    EXPECT_TRUE(s->playing());
    EXPECT_DOUBLE_EQ(s->volume(), 0.2);
    for (int i = 0; i < 3; ++i) step(100);
    // 300 of 500 ms is 0.6 of the way, and the way from 0.2 to 0.8 is 0.6 long, so the volume is
    // 0.56.
    EXPECT_NEAR(s->volume(), 0.2 + 0.6 * 0.6, 1e-9);
    for (int i = 0; i < 3; ++i) step(100);
    EXPECT_DOUBLE_EQ(s->volume(), 0.8);
    EXPECT_EQ(faded, 1);
    EXPECT_FALSE(s->isFading());

    // A new fade replaces a running one; its callback is the only one that runs.
    int first = 0, second = 0;
    s->fadeOut(1, 0, [&](FlxTween&) { ++first; });
    step(500);
    // The new fade sets out from wherever the old one had brought the volume and reaches its own
    // target after two steps of 100 ms.
    s->fadeOut(0.2, 0.5, [&](FlxTween&) { ++second; });
    step(100);
    step(100);
    EXPECT_DOUBLE_EQ(s->volume(), 0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(s->playing()); // fading out does not stop

    // Zero seconds completes at the next step; a state switch drops fades.
    s->fadeOut(0, 0.1);
    step(16);
    EXPECT_DOUBLE_EQ(s->volume(), 0.1);
    s->persist = true;
    // make() was used instead of FlxG::sound, so the sound is put into the list by hand for
    // onStateSwitch() to meet it; persist, set just before, keeps it alive there.
    FlxG::sound.list.add(s);
    s->fadeIn(1, 0, 1);
    step(500);
    FlxG::sound.onStateSwitch();
    FlxTween::globalManager().onStateSwitch();
    // The fade was halfway from 0 to 1 at the switch. A second more would have finished it, so a
    // volume still at 0.5 shows that the tween is gone.
    step(1000);
    EXPECT_FALSE(s->isFading());
    EXPECT_NEAR(s->volume(), 0.5, 1e-9);
    EXPECT_TRUE(s->exists);
}

TEST_F(FlxSoundTest, MissingOrBrokenFileGivesASilentSoundTracedOnce) {
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& l) { lines.push_back(l); });
    auto broken = ogg_fixture::writeTemp("broken-sound.ogg", std::vector<uint8_t>(64, 7));
    for (const std::string& path : {broken, broken + ".missing"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, because the count below is one line per path, however many ways
        // that path is loaded.
        lines.clear();
        int done = 0;
        auto s = make<FlxSound>();
        s->loadEmbedded(path, false, false, [&] { ++done; });
        s->play();
        step(20);
        EXPECT_FALSE(s->hasSound());
        EXPECT_DOUBLE_EQ(s->length(), 0);
        EXPECT_FALSE(s->playing());
        EXPECT_DOUBLE_EQ(s->time(), 0);
        // A sound with nothing to play has not completed, so its callback must not run.
        EXPECT_EQ(done, 0);
        FlxG::sound.play(path);
        FlxG::sound.playMusic(path);
        step(20);
        EXPECT_EQ(lines.size(), 1u);
    }
    // The sink refers to the local vector and must be removed before that goes away. The checks
    // above do not return early, so this line is reached even when one fails.
    Trace::setSink({});
}

TEST_F(FlxSoundTest, ScriptsAndTweensReachTheSoundByName) {
    FlxG::sound.playMusic(tone(3000), 0.5);
    step(250);
    EXPECT_NEAR(Reflection::getStatic("flixel.FlxG", "sound.music.time")->toFloat(), 250, 1e-6);
    EXPECT_TRUE(Reflection::setStatic("flixel.FlxG", "sound.music.time", Dynamic(1000.0)));
    EXPECT_NEAR(FlxG::sound.music->time(), 1000, 1e-6);
    EXPECT_TRUE(Reflection::setStatic("flixel.FlxG", "sound.volume", Dynamic(0.25)));
    EXPECT_DOUBLE_EQ(FlxG::sound.volume(), 0.25);
    // The length follows from the loaded audio, so setting it by name is refused.
    EXPECT_FALSE(Reflection::setProperty(*FlxG::sound.music, "length", Dynamic(5.0)));
    EXPECT_TRUE(Reflection::setProperty(*FlxG::sound.music, "volume", Dynamic(7.0)));
    EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 1.0); // clamped like the setter

    FlxTween::tween(FlxG::sound.music, {{"volume", 0.0}}, 0.5);
    // 40 steps of 16 ms are 640 ms, enough to finish the 500 ms tween.
    for (int i = 0; i < 40; ++i) step(16);
    EXPECT_DOUBLE_EQ(FlxG::sound.music->volume(), 0.0);
}
