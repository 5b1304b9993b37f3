// The play screen's side of its scripts: one event sent to every script with the answers folded,
// the close queue, globals, the dialogue hooks and the on-screen debug list.
#include "play/PlayState.h"
#include "scripting/DebugLuaText.h"

#include "core/FlxTypedGroup.h"

#include "support/FakeLua.h"

#include <gtest/gtest.h>

namespace {

// Puts FakeLua hosts straight into PlayState's luaArray and checks what reaches them through
// callOnLuas, setOnLuas and the dialogue hooks. The hosts of a test write into one shared log, so
// its order shows who was called and when. A host's answer function sets the result it gives, and
// can also change the script list in the middle of a round. The remaining tests cover a host
// without a script, the reset of the static run counters, and the debug lines with their group.
class ScriptsCall : public ::testing::Test {
protected:
    void SetUp() override { play = make<PlayState>(); }
    void TearDown() override {}

    Ref<FakeLua> addScript(const std::string& name, Dynamic answer = Dynamic(ZardleLua::Function_Continue)) {
        auto script = make<FakeLua>(name, log);
        // The answer is captured by value because the function runs long after this parameter is
        // gone.
        script->answer = [answer](const std::string&) { return answer; };
        play->luaArray.push_back(script);
        return script;
    }

    Ref<PlayState> play;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

} // namespace

TEST_F(ScriptsCall, ResultIsTheLastAnswerOtherThanContinue) {
    struct Case {
        std::vector<Dynamic> answers;
        Dynamic expected;
    };
    const Dynamic stop(ZardleLua::Function_Stop), go(ZardleLua::Function_Continue);
    // The result starts as continue and is replaced by each answer that differs from it. In the
    // second case stop is kept past the continue and then gives way to 7; in the third nothing
    // replaces it.
    const std::vector<Case> cases = {
        {{}, go},
        {{stop, go, Dynamic(7)}, Dynamic(7)},
        {{stop, go, go}, stop},
        {{Dynamic(0.0), go}, go},                   // a Float 0 is Function_Continue by value
        {{Dynamic("x"), Dynamic(), go}, Dynamic()}, // a null answer differs from continue too
    };
    for (const auto& c : cases) {
        play->luaArray.clear();
        log->clear();
        for (size_t i = 0; i < c.answers.size(); ++i) addScript("s" + std::to_string(i), c.answers[i]);
        const Dynamic result = play->callOnLuas("onEvent", {Dynamic(1)});
        EXPECT_TRUE(Dynamic::deepEquals(result, c.expected)) << result.toString();
        EXPECT_EQ(log->size(), c.answers.size()) << "no script stops the round early";
    }
    // The check goes by numeric value, so a Float 1 counts as stop, but the text "1" does not.
    EXPECT_TRUE(PlayState::isFunctionStop(Dynamic(1.0)));
    EXPECT_FALSE(PlayState::isFunctionStop(Dynamic("1")));
}

TEST_F(ScriptsCall, ScriptsLeavingOrJoiningDuringARound) {
    auto first = addScript("a");
    auto second = addScript("b");
    auto third = addScript("c");
    // "a" takes itself and "b" out of the list: the round had three places, only one is left.
    first->answer = [&](const std::string&) {
        // The list goes from a, b, c to just c, and then to c, late. The round walks by position
        // and has finished position 0, so c, which has moved there, never hears this event. The
        // test's own reference keeps "a" alive while its answer is still running.
        play->removeLua(first);
        play->removeLua(second);
        play->luaArray.push_back(make<FakeLua>("late", log));
        return Dynamic(ZardleLua::Function_Continue);
    };
    play->callOnLuas("onUpdate");
    EXPECT_EQ(*log, (std::vector<std::string>{"a:onUpdate", "late:onUpdate"}))
        << "position 1 now holds the newcomer; position 2 lies past the end and is skipped";
    ASSERT_EQ(play->luaArray.size(), 2u);
    EXPECT_EQ(play->luaArray[0], third);

    // With this flag set removeLua leaves the list as it is.
    play->preventLuaRemove = true;
    play->removeLua(third);
    EXPECT_EQ(play->luaArray.size(), 2u) << "while the screen is torn down the list stays whole";
}

TEST_F(ScriptsCall, AClosingScriptHearsTheEventThenLeavesAndStops) {
    auto closing = addScript("closing");
    auto staying = addScript("staying");
    closing->answer = [&](const std::string&) {
        // The script only queues itself here; taking it out has to wait until the round is over.
        // Removed at once, it would move "staying" to position 0, and the round would go on at
        // position 1 and miss it.
        play->closeLuas.push_back(closing);
        return Dynamic(ZardleLua::Function_Continue);
    };
    play->callOnLuas("onBeatHit");
    EXPECT_EQ(*log, (std::vector<std::string>{"closing:onBeatHit", "staying:onBeatHit"}));
    EXPECT_EQ(play->luaArray, (std::vector<Ref<ZardleLua>>{staying}));
    EXPECT_EQ(closing->stops, 1);

    log->clear();
    // The closed script is still queued in this round but no longer in luaArray, so it gets no
    // event.
    play->callOnLuas("onStepHit");
    EXPECT_EQ(*log, (std::vector<std::string>{"staying:onStepHit"}));
    EXPECT_EQ(play->closeLuas.size(), 1u) << "the queue is kept; stopping again does nothing harmful";
    EXPECT_EQ(play->luaArray.size(), 1u);
}

TEST_F(ScriptsCall, GlobalsReachEveryScriptInOrder) {
    auto a = addScript("a");
    auto b = addScript("b");
    // A stopped host stays in luaArray and setOnLuas may still reach it; the host itself drops the
    // value before logging.
    b->stop();
    play->setOnLuas("score", Dynamic(120));
    EXPECT_EQ(*log, (std::vector<std::string>{"a=score"})) << "a stopped script takes no globals";
    EXPECT_EQ(a->globals["score"].toInt(), 120);
}

TEST_F(ScriptsCall, HostWithoutLuaAnswersContinue) {
    // A host whose file can't be loaded ends up closed: its name stays empty, calls answer
    // continue, set values are not kept, and stopping it repeatedly must do no harm.
    ZardleLua host("mods/scripts/x.lua"); // no such file
    EXPECT_EQ(host.scriptName, "");
    EXPECT_TRUE(host.call("onCreate", {}) == Dynamic(ZardleLua::Function_Continue));
    host.set("luaDebugMode", Dynamic(true));
    host.stop();
    host.stop();
    EXPECT_FALSE(host.getBool("luaDebugMode"));
}

TEST_F(ScriptsCall, DialogueHooksCountLinesAndTellTheScripts) {
    auto script = addScript("s");
    play->startNextDialogue();
    play->startNextDialogue();
    // The counter is raised before the scripts are told, so the second call passes 2. skipDialogue
    // passes the current count without raising it.
    EXPECT_EQ(script->lastArgs.at(0).toInt(), 2);
    play->skipDialogue();
    EXPECT_EQ(play->dialogueCount, 2);
    EXPECT_EQ(log->back(), "s:onSkipDialogue");
    EXPECT_EQ(script->lastArgs.at(0).toInt(), 2);
}

TEST_F(ScriptsCall, EndReturnClearsTheRunCounters) {
    PlayState::SONG = Dynamic::object({{"song", "Shifty Sticker"}});
    // The counters are static and would carry over into the next song. They start from nonzero
    // values here, so the zeros below can only come from endReturn.
    PlayState::songMisses = 4;
    PlayState::sicks = 9;
    PlayState::goods = 3;
    PlayState::ratingPercent = 0.5;
    PlayState::endingintro = true;
    PlayState::textcontinue = true;
    play->endReturn();
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_EQ(PlayState::sicks, 0);
    EXPECT_EQ(PlayState::goods, 0);
    EXPECT_EQ(PlayState::ratingPercent, 0);
    EXPECT_FALSE(PlayState::endingintro);
    EXPECT_FALSE(PlayState::textcontinue);
}

TEST_F(ScriptsCall, DebugListKeepsThirtyFiveLinesNewestOnTop) {
    play->luaDebugGroup = make<FlxTypedGroup<DebugLuaText>>();
    auto& group = *play->luaDebugGroup;
    play->addTextToDebug("line 0");
    // Each new line goes in at index 0 and pushes the others down by 20 pixels. This reference
    // follows the oldest one: after 34 more lines it sits at index 34, at 10 + 34 * 20 = 690.
    Ref<DebugLuaText> firstLine = group.members[0];
    for (int i = 1; i < 35; ++i) play->addTextToDebug("line " + std::to_string(i));
    ASSERT_EQ(group.length(), 35);
    EXPECT_EQ(group.members[34], firstLine);
    EXPECT_DOUBLE_EQ(firstLine->y, 10 + 34 * 20);

    play->addTextToDebug("line 35");
    EXPECT_EQ(group.length(), 35) << "the line at index 34 is destroyed and its slot taken out";
    EXPECT_FALSE(group.contains(firstLine));
    EXPECT_FALSE(firstLine->exists);
    EXPECT_EQ(group.members[0]->getText(), "line 35");
    EXPECT_DOUBLE_EQ(group.members[0]->y, 10);
    EXPECT_EQ(group.members[34]->getText(), "line 1");
    EXPECT_DOUBLE_EQ(group.members[34]->y, 10 + 34 * 20);
}

TEST_F(ScriptsCall, DebugLineFadesInItsLastSecondAndRemovesItself) {
    auto group = make<FlxTypedGroup<DebugLuaText>>();
    // The line is handed its group so that it can take itself out when its time is up.
    auto line = make<DebugLuaText>("hello", group);
    group->add(line);
    EXPECT_DOUBLE_EQ(line->x, 10);
    EXPECT_EQ(line->getBorderStyle(), FlxTextBorderStyle::OUTLINE);
    EXPECT_EQ(line->getBorderColor(), 0xFF000000u);
    // A line lives for six seconds, and in the last one its alpha equals the time left: after 5.5
    // seconds that is 0.5. The next half second brings it to zero, which kills and removes it.
    line->update(5.5);
    EXPECT_NEAR(line->alpha, 0.5, 1e-9);
    EXPECT_TRUE(line->alive);
    line->update(0.5);
    EXPECT_FALSE(line->alive);
    EXPECT_FALSE(group->contains(line));
    // The slot is emptied rather than cut out, so length still counts it and code walking the
    // members must expect a null.
    EXPECT_EQ(group->length(), 1) << "its slot is left empty";
}
