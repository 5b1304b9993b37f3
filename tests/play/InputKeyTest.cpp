// Key presses judged against the music when they arrive, held keys each frame, blocked lanes,
// ghost tapping, auto-repeat and controller mode.
#include "scripting/ZardleLua.h"

#include "input/HeadlessInput.h"

#include "HitFixture.h"
#include "support/FakeLua.h"

#include <set>

namespace {

class InputKey : public HitFixture {
protected:
    void SetUp() override {
        HitFixture::SetUp();
        savedKeys = ClientPrefs::keyBinds;
        ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
        PlayerSettings::reset();
        PlayerSettings::init();
        // Wired as the set-up wires them.
        downId = FlxG::keys.addKeyDownListener([this](const FlxKeyEvent& e) { play->onKeyPress(e); });
        upId = FlxG::keys.addKeyUpListener([this](const FlxKeyEvent& e) { play->onKeyRelease(e); });
    }
    void TearDown() override {
        FlxG::keys.removeKeyDownListener(downId);
        FlxG::keys.removeKeyUpListener(upId);
        PlayerSettings::reset();
        ClientPrefs::keyBinds = savedKeys;
        HitFixture::TearDown();
    }
    // One OS press and release of a key, a step apart as a person's are.
    void tap(int key) {
        FlxG::keys.onKeyDown(key, false);
        FlxG::keys.update(1.0 / 60);
        FlxG::keys.onKeyUp(key);
        FlxG::keys.update(1.0 / 60);
    }
    static void inputSteps(int n) {
        for (int i = 0; i < n; ++i) FlxG::keys.update(1.0 / 60);
    }
    int judged() const { return PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits; }

