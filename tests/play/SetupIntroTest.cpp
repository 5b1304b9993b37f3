// How a song begins: the story intro table, the delayed opponent, and the cutscene starters that
// go on with the song when there is nothing to show or once the box has closed.
#include "controls/PlayerSettings.h"
#include "dialogue/DialogueBox.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "play/SetupScreen.h"
#include "sprites/Character.h"
#include "video/FlxVideo.h"

#include "core/FlxG.h"
#include "display/FlxTypeText.h"
#include "graphics/FlxCamera.h"
#include "input/HeadlessInput.h"

#include <gtest/gtest.h>

using SetupIntro = SetupScreen;

TEST_F(SetupIntro, StoryFirstEntrySeenAndFreePlay) {
    struct Case {
        bool story, seen;
        const char* song;
        bool cutscene;   // the dialogue intro runs (overlay only after a second)
        bool hudVisible; // false for the camera intros
    };
    const std::vector<Case> cases = {
        {true, false, "Tamblewick Battle", true, true}, {true, false, "Shifty Sticker", true, true},
        {true, true, "Tamblewick Battle", false, true}, {false, false, "Tamblewick Battle", false, true},
        {true, false, "Monster", true, false},          {true, false, "Plain Song", false, true},
        {true, false, "Monopibble", false, true},
    };
    for (const Case& c : cases) {
        PlayState::isStoryMode = c.story;
        PlayState::seenCutscene = c.seen;
        PlayState& play = start(chart(c.song));
        EXPECT_EQ(play.inCutscene, c.cutscene) << c.song;
        EXPECT_EQ(play.camHUD->visible, c.hudVisible) << c.song;
        const bool dialogueIntro = c.cutscene && c.hudVisible;
        EXPECT_EQ(at(play, play.overlay) >= 0, !c.cutscene) << c.song << ": overlay at once";
        if (c.story) {
            EXPECT_TRUE(PlayState::seenCutscene) << c.song;
        }
        EXPECT_TRUE(play.dad->visible) << c.song << ": the opponent waits only outside a first story entry";
        EXPECT_EQ(play.startedCountdown, !c.cutscene) << c.song << ": the countdown at once";
        if (dialogueIntro) {
            frames(61);
            EXPECT_GE(at(play, play.overlay), 0) << c.song << ": added after a second";
            EXPECT_GE(at(play, play.doof), 0) << c.song << ": the box joined the screen";
            EXPECT_FALSE(play.startedCountdown) << c.song;
            // No file in this tree: the box has the screen's stand-in lines, cut as any line is.
            frames(2);
            EXPECT_EQ(play.doof->swagDialogue->finalText(), "h blah blah") << c.song;
            for (int press = 0; press < 2; ++press) {
                HeadlessInput::keyDown(65);
                frames(1);
                HeadlessInput::keyUp(65);
                frames(1);
            }
            EXPECT_EQ(play.doof->swagDialogue->finalText(), "lswag") << c.song;
            EXPECT_TRUE(play.doof->isEnding) << c.song << ": past the last line";
            frames(121); // the box hands over two seconds after it began to end

            EXPECT_TRUE(play.doof->finished()) << c.song;
            EXPECT_TRUE(play.startedCountdown) << c.song << ": the box's finish starts the countdown";
        }
        harness.reset();
    }
}

TEST_F(SetupIntro, MonopibbleHoldsTheOpponentBackForTwoSeconds) {
    PlayState& play = start(chart("Monopibble"));
    EXPECT_FALSE(play.dad->visible);
    EXPECT_FALSE(play.boyfriend->visible);
    EXPECT_FALSE(play.gf->visible);
    EXPECT_GE(at(play, play.overlay), 0);
    EXPECT_FALSE(play.startedCountdown);
    frames(100);
    EXPECT_FALSE(play.dad->visible);
    frames(30);
    EXPECT_TRUE(play.dad->visible);
    EXPECT_TRUE(play.startedCountdown);
    EXPECT_FALSE(play.boyfriend->visible) << "the others wait for an event or a script";
}

TEST_F(SetupIntro, SchoolIntroShowsTheChapterCardForItsSongs) {
    PlayState::isStoryMode = true;
    PlayState& play = start(chart("Lorvane"));
    const int withCard = play.length();
    harness.reset();
    PlayState& plain = start(chart("Quessary"));
    EXPECT_EQ(withCard, plain.length() + 1) << "one loading card more";
    frames(121);
    EXPECT_GE(at(plain, plain.overlay), 0);
}

