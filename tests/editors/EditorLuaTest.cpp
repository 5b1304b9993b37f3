// The test play's reduced script host: the play screen's sandbox holds inside it too, a note type
// that is no plain name is skipped, and a note-type script runs its onCreate once over the screen's
// fields and has no state a tenth of a second later.
#include "editors/EditorLua.h"
#include "editors/EditorPlayState.h"
#include "menus/MenuStatics.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "scripting/LuaState.h"

#include "core/FlxTypedGroup.h"

#include "harness/Harness.h"
#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <gtest/gtest.h>

namespace {

// The script leaves its findings in global variables, which the test reads from the host
// afterwards. "created" counts the runs, so a second onCreate would make it 2. The order matters:
// the receptor is read before it is removed, and the call that fails comes last, so "reached"
// stays unset while the globals before it keep their values.
const char* const PROBE = R"(
function onCreate()
    created = (created or 0) + 1
    for i = 0, getProperty('unspawnNotes.length') - 1 do
        if getPropertyFromGroup('unspawnNotes', i, 'noteType') == 'Probe' then
            setPropertyFromGroup('unspawnNotes', i, 'noteSplashHue', 0.5)
        end
    end
    dotted = getPropertyFromGroup('strumLineNotes', 0, 'scale.x')
    plain = getPropertyFromGroup('strumLineNotes', 0, 'alpha')
    sameRed = getColorFromHex('0xFFFF0000') == getColorFromHex('FF0000')
    setGraphicSize('strumLine', 640)
    lineHeight = getProperty('strumLine.height')
    removeFromGroup('strumLineNotes', 0, true)
    left = getProperty('strumLineNotes.length')
    editor = inChartEditor
    makeLuaSprite('x', '', 0, 0) -- a function of the play screen's host only: the error is dropped
    reached = true
end
)";

// Each global becomes true when the matching way out of the sandbox is closed. The require call
// sits in a pcall because its error would otherwise end onCreate and leave the later globals
// unset. The string is raw in C++, so the backslash escapes are read by Lua.
const char* const SANDBOX = R"(
function onCreate()
    noExecute = os.execute == nil
    noIo = io == nil
    noFfi = not pcall(function() return require 'ffi' end)
    noLoadlib = package == nil
    noRegistry = debug == nil
    noBytecode = load('\27LJ\2\0') == nil
end
)";

// One note for each type, all in lane 0 and without a hold. The time goes up before it is used, so
// three types give notes at 2100, 2200 and 2300 ms.
Dynamic chartWithTypes(const std::vector<std::string>& types) {
    std::vector<Dynamic> rows;
    double t = 2000;
    for (const std::string& type : types) rows.push_back(Dynamic::array({t += 100, 0, 0, type}));
    return Dynamic::object({{"song", "Probe Song"},
                            {"bpm", 100},
                            {"speed", 1},
                            {"needsVoices", false},
                            {"notes", Dynamic::array({Dynamic::object({{"sectionNotes", Dynamic::array(rows)},
                                                                       {"mustHitSection", true}})})}});
}

// The tests share static state with the menus, so it is reset on both sides of each test. A script
// has to be written into the tree before openTestPlay, because the screen loads its note-type
// scripts as it opens.
class EditorLuaTest : public ::testing::Test {
protected:
    void SetUp() override { resetMenuStatics(); }
    void TearDown() override { resetMenuStatics(); }

    std::unique_ptr<Harness> openTestPlay(const Dynamic& chart) {
        // The song and its tempo are set inside the builder, just before the screen is made, so
        // they are in place when it reads them. The chart is captured by copy and so outlives the
        // caller's temporary.
        auto h = std::make_unique<Harness>([chart] {
            saveBeforeStart({});
            PlayState::SONG = chart;
            Conductor::changeBPM(100);
            return make<EditorPlayState>(0.0);
        });
        h->step(1);
        return h;
    }
    ContentTree tree;
};

// A missing or already stopped host gives a null value instead of following a null pointer.
Dynamic global(const std::shared_ptr<EditorLua>& host, const std::string& name) {
    return host && host->lua ? host->lua->get(name) : Dynamic();
}

} // namespace

TEST_F(EditorLuaTest, TheSandboxHoldsInTheReducedHost) {
    tree.write("mods/custom_notetypes/Sandbox.lua", SANDBOX);
    auto h = openTestPlay(chartWithTypes({"Sandbox"}));
    auto* play = h->stateAs<EditorPlayState>();
    ASSERT_EQ(play->noteTypeScripts().size(), 1u);
    const auto host = play->noteTypeScripts()[0];
    for (const char* name : {"noExecute", "noIo", "noFfi", "noLoadlib", "noRegistry", "noBytecode"})
        EXPECT_TRUE(global(host, name).toBool()) << name;
}

