// Tweens, timers and tagged sounds that scripts start by tag, and the events their ends send.
#include "play/StrumNote.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "platform/AudioNullDevice.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "LuaHostFixture.h"
#include "support/OggFixture.h"

namespace {

// Writes down every completion event it hears, as "event:arg,arg" lines joined by ";".
const std::string RECORDER = std::string(RUNNER) + R"(
    heard = {}
    local function note(...) table.insert(heard, table.concat({...}, ",")) end
    function onTweenCompleted(tag) note("tween", tag) end
    function onTimerCompleted(tag, loops, left) note("timer", tag, loops, left) end
    function onSoundFinished(tag) note("sound", tag) end
    function events() local all = table.concat(heard, ";") heard = {} return all end
)";

// Sounds, timers and tweens here move only when a test calls step(): the sound front end plays
// into a null device and reads its time from `now`, and the two global managers are updated by
// hand. The ends of all three reach the script loaded in SetUp, whose list events() reads and
// empties.
class ScriptEventsTest : public LuaHostTest {
protected:
    // The front end is destroyed first and then given the test's clock and device, with the clock
    // in place before init. The script is loaded last, once sound is set up.
    void SetUp() override {
        LuaHostTest::SetUp();
        auto device = std::make_unique<AudioNullDevice>(44100, 512);
        FlxG::sound.destroy(true);
        FlxG::sound.setTimeSource([this] { return now; });
        FlxG::sound.init(std::move(device));
        script = listed(RECORDER);
    }
    // The tween and timer managers are global, so anything left running would go on in the next
    // test. The time source holds `this`; it must be dropped before the fixture dies, or the front
    // end would read `now` of a dead object.
    void TearDown() override {
        FlxTween::globalManager().clear();
        FlxTimer::globalManager().clear();
        FlxG::sound.destroy(true);
        FlxG::sound.cache.clear();
        FlxG::sound.setTimeSource(nullptr);
        FlxG::sound.init(true);
        LuaHostTest::TearDown();
    }
    // One game step of `seconds`: sounds, timers, then tweens.
    void step(double seconds) {
        // The clock moves first so that the sound update already sees the new time. One call is
        // one large update: step(0.6) passes the end of a 0.5 second tween at once.
        now += seconds;
        FlxG::sound.update(seconds);
        FlxTimer::globalManager().update(seconds);
        FlxTween::globalManager().update(seconds);
    }
    std::string events() { return script->call("events", {}).toString(); }
    // A short sound assets/sounds/<name>.ogg of `seconds`.
    void writeSound(const std::string& name, double seconds) {
        auto bytes = ogg_fixture::encode(ogg_fixture::sine(seconds, 440, 0.2, 1, 44100), 1, 44100);
        tree.write("assets/sounds/" + name + ".ogg", std::string(bytes.begin(), bytes.end()));
    }

    double now = 0;
    Ref<ZardleLua> script;
};

} // namespace

TEST_F(ScriptEventsTest, ATweenOfATagReplacesTheOldOneAndTellsItsEnd) {
    run(script, "makeLuaSprite('box', '', 0, 0)");
    auto box = play->modchartSprites["box"];
    run(script, "doTweenX('a', 'box', 100, 1)");
    step(0.5);
    run(script, "doTweenX('a', 'box', -50, 1, 'quadOut')");
    const double stoppedAt = box->x;
    EXPECT_GT(stoppedAt, 0);
    // 1.1 seconds is beyond the second tween's whole second and the first one's remaining half.
    // Had the first survived the reuse of its tag, "tween,a" would be heard twice.
    step(1.1);
    EXPECT_EQ(events(), "tween,a") << "only the second tween tells its end";
    EXPECT_DOUBLE_EQ(box->x, -50);
    EXPECT_EQ(play->modchartTweens.count("a"), 0u);

    // A path with spaces; a value below an object moves through it.
    run(script, "doTweenX('s', 'box . scale', 3, 0.5)");
    step(0.6);
    EXPECT_DOUBLE_EQ(box->scale.x, 3);

    // A text wins over a sprite of the same tag.
    run(script, "makeLuaText('box', 'hi', 0, 0, 0)");
    run(script, "doTweenAlpha('t', 'box', 0, 0.5)");
    step(0.6);
    EXPECT_DOUBLE_EQ(play->modchartTexts["box"]->alpha, 0);
    EXPECT_DOUBLE_EQ(box->alpha, 1);

    // A path that names nothing: no tween, and the tag's old tween is gone.
    auto debug = listed(std::string(RUNNER) + "function onCreate() luaDebugMode = true end", "debug");
    run(script, "doTweenY('gone', 'box', 10, 5)");
    TraceCapture traces;
    run(debug, "doTweenY('gone', 'no thing', 10, 5)");
    EXPECT_TRUE(traces.saw("Couldnt find object: no thing"));
    EXPECT_EQ(play->modchartTweens.count("gone"), 0u);
    // Six seconds outlast the five of the cancelled tween, so it would have reported by now. The
    // ends of 's' and 't' are in the list because nothing has read it since they ran.
    step(6);
    EXPECT_EQ(events(), "tween,s;tween,t") << "a cancelled tween sends nothing";
}