TEST_F(SetupIntro, CutsceneStartersGoOnWhenThereIsNothingToShow) {
    PlayState::isStoryMode = true;
    PlayState& play = start(chart("Quessary")); // waits for its dialogue, no countdown yet
    const int members = play.length();
    ASSERT_FALSE(play.startedCountdown);

    // No lines: the song goes on at once and no box is made.
    play.startDialogue(Dynamic::object({{"dialogue", Dynamic::array()}}));
    EXPECT_EQ(play.brindleDialogue, nullptr);
    EXPECT_TRUE(play.startedCountdown);
    EXPECT_FALSE(play.inCutscene);

    // A missing video (or a refused name) shows no black screen.
    play.startVideo("nothing-here");
    play.startVideo("../../escape");
    EXPECT_FALSE(play.inCutscene);
    EXPECT_EQ(play.length(), members);

    // With lines the box opens on the HUD; a second call while it is open changes nothing.
    auto record = Dynamic::object({{"dialogue", Dynamic::array({Dynamic::object({{"text", "hi"}})})}});
    play.startDialogue(record);
    ASSERT_NE(play.brindleDialogue, nullptr);
    auto box = play.brindleDialogue;
    int linesShown = 0;
    box->nextDialogueThing = [&linesShown] { ++linesShown; };
    play.startDialogue(record);
    EXPECT_EQ(play.brindleDialogue, box);
    EXPECT_TRUE(play.inCutscene);
    ASSERT_TRUE(box->cameras);
    EXPECT_EQ(*box->cameras, std::vector<Ref<FlxCamera>>{play.camHUD});
    // The line types, accept closes the box, and its close goes on with the song.
    if (!PlayerSettings::player1) PlayerSettings::init();
    frames(20);
    HeadlessInput::keyDown(13);
    frames(1);
    HeadlessInput::keyUp(13);
    EXPECT_TRUE(box->dialogueEnded);
    frames(60);
    EXPECT_EQ(play.brindleDialogue, nullptr) << "finished: the field is cleared";
    EXPECT_EQ(linesShown, 0) << "the first line is not reported";
}

TEST_F(SetupIntro, ParseDialogueReadsRecordsAndRefusesBadFiles) {
    tree.write("assets/data/a/dialogue.json", R"({"dialogue":[{"portrait":"bf","text":"hi"}]})");
    tree.write("assets/data/a/broken.json", R"({"dialogue":[)");
    tree.write("assets/data/a/list.json", R"([1,2])");
    EXPECT_EQ(DialogueBoxBrindle::parseDialogue("assets/data/a/dialogue.json")["dialogue"].size(), 1u);
    for (const char* bad : {"assets/data/a/broken.json", "assets/data/a/list.json", "assets/data/a/none.json",
                            "../../etc/passwd", "/etc/passwd"})
        EXPECT_TRUE(DialogueBoxBrindle::parseDialogue(bad).isNull()) << bad;
}

TEST_F(SetupIntro, VideoFromTheModFolderShowsABackdropUntilItEnds) {
    tree.write("mods/videos/clip.mp4", "not a video");
    PlayState& play = start(chart("Plain Song"));
    const int members = play.length();
    play.startVideo("clip");
    EXPECT_TRUE(play.inCutscene);
    ASSERT_NE(play.videoBackdrop, nullptr);
    EXPECT_EQ(at(play, play.videoBackdrop), members);
    ASSERT_TRUE(play.videoBackdrop->cameras);
    EXPECT_EQ(*play.videoBackdrop->cameras, std::vector<Ref<FlxCamera>>{play.camHUD});
    EXPECT_DOUBLE_EQ(play.videoBackdrop->x, -FlxG::width);
    // The player calls back once when the video ends or fails (on its own threads' time, so the
    // test calls back in its place).
    auto video = std::dynamic_pointer_cast<FlxVideo>(play.cutsceneVideo);
    ASSERT_NE(video, nullptr);
    auto finish = std::move(video->finishCallback);
    video->finishCallback = nullptr;
    ASSERT_TRUE(finish);
    finish();
    EXPECT_EQ(play.videoBackdrop, nullptr);
    EXPECT_EQ(play.length(), members);
}

TEST_F(SetupIntro, CameraIntrosEndInTheCountdown) {
    tree.write("assets/data/stageSongs.txt", "dark-mall|mallEvil\n");
    PlayState::isStoryMode = true;
    PlayState& lights = start(chart("Dark Mall"));
    EXPECT_TRUE(lights.inCutscene);
    EXPECT_FALSE(lights.camHUD->visible);
    EXPECT_DOUBLE_EQ(lights.camGame->getZoom(), 1.5);
    EXPECT_EQ(std::make_pair(lights.camFollow->x, lights.camFollow->y), std::make_pair(400.0, -2050.0));
    frames(60); // 0.8 s: the lights are on, the zoom eases back
    EXPECT_TRUE(lights.camHUD->visible);
    EXPECT_FALSE(lights.startedCountdown);
    frames(160);
    EXPECT_TRUE(lights.startedCountdown);
    EXPECT_DOUBLE_EQ(lights.camGame->getZoom(), lights.defaultCamZoom);
    harness.reset();

    PlayState::seenCutscene = false;
    PlayState& flash = start(chart("Monster"));
    const int members = flash.length();
    EXPECT_TRUE(flash.inCutscene);
    EXPECT_FALSE(flash.camHUD->visible);
    frames(70); // 0.1 s delay and a 1 s fade
    EXPECT_TRUE(flash.camHUD->visible);
    EXPECT_TRUE(flash.startedCountdown);
    EXPECT_EQ(flash.length(), members - 1) << "the white screen is spliced out";
}
