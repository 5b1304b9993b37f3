// The demo story week as the story menu starts it: the first song opens with the chapter card and
// the paper cutscene, read line by line; the last song ends with its closing dialogue and the way
// back to the menus.
#include "dialogue/DialogueBox.h"
#include "play/PlayState.h"
#include "sprites/HealthIcon.h"

#include "core/FlxG.h"
#include "display/FlxTypeText.h"
#include "input/HeadlessInput.h"

#include "replay/DemoReplayFixture.h"

#include <set>

using StoryDialogue = DemoReplayFixture;

// The hook plays the reader. After each frame it notes the line on show, and once that line is
// fully typed it taps a key to go on. Without those taps the dialogue would wait, as botplay only
// plays the notes.
TEST_F(StoryDialogue, TheWeekOpensWithTheCardAndItsCutsceneAndEndsWithTheClosingDialogue) {
    ReplayRunner::Options options;
    options.song = "Tamblewick Battle";
    options.story = true;
    options.botplay = true;
    options.maxSeconds = 240;

    bool cardSeen = false, bfIconSeen = false, countdownAfterCutscene = false;
    std::vector<std::string> opening, closing;
    std::set<const DialogueBox*> finished;
    // Starting at -10 means no release is due at first and the first tap cannot come before frame
    // 11.
    long long pressedAt = -10;
    options.afterFrame = [&](long long frame) {
        // Lets go one frame after the tap, so that the next keyDown counts as a new press. It
        // stands before the play screen check so that the key is released even if the screen has
        // changed meanwhile.
        if (frame == pressedAt + 1) HeadlessInput::keyUp(65);
        auto* play = dynamic_cast<PlayState*>(FlxG::state());
        if (!play) return;
        for (const Ref<FlxBasic>& m : play->members)
            if (auto s = std::dynamic_pointer_cast<FlxSprite>(m); s && s->animation.name() == "loadout")
                cardSeen = true;
        // The first box holds the opening and the second the closing dialogue. A box counts only
        // while it is on the screen, alive and started.
        for (const Ref<DialogueBox>& box : {play->doof, play->doof2}) {
            if (!box || play->indexOf(box) < 0 || !box->alive || !box->dialogueStarted) continue;
            auto& seen = box == play->doof ? opening : closing;
            // The full text of the line, even while it is still being typed, so no partial lines
            // are collected.
            const std::string line = box->swagDialogue->finalText();
            // The same line is seen on many frames but stored once, when it differs from the last
            // one.
            if (seen.empty() || seen.back() != line) seen.push_back(line);
            if (box->curCharacter == "bf" && play->indexOf(box) >= 0 && box->icons->getCharacter() == "bf")
                bfIconSeen = true;
            // Read to the end of each line, then the next key.
            if (!box->isEnding && box->canpress && box->swagDialogue->shownLength() == line.size() &&
                frame > pressedAt + 20) {
                HeadlessInput::keyDown(65);
                pressedAt = frame;
            }
        }
        if (play->doof && play->doof->finished() && play->startedCountdown) countdownAfterCutscene = true;
    };
    ReplayRunner::Result result = ReplayRunner::run(options);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(cardSeen);
    // The list is kept across all play screens of the week, so a different opening line in a later
    // song would show up here too.
    EXPECT_EQ(opening,
              (std::vector<std::string>{"The tide is out on the amber shore.", "Beep! Ready for a song?",
                                        "Keep to the beat, both of you.", "Here we go!"}));
    EXPECT_TRUE(bfIconSeen);
    EXPECT_TRUE(countdownAfterCutscene);
    EXPECT_EQ(closing,
              (std::vector<std::string>{"The lanterns are lit. What a week!", "See you on the next shore."}));
    EXPECT_EQ(result.playScreens, 3) << "the three songs of the week";
    EXPECT_TRUE(result.restartFrames.empty());
    EXPECT_TRUE(result.songEnded) << "the closing dialogue hands over to the menus";
    EXPECT_FALSE(PlayState::isStoryMode) << "the runner leaves the story statics as it found them";
}