    ClientPrefs::KeyMap savedKeys;
    int downId = 0, upId = 0;
};

TEST_F(InputKey, LaneOfAKeyCode) {
    play->keysArray = {{FlxKey::A, FlxKey::LEFT}, {FlxKey::S, FlxKey::A}, {}, {FlxKey::D}};
    const std::pair<int, int> cases[] = {{FlxKey::A, 0}, {FlxKey::LEFT, 0}, {FlxKey::S, 1},
                                         {FlxKey::D, 3}, {FlxKey::Q, -1},   {FlxKey::NONE, -1}};
    for (const auto& [key, lane] : cases) EXPECT_EQ(play->getKeyFromEvent(key), lane) << key;
}

TEST_F(InputKey, EarliestNoteWinsAndThePressIsJudgedAtTheMusicTime) {
    Conductor::songPosition = 0; // the frame clock lags; the music is where the player hears it
    setMusicTime(1030);
    auto late = addNote(1100, 0);
    auto early = addNote(1000, 0);
    tap(FlxKey::A);
    EXPECT_TRUE(early->wasGoodHit);
    EXPECT_FALSE(late->wasGoodHit);
    EXPECT_EQ(early->rating, "sick");
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
    EXPECT_TRUE(play->keysPressed[0]);
    EXPECT_FALSE(play->keysPressed[1]);
}

TEST_F(InputKey, NotesUnderAMillisecondApartShareAPress) {
    struct Case {
        double gap;
        int hitsFirstPress, hitsSecondPress;
    };
    const Case cases[] = {{0.5, 2, 0}, {30, 1, 1}};
    for (const Case& c : cases) {
        resetStatics();
        play->combo = 0;
        setMusicTime(1000);
        auto first = addNote(1000, 1);
        auto second = addNote(1000 + c.gap, 1);
        tap(FlxKey::S);
        EXPECT_EQ(judged(), c.hitsFirstPress) << c.gap;
        EXPECT_EQ(play->combo, c.hitsFirstPress);
        EXPECT_TRUE(first->wasGoodHit);
        tap(FlxKey::DOWN);
        EXPECT_EQ(judged(), c.hitsFirstPress + c.hitsSecondPress) << c.gap;
        EXPECT_TRUE(second->wasGoodHit);
        EXPECT_EQ(PlayState::songMisses, 0);
    }
}

TEST_F(InputKey, AutoRepeatAndUnboundKeysDoNothing) {
    ClientPrefs::ghostTapping = false;
    auto note = addNote(1000, 0);
    setMusicTime(1000);
    FlxG::keys.onKeyDown(FlxKey::Q, false); // bound to no lane
    FlxG::keys.onKeyDown(FlxKey::A, false);
    EXPECT_TRUE(note->wasGoodHit);
    auto next = addNote(1010, 0);
    FlxG::keys.onKeyDown(FlxKey::A, true); // a repeat within the step of the press
    EXPECT_FALSE(next->wasGoodHit);
    FlxG::keys.update(1.0 / 60);
    FlxG::keys.onKeyDown(FlxKey::A, true); // the OS repeating the held key
    FlxG::keys.update(1.0 / 60);
    FlxG::keys.onKeyDown(FlxKey::A, false); // still held: not a new press either
    EXPECT_FALSE(next->wasGoodHit);
    EXPECT_EQ(PlayState::songMisses, 0);
    EXPECT_EQ(judged(), 1);
}

TEST_F(InputKey, GhostTappingMatrix) {
    struct Case {
        bool ghost;
        int noteLane; // -1: no hittable note at all
        bool blocked;
        int misses;
        double health;
        bool hit;
    };
    // Presses are all in lane 0.
    const Case cases[] = {
        {true, -1, false, 0, 1, false},     // nothing anywhere: free
        {true, 2, false, 0, 0.95, false},   // a note in another lane: a light miss press
        {false, -1, false, 1, 0.95, false}, // no ghost tapping: every empty press counts
        {false, 2, false, 1, 0.95, false},  {false, 0, false, 0, 1.023, true}, // the ordinary hit
        {false, 0, true, 0, 1, false}, // a blocked lane: neither hit nor miss
        {true, 0, true, 0, 1, false},
    };
    for (const Case& c : cases) {
        resetStatics();
        play->notes->clear();
        play->health = 1;
        ClientPrefs::ghostTapping = c.ghost;
        play->tapeleft = c.blocked;
        setMusicTime(1000);
        Ref<Note> note;
        if (c.noteLane >= 0) note = addNote(1000, c.noteLane);
        tap(FlxKey::A);
        EXPECT_EQ(PlayState::songMisses, c.misses)
            << c.ghost << " lane " << c.noteLane << " blocked " << c.blocked;
        EXPECT_NEAR(play->health, c.health, 1e-9);
        if (note) {
            EXPECT_EQ(note->wasGoodHit, c.hit);
            if (!c.hit) {
                EXPECT_NE(play->notes->indexOf(note), -1); // left for the frame update
            }
        }
    }
}

TEST_F(InputKey, ReceptorsFollowTheKeysExceptWhilePaused) {
    auto& strum = play->playerStrums->members[3];
    FlxG::keys.onKeyDown(FlxKey::D, false);
    EXPECT_EQ(strum->animation.name(), "pressed");
    FlxG::keys.onKeyUp(FlxKey::D);
    EXPECT_EQ(strum->animation.name(), "static");

    FlxG::keys.update(1.0 / 60);
    FlxG::keys.onKeyDown(FlxKey::D, false);
    play->paused = true;
    FlxG::keys.onKeyUp(FlxKey::D);
    EXPECT_EQ(strum->animation.name(), "pressed");
}

TEST_F(InputKey, NotesGoneDuringAPressOrAWalkAreHarmless) {
    // The first hurt note's miss takes its stacked copy away before the press reaches it.
    ClientPrefs::ghostTapping = false;
    setMusicTime(1000);
    auto first = addNote(1000, 0, true, false, "Hurt Note");
    auto copy = addNote(1000.5, 0, true, false, "Hurt Note");
    tap(FlxKey::A);
    EXPECT_TRUE(first->destroyed);
    EXPECT_TRUE(copy->destroyed);
    EXPECT_EQ(PlayState::songMisses, 1);
    EXPECT_EQ(play->notes->length(), 0);

    // A held key over hurt hold pieces: the miss of one removes its copy while keyShit walks them.
    ClientPrefs::ghostTapping = true;
    auto piece = addNote(2000, 1, true, true, "Hurt Note");
    auto pieceCopy = addNote(2000.5, 1, true, true, "Hurt Note");
    auto after = addNote(2010, 1, true, true);
    FlxG::keys.onKeyDown(FlxKey::S, false);
    FlxG::keys.update(1.0 / 60);
    play->keyShit();
    EXPECT_TRUE(piece->wasGoodHit);
    EXPECT_TRUE(pieceCopy->destroyed);
    EXPECT_EQ(PlayState::songMisses, 2);
    EXPECT_TRUE(after->wasGoodHit);
    EXPECT_FALSE(after->destroyed);
    // A note destroyed elsewhere is ignored by every handler.
    auto gone = addNote(3000, 2);
    gone->destroy();
    play->goodNoteHit(gone);
    play->noteMiss(gone);
    play->opponentNoteHit(gone);
    EXPECT_EQ(PlayState::songMisses, 2);
    EXPECT_FALSE(gone->wasGoodHit);

    // Listeners that outlived their screen.
    ClientPrefs::ghostTapping = false;
    play->destroy();
    FlxG::keys.update(1.0 / 60);
    FlxG::keys.onKeyDown(FlxKey::W, false);
    FlxG::keys.onKeyUp(FlxKey::W);
    play->keyShit();
    EXPECT_EQ(PlayState::songMisses, 2);
}

TEST_F(InputKey, HeldKeysHitHoldPiecesOfOpenLanes) {
    auto leftPiece = addNote(1000, 0, true, true);
    auto upPiece = addNote(1000, 2, true, true);
    auto unheld = addNote(1000, 3, true, true);
    auto head = addNote(1000, 0);
    play->tapeup = true;
    FlxG::keys.onKeyDown(FlxKey::LEFT, false);
    FlxG::keys.onKeyDown(FlxKey::UP, false);
    FlxG::keys.update(1.0 / 60);
    const int judgedByPress = judged();
    play->keyShit();
    EXPECT_TRUE(leftPiece->wasGoodHit);
    EXPECT_FALSE(upPiece->wasGoodHit); // blocked lane
    EXPECT_FALSE(unheld->wasGoodHit);
    EXPECT_EQ(judged(), judgedByPress); // holding never judges a head
    EXPECT_TRUE(head->wasGoodHit);      // that was the press
}

TEST_F(InputKey, IdleReturnAfterSinging) {
    struct Case {
        bool held, ending;
        double holdTimer;
        const char* anim;
        const char* after;
    };
    // stepCrochet 150 ms at 100 bpm, singDuration 4: the singer returns after 0.6 s.
    const Case cases[] = {
        {false, false, 0.61, "singLEFT", "idle"},
        {false, false, 0.59, "singLEFT", "singLEFT"},
        {true, false, 0.61, "singLEFT", "singLEFT"},
        {true, true, 0.61, "singLEFT", "idle"},
        {false, false, 0.61, "singLEFTmiss", "singLEFTmiss"},
        {false, false, 0.61, "hey", "hey"},
    };
    for (const Case& c : cases) {
        FlxG::keys.reset();
        FlxG::keys.update(0);
        if (c.held) FlxG::keys.onKeyDown(FlxKey::W, false);
        FlxG::keys.update(1.0 / 60);
        play->boyfriend = std::static_pointer_cast<Boyfriend>(character(true));
        play->boyfriend->playAnim(c.anim, true);
        play->boyfriend->holdTimer = c.holdTimer;
        play->endingSong = c.ending;
        play->keyShit();
        EXPECT_EQ(play->boyfriend->animation.name(), c.after) << c.held << c.ending << c.holdTimer << c.anim;
    }
}

TEST_F(InputKey, ControllerModeGivesOnePressPerJustPressedAction) {
    ClientPrefs::controllerMode = true;
    FlxG::keys.removeKeyDownListener(downId); // no keyboard listener in controller mode
    FlxG::keys.removeKeyUpListener(upId);
    // The lane's first key is one the keyboard never saw pressed, as with a pad: the synthetic press
    // skips the keyboard's just-pressed test.
    play->keysArray[3] = {FlxKey::Q, FlxKey::D};
    setMusicTime(1000);
    auto first = addNote(1000, 3);
    auto second = addNote(1000, 0);
    auto later = addNote(1100, 3);
    FlxG::keys.onKeyDown(FlxKey::RIGHT, false);
    FlxG::keys.onKeyDown(FlxKey::D, false); // two keys of one lane: still one press
    FlxG::keys.onKeyDown(FlxKey::A, false);
    inputSteps(1);
    play->keyShit();
    EXPECT_TRUE(first->wasGoodHit);
    EXPECT_TRUE(second->wasGoodHit);
    EXPECT_FALSE(later->wasGoodHit);
    EXPECT_EQ(play->playerStrums->members[3]->animation.name(), "confirm");

    inputSteps(1); // held, no longer just pressed
    play->keyShit();
    EXPECT_FALSE(later->wasGoodHit);

    FlxG::keys.onKeyUp(FlxKey::A);
    inputSteps(1);
    play->keyShit();
    EXPECT_EQ(play->playerStrums->members[0]->animation.name(), "static");
}

} // namespace