TEST_F(ScriptEventsTest, ColourTweensReadTheirTextsAndLeaveTheMapFirst) {
    run(script, "makeLuaSprite('box', '', 0, 0)");
    auto box = play->modchartSprites["box"];
    run(script, "doTweenColor('c', 'box', 'FF0000', 0.5)");
    step(0.6);
    EXPECT_EQ(box->color & 0xFFFFFF, 0xFF0000u);
    EXPECT_DOUBLE_EQ(box->alpha, 1);
    run(script, "doTweenColor('c', 'box', '0x00FF00', 0.5)");
    step(0.6);
    EXPECT_DOUBLE_EQ(box->alpha, 0) << "six digits after 0x: transparent";
    EXPECT_EQ(events(), "tween,c;tween,c");

    // Restarting a tag from its own completion: a colour tween stays cancellable, a field tween not.
    auto again = listed(std::string(RUNNER) + R"(
        function onTweenCompleted(tag)
            if tag == 'col' then doTweenColor('col', 'box', 'FFFFFF', 5) end
            if tag == 'pos' then doTweenY('pos', 'box', 50, 5) end
        end)",
                        "again");
    run(again, "doTweenColor('col', 'box', '00FF00', 0.1)");
    run(again, "doTweenY('pos', 'box', 10, 0.1)");
    // Both tweens end in this step, and the handler starts a new one under the same tag. The old
    // 'col' entry has already left the map, so the new one stays; the 'pos' entry is removed after
    // the handler, which takes the new one with it.
    step(0.2);
    EXPECT_EQ(play->modchartTweens.count("col"), 1u);
    EXPECT_EQ(play->modchartTweens.count("pos"), 0u) << "removed after the event, so gone by tag";
    run(again, "cancelTween('pos')");
    // The handler starts 'pos' again when it ends, but from 50 to 50, so y holds.
    step(6);
    EXPECT_DOUBLE_EQ(box->y, 50) << "the untagged tween runs to its end";
}

TEST_F(ScriptEventsTest, NoteTweensPickTheirReceptorAndNeedReceptors) {
    run(script, "noteTweenX('none', 3, 100, 1)"); // no receptors yet: nothing, no division by zero
    EXPECT_EQ(play->modchartTweens.count("none"), 0u);
    play->strumLineNotes = make<FlxTypedGroup<StrumNote>>();
    for (int i = 0; i < 8; ++i) play->strumLineNotes->add(make<StrumNote>(0, 0, i % 4, i / 4));
    struct Case {
        int note;
        int receptor;
    };
    // The note number wraps round the eight receptors, 9 % 8 = 1 and 13 % 8 = 5, while a negative
    // one is held at 0; in C++ -3 % 8 is -3, which is no index.
    for (const Case& c : std::vector<Case>{{9, 1}, {-3, 0}, {13, 5}}) {
        run(script, "noteTweenY('n', " + std::to_string(c.note) + ", 77, 0.1)");
        step(0.2);
        // All eight are looked at, so a tween on a wrong receptor shows too. y goes back to 0
        // because a 77 left over would spoil the next case.
        for (int i = 0; i < 8; ++i) {
            auto receptor = play->strumLineNotes->members[size_t(i)];
            EXPECT_EQ(receptor->y == 77, i == c.receptor) << "note " << c.note << " receptor " << i;
            receptor->y = 0;
        }
    }
    run(script, "noteTweenDirection('d', 4, 45, 0.1)");
    step(0.2);
    EXPECT_DOUBLE_EQ(play->strumLineNotes->members[4]->direction, 45);
}