TEST_F(EditorLuaTest, ANoteTypeThatIsNoPlainNameIsSkipped) {
    // "custom_notetypes/../x.lua" would be this file.
    tree.write("mods/x.lua", "function onCreate() setProperty('songHits', 77) end");
    // The two scripts would set different hit counts, so a failure tells which of them ran.
    tree.write("mods/custom_notetypes/sub/y.lua", "function onCreate() setProperty('songHits', 78) end");
    TraceCapture traces;
    auto h = openTestPlay(chartWithTypes({"../x", "sub/y", "Missing"}));
    auto* play = h->stateAs<EditorPlayState>();
    EXPECT_TRUE(play->noteTypeScripts().empty());
    EXPECT_EQ(play->songHits, 0);
    EXPECT_TRUE(traces.saw("../x"));
    EXPECT_TRUE(traces.saw("sub/y"));
}

TEST_F(EditorLuaTest, ANoteTypeScriptRunsOnceOverTheScreenAndIsStoppedATenthOfASecondLater) {
    tree.write("mods/custom_notetypes/Probe.lua", PROBE);
    auto h = openTestPlay(chartWithTypes({"Probe", "Probe", ""}));
    auto* play = h->stateAs<EditorPlayState>();
    ASSERT_EQ(play->noteTypeScripts().size(), 1u) << "one host per type";
    // This shared reference keeps the host alive after the screen drops it from its list, so its
    // stopped state can still be looked at.
    const auto host = play->noteTypeScripts()[0];
    EXPECT_EQ(global(host, "created").toInt(), 1);
    int changed = 0;
    // Notes may already have moved from the waiting list into the live group, so both are counted.
    // The live group can have empty slots, hence the null test there. The two Probe notes count
    // and the untyped one does not.
    for (const Ref<Note>& note : play->unspawnNotes) changed += note->noteSplashHue == 0.5;
    for (const Ref<Note>& note : play->notes->members) changed += note && note->noteSplashHue == 0.5;
    EXPECT_EQ(changed, 2);
    EXPECT_TRUE(global(host, "dotted").isNull()) << "a group's field is one name";
    EXPECT_EQ(global(host, "plain").toFloat(), 1);
    EXPECT_TRUE(global(host, "sameRed").toBool());
    EXPECT_EQ(global(host, "lineHeight").toFloat(), 5) << "the width alone keeps the proportions";
    // Seven are left of eight receptors, after the script took one out.
    EXPECT_EQ(global(host, "left").toInt(), 7);
    EXPECT_TRUE(play->opponentStrums->members[0]->exists) << "kept: neither killed nor destroyed";
    EXPECT_TRUE(global(host, "editor").toBool());
    EXPECT_TRUE(global(host, "reached").isNull()) << "the error ended onCreate";
    // The song globals it shares with the play screen's host.
    EXPECT_EQ(global(host, "songName").toString(), "Probe Song");
    EXPECT_EQ(global(host, "bpm").toInt(), 100);
    EXPECT_EQ(global(host, "screenWidth").toInt(), 1280);
    EXPECT_FALSE(global(host, "defaultOpponentStrumY3").isNull());

    // Ten frames reach past the tenth of a second after which the hosts are stopped.
    h->step(10);
    EXPECT_TRUE(play->noteTypeScripts().empty());
    EXPECT_EQ(host->lua, nullptr);
    // A call to a stopped host gives the neutral answer, so a late caller does not have to check
    // first.
    EXPECT_EQ(host->call("onCreate", {}).toInt(), EditorLua::Function_Continue);
}

TEST_F(EditorLuaTest, LeavingBeforeTheTimerStopsTheHostsAndClearsTheInstance) {
    tree.write("mods/custom_notetypes/Probe.lua", PROBE);
    auto h = openTestPlay(chartWithTypes({"Probe"}));
    auto* play = h->stateAs<EditorPlayState>();
    const auto host = play->noteTypeScripts().at(0);
    // Just one frame has run, so the timer has not fired yet and destroy has to stop the host
    // itself.
    play->destroy();
    EXPECT_EQ(host->lua, nullptr);
    EXPECT_EQ(EditorPlayState::instance, nullptr);
}