TEST_F(InputKey, ScriptsHearPressesHitsAndMisses) {
    auto script = make<FakeLua>("recorder.lua");
    play->luaArray.push_back(script);
    ClientPrefs::ghostTapping = false;
    setMusicTime(1000);
    addNote(900, 3); // another lane's note keeps slot 0, so the hit note sits at index 1
    addNote(1000, 2, true, false, "Alt Animation");
    tap(FlxKey::W); // a hit
    tap(FlxKey::S); // nothing in the lane: a miss press
    tap(FlxKey::Q); // no lane: not a word
    play->taperight = true;
    tap(FlxKey::D); // blocked lane with its note: only the press itself
    play->noteMiss(addNote(1200, 1, true, true));
    play->opponentNoteHit(addNote(1300, 0, false));
    const std::vector<std::string> expected = {
        "goodNoteHit 1 2 Alt Animation false",
        "onKeyPress 2",
        "onKeyRelease 2",
        "noteMissPress 1",
        "onKeyPress 1",
        "onKeyRelease 1",
        "onKeyPress 3",
        "onKeyRelease 3",
        "noteMiss 1 1  true",
        "opponentNoteHit 2 0  false",
    };
    EXPECT_EQ(script->callLines(" ", {"goodNoteHit", "opponentNoteHit", "noteMiss", "noteMissPress",
                                      "onKeyPress", "onKeyRelease"}),
              expected);
}