TEST_F(ScriptEventsTest, TimersCountTheirLoopsDown) {
    run(script, "runTimer('t', 0.5, 3)");
    // Four steps for three loops: a loop too many would add a fourth event. Each event carries the
    // tag, the loops asked for and the loops left.
    for (int i = 0; i < 4; ++i) step(0.5);
    EXPECT_EQ(events(), "timer,t,3,2;timer,t,3,1;timer,t,3,0");
    EXPECT_EQ(play->modchartTimers.count("t"), 0u);
    // Without further arguments the timer runs once for one second: silent at 0.9, heard at 1.1.
    run(script, "runTimer('once')");
    step(0.9);
    EXPECT_EQ(events(), "");
    step(0.2);
    EXPECT_EQ(events(), "timer,once,1,0");
    // Lua's `or` goes on to the next call only while the one before gives nil or false, so a chain
    // like this also relies on these functions returning nothing.
    run(script, "runTimer('x', 1) or runTimer('x', 2) or cancelTimer('nothing')");
    step(1.5);
    EXPECT_EQ(events(), "") << "the replaced timer sends nothing";
    run(script, "cancelTimer('x')");
    step(3);
    EXPECT_EQ(events(), "");
    EXPECT_TRUE(play->modchartTimers.empty());
}

TEST_F(ScriptEventsTest, TaggedSoundsTellTheirOwnEndOnly) {
    writeSound("chime", 0.2);
    run(script, "playSound('chime', 1, 'a.b')");
    ASSERT_EQ(play->modchartSounds.count("ab"), 1u);
    run(script, "stopSound('a.b')"); // the dotted tag finds nothing
    step(0.3);
    EXPECT_EQ(events(), "sound,ab");
    EXPECT_TRUE(play->modchartSounds.empty());

    run(script, "playSound('chime', 1, 'x') or playSound('chime', 1, 'x')");
    step(0.3);
    EXPECT_EQ(events(), "sound,x") << "the first sound stopped silently";
    run(script, "playSound('chime', 1, 'x') or stopSound('x')");
    step(0.3);
    EXPECT_EQ(events(), "");

    // Sound times are in milliseconds: 100 is the middle of the 200 ms chime. After the resume, a
    // step of 0.3 seconds is more than enough to reach the end.
    run(script, "playSound('chime', 0.5, 'p') or pauseSound('p') or setSoundTime('p', 100)");
    auto paused = play->modchartSounds["p"];
    EXPECT_TRUE(paused->paused());
    EXPECT_DOUBLE_EQ(run(script, "getSoundTime('p')").toFloat(), 100);
    EXPECT_DOUBLE_EQ(run(script, "getSoundVolume('p')").toFloat(), 0.5);
    EXPECT_TRUE(run(script, "getSoundTime('')") == Dynamic(0));
    run(script, "resumeSound('p')");
    EXPECT_TRUE(paused->playing());
    step(0.3);
    EXPECT_EQ(events(), "sound,p");

    // A fade cancelled on a tagged sound takes its tag away; the old sound's end still clears it.
    run(script, "playSound('chime', 1, 'f') or soundFadeOut('f', 1)");
    run(script, "soundFadeCancel('f')");
    EXPECT_EQ(play->modchartSounds.count("f"), 0u);
    run(script, "soundFadeCancel('') or soundFadeOut('', 1)"); // no music: nothing
    step(0.3);
    EXPECT_EQ(events(), "sound,f");
}
