// The paper cutscene box: how lines are split, what each speaker and command does, the illustration
// set a song gets, and the keys that advance and skip.
#include "dialogue/DialogueFixture.h"
#include "sprites/HealthIcon.h"

#include "display/FlxText.h"
#include "display/FlxTypeText.h"
#include "sound/FlxSound.h"

#include <algorithm>

using CutsceneBox = DialogueFixture;

namespace {
// Looks for the very same object, not an equal one. A null sprite counts as not being a member, so
// a false result alone does not prove that the sprite exists.
bool member(DialogueBox& box, const Ref<FlxSprite>& sprite) {
    auto& list = box.members();
    return sprite && std::find(list.begin(), list.end(), sprite) != list.end();
}
const char* const TYPING_SOUNDS[] = {"FoldedText", "bftext",    "pibbletext", "colorsText", "devilText",
                                     "tolbertsup", "pixelText", "wrennatext", "rubberText"};
} // namespace

// Calls cleanDialog by hand on a replaced list, so one split is seen without startDialogue running
// commands or moving on.
TEST_F(CutsceneBox, CleanDialogSplitsTheCurrentLine) {
    struct Case {
        std::vector<std::string> lines;
        const char* character;
        const char* anim;
        const char* text;
        // Entries remaining in dialogueList, counting the current line, which by then holds only
        // its text.
        size_t left;
    };
    // The cut is the speaker's length plus the animation's length plus three colons. For
    // ":bf:normal:a:b" that is 2 + 6 + 3 = 11 letters, leaving "a:b" with its own colon intact.
    // ":bf:normal" has only 10 letters, so nothing remains. In the fourth row the two leading
    // blanks are dropped, the text is trimmed, and the trailing blank stays, giving 2 entries.
    const Case cases[] = {
        {{":bf:normal:a:b"}, "bf", "normal", "a:b", 1},
        {{":bf:normal"}, "bf", "normal", "", 1},
        // No colon at all: the missing parts count as no letters, so three are cut.
        {{"blah blah blah"}, "", "", "h blah blah", 1},
        {{"", "", ":gf::  hi  ", ""}, "gf", "", "hi", 2},
        {{":"}, "", "", "", 1},
    };
    for (const Case& c : cases) {
        auto box = cutscene("Plain", {}, false);
        box->dialogueList = c.lines;
        box->cleanDialog();
        EXPECT_EQ(box->curCharacter, c.character) << c.lines.back();
        EXPECT_EQ(box->curAnim, c.anim) << c.lines.back();
        // Must stop the test on a mismatch, because front() on an empty list is undefined.
        ASSERT_EQ(box->dialogueList.size(), c.left);
        EXPECT_EQ(box->dialogueList.front(), c.text);
    }
}

TEST_F(CutsceneBox, CommandsRunInOneCallUpToTheNextSpeakerAndAMissingLineEnds) {
    auto box =
        cutscene("Plain", {":music:stop:", "", ":bg:hide:", ":bf:normal:Hello there", ":gf::Next"}, false);
    box->startDialogue();
    // The front entry is already stripped to its bare text, while the entry after it stays raw
    // until its own turn.
    EXPECT_EQ(box->dialogueList, (std::vector<std::string>{"Hello there", ":gf::Next"}));
    EXPECT_EQ(box->curCharacter, "bf");
    EXPECT_EQ(box->icons->getCharacter(), "bf");
    EXPECT_EQ(std::make_pair(box->icons->x, box->icons->y), std::make_pair(130.0, 480.0));
    EXPECT_EQ(box->swagDialogue->finalText(), "Hello there");
    EXPECT_FALSE(box->isEnding);

    // A command as the last line, or a file of one blank line, leaves nothing to split: the end.
    for (std::vector<std::string> lines :
         {std::vector<std::string>{":sound:none:"}, std::vector<std::string>{""}}) {
        auto last = cutscene("Plain", lines, false);
        last->startDialogue();
        EXPECT_TRUE(last->isEnding) << lines.front();
        EXPECT_FALSE(last->canpress) << lines.front();
    }
}

TEST_F(CutsceneBox, EachSpeakerGetsItsIconSoundAndTextPlace) {
    // The sound files are set up before any box is built, so that every speaker in the table can
    // find its typing sound.
    for (const char* name : TYPING_SOUNDS)
        sound(std::string("assets/shared/sounds/cutscenes/dialogue/sounds/") + name + ".ogg");
    struct Case {
        const char* line;
        const char* icon;  // "" = no icon on screen
        const char* sound; // "" = silent
        // Checked only for rows that name a sound; the 0 in the gf row is a filler.
        double volume;
        bool finishSounds;
        double typedX;
        bool black;
    };
    // The two devil rows differ only in the middle part: "blackened" turns the icon black, and an
    // empty part leaves it untinted.
    const Case cases[] = {
        {":bf:normal:hi", "bf", "bftext", 0.5, false, 280, false},
        {":gf::hi", "gf", "", 0, false, 280, false},
        {":tolbert::hi", "tolbert", "tolbertsup", 0.8, true, 280, false},
        {":wrenna::hi", "wrenna", "wrennatext", 0.8, true, 280, false},
        {":narrator::hi", "", "pixelText", 0.6, false, 200, false},
        {":captain::hi", "Captain", "pibbletext", 0.6, false, 280, false},
        {":nerdpibble::hi", "nerdemoji", "pibbletext", 0.6, false, 280, false},
        {":devil:blackened:hi", "holepunch", "devilText", 0.6, false, 280, true},
        {":devil::hi", "holepunch", "devilText", 0.6, false, 280, false},
        {":rubber:blackened:hi", "rubber", "rubberText", 0.6, false, 280, true},
        {":tape::hi", "Tape", "FoldedText", 0.6, false, 280, false},
    };
    // Each row gets a fresh box, since a speaker's sound and text member can carry over to the
    // next line, as the end of this test shows.
    for (const Case& c : cases) {
        auto box = cutscene("Plain", {c.line}, false);
        box->startDialogue();
        // Tests the first letter of the name, which is the terminating zero for "".
        if (*c.icon) {
            EXPECT_TRUE(member(*box, box->icons)) << c.line;
            EXPECT_EQ(box->icons->getCharacter(), c.icon) << c.line;
            EXPECT_EQ(box->icons->color, c.black ? 0x000000u : 0xFFFFFFu) << c.line;
        } else {
            EXPECT_FALSE(member(*box, box->icons)) << c.line;
        }
        if (*c.sound) {
            // Stops here if the list is empty, since the next checks index its first entry.
            ASSERT_EQ(box->swagDialogue->sounds.size(), 1u) << c.line;
            EXPECT_EQ(box->swagDialogue->sounds[0]->sound(),
                      Paths::sound(std::string("cutscenes/dialogue/sounds/") + c.sound, "shared"))
                << c.line;
            EXPECT_DOUBLE_EQ(box->swagDialogue->sounds[0]->volume(), c.volume) << c.line;
        } else {
            EXPECT_TRUE(box->swagDialogue->sounds.empty()) << c.line;
        }
        EXPECT_EQ(box->swagDialogue->finishSounds, c.finishSounds) << c.line;
        EXPECT_DOUBLE_EQ(box->swagDialogue->x, c.typedX) << c.line;
        // The shadow follows the text two pixels to the right, including when the narrator moves
        // it to 200, where the shadow is at 202.
        EXPECT_DOUBLE_EQ(box->dropText->x, c.typedX + 2) << c.line;
        EXPECT_EQ(box->swagDialogue->finalText(), "hi") << c.line;
    }

    // A word that matches nothing keeps the previous speaker's text member and sound.
    auto box = cutscene("Plain", {":bf::one", ":zed::two"}, false);
    box->startDialogue();
    // Both are kept from the first speaker: the pointer shows that the text object is not
    // replaced, and the copied list shows that its sounds are not swapped.
    auto text = box->swagDialogue;
    auto sounds = text->sounds;
    // startDialogue works on the front entry, so the finished line is removed by hand to bring
    // ":zed::two" forward.
    box->dialogueList.erase(box->dialogueList.begin());
    box->startDialogue();
    EXPECT_EQ(box->swagDialogue, text);
    EXPECT_EQ(box->swagDialogue->sounds, sounds);
    EXPECT_EQ(text->finalText(), "two");
}

// Follows the whole hold: the illustration command sets a hold time, the colors speaker uses it to
// take the box off screen, and the box and the keys come back together when it runs out.
TEST_F(CutsceneBox, AHoldSpeakerAfterAnIllustrationHidesTheBoxForItsHoldTime) {
    sound("assets/shared/sounds/cutscenes/dialogue/sounds/colorsText.ogg");
    auto box = cutscene("Missile Maestro", {":cutsceneten::", ":colors::Look!", ":bf::after"});
    frames(1); // no box atlas here: the box counts as opened and starts at once
    ASSERT_TRUE(box->dialogueStarted);
    EXPECT_TRUE(box->bg10->visible) << "the illustration runs";
    EXPECT_EQ(box->holdtime, 1);
    EXPECT_FALSE(box->animatedCutscene) << "taken by the hold speaker";
    // The explicit Ref<FlxSprite> conversions are needed because a braced list must have a single
    // element type.
    for (const Ref<FlxSprite>& hidden : {box->box, Ref<FlxSprite>(box->swagDialogue),
                                         Ref<FlxSprite>(box->dropText), Ref<FlxSprite>(box->icons)})
        EXPECT_FALSE(member(*box, hidden));
    EXPECT_FALSE(box->canpress);
    press(KEY_A);
    EXPECT_EQ(box->curCharacter, "colors") << "no advance while the box is hidden";
    // A holdtime of 1 is one second, or 60 frames in this harness.
    frames(60);
    for (const Ref<FlxSprite>& shown : {box->box, Ref<FlxSprite>(box->swagDialogue),
                                        Ref<FlxSprite>(box->dropText), Ref<FlxSprite>(box->icons)})
        EXPECT_TRUE(member(*box, shown));
    EXPECT_TRUE(box->canpress);
    EXPECT_EQ(box->swagDialogue->sounds.size(), 1u);
    EXPECT_EQ(box->icons->getCharacter(), "colors");
    press(KEY_A);
    EXPECT_EQ(box->curCharacter, "bf");
}

// The illustration command clears canpress. A hold speaker gets it back when its box returns, but
// bf starts no hold, so canpress stays false until the dialogue is skipped.
TEST_F(CutsceneBox, AfterAnIllustrationAPlainSpeakerCanOnlyBeSkipped) {
    auto box = cutscene("Missile Maestro", {":cutsceneten::", ":bf::stuck here", ":gf::never shown"});
    frames(1);
    EXPECT_FALSE(box->canpress);
    // Three tries spread over at least 90 frames outlast the one-second hold time of this
    // illustration, so a late release of the keys would be noticed.
    for (int i = 0; i < 3; ++i) {
        press(KEY_A);
        frames(30);
    }
    EXPECT_EQ(box->curCharacter, "bf") << "the line cannot be advanced";
    EXPECT_FALSE(box->isEnding);
    press(SPACE);
    EXPECT_TRUE(box->isEnding) << "only SPACE ends the dialogue";
}

TEST_F(CutsceneBox, SpaceEndsOnceAtAnyTimeAndAdvanceWaitsForTheOpening) {
    // With this atlas the box has an opening animation to play; without it the box counts as
    // opened and starts at once.
    atlas("assets/shared/images/cutscenes/dialoguebox-paper", {{"dialoguebox-paper", 7}}, 200, 60);
    auto box = cutscene("Plain", {":bf::only line"});
    frames(2);
    EXPECT_FALSE(box->dialogueOpened) << "the opening animation plays first";
    press(KEY_A);
    EXPECT_FALSE(box->isEnding) << "a key before the opening does nothing";
    press(SPACE);
    EXPECT_TRUE(box->isEnding) << "SPACE is accepted before the box has opened";
    press(SPACE);
    // The end is recognised by its trace, a line that names DialogueBox.cpp and ends in the seven
    // characters ": false". The length test must come first, because size() - 7 is unsigned and
    // would wrap on a shorter line.
    const auto ends = std::count_if(traces.begin(), traces.end(), [](const std::string& line) {
        return line.find("DialogueBox.cpp") != std::string::npos && line.size() > 7 &&
               line.compare(line.size() - 7, 7, ": false") == 0;
    });
    EXPECT_EQ(ends, 1) << "endDialogue runs once";
    // The hand-over comes two seconds after the end, which is 120 frames; the 5 extra leave some
    // slack.
    frames(125);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(box->alive);
}

TEST_F(CutsceneBox, TheShadowShowsTheTypedLettersAndTheLastLineEndsOnce) {
    atlas("assets/shared/images/cutscenes/dialoguebox-paper", {{"dialoguebox-paper", 7}}, 200, 60);
    auto box = cutscene("Plain", {":bf::A longer line to type out"});
    ASSERT_TRUE(box->box->animation.exists("normal"));
    EXPECT_DOUBLE_EQ(box->box->y, 275);
    EXPECT_DOUBLE_EQ(box->box->x, (FlxG::width - box->box->width) / 2) << "centred after the size change";
    // The result is not checked here; if the dialogue fails to start within 60 frames, the
    // expectations below fail instead.
    harness->stepUntil([&] { return box->dialogueStarted; }, 60);
    EXPECT_EQ(box->box->animation.name(), "normal");
    frames(10);
    const std::string typed = box->swagDialogue->getText();
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), box->swagDialogue->finalText().size()) << "still typing";
    frames(1);
    EXPECT_EQ(box->dropText->getText(), box->swagDialogue->getText());
    // The line was still being typed shortly before, so this also shows that a key moves on
    // without first completing the text.
    press(KEY_A);
    EXPECT_TRUE(box->isEnding) << "a one-line dialogue ends on the first key";
    EXPECT_FALSE(box->canpress);
    frames(130);
    EXPECT_EQ(finishes, 1);
}

TEST_F(CutsceneBox, TheSongsDashedIdChoosesTheIllustrationSet) {
    struct Case {
        const char* song;
        // Picks the sprite that the song's set should have built. It is a function because the
        // sprite exists only once the box has been made.
        std::function<Ref<FlxSprite>(DialogueBox&)> first;
    };
    // Spaced titles and an already dashed id are mixed on purpose: both forms must lead to the
    // same kind of lookup.
    const Case cases[] = {
        {"Disco Devil", [](DialogueBox& b) { return b.bg16; }},
        {"missile-maestro", [](DialogueBox& b) { return b.bg10; }},
        {"Red Streamer Battle", [](DialogueBox& b) { return b.pausanpiker; }},
        {"Shifty Sticker", [](DialogueBox& b) { return b.bg31pt1; }},
        {"Gristlon Battle", [](DialogueBox& b) { return b.boat13; }},
    };
    // One sprite from each of the five sets stands for its whole set.
    auto sets = [](DialogueBox& b) {
        return std::vector<Ref<FlxSprite>>{b.bg16, b.bg10, b.pausanpiker, b.bg31pt1, b.boat13};
    };
    for (const Case& c : cases) {
        auto box = cutscene(c.song, {}, false);
        // Demands that the chosen sprite exists and the other four are null. For Disco Devil, bg16
        // gives true on both sides and the rest give false on both. If bg16 were null as well, it
        // would still equal the chosen sprite, so false would meet true and the check would fail.
        for (const Ref<FlxSprite>& sprite : sets(*box))
            EXPECT_EQ(sprite != nullptr, sprite == c.first(*box)) << c.song;
        EXPECT_FALSE(c.first(*box)->visible) << c.song;
        EXPECT_EQ(box->members().front(), box->blackShit) << "the cover lies under everything";
    }
    auto plain = cutscene("Plain Song", {}, false);
    for (const Ref<FlxSprite>& sprite : sets(*plain)) EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(plain->smoke16 == nullptr && plain->vorpo10 == nullptr && plain->sky13 == nullptr);

    // A command for a set this song has not built only sets its flags.
    auto box =
        cutscene("Plain Song",
                 {":cutscenesixteen::", ":cutscenethirteen::", ":removecutscenethirteen::", ":bf::x"}, false);
    box->startDialogue();
    EXPECT_EQ(box->holdtime, 2);
    EXPECT_FALSE(box->canpress);
    // Still raised because bf does not take the flag, unlike the colors speaker in the hold test.
    EXPECT_TRUE(box->animatedCutscene);
    EXPECT_FALSE(box->c13);
}

TEST_F(CutsceneBox, BrokenLinesAndMissingFilesAreTracedAndTheBoxRunsOn) {
    // Covers an empty speaker, names with no file behind them, paths that climb out of the content
    // folder or start at the root, a command without a name, and a line with too few colons. The
    // valid last line shows that the box gets past all of them.
    const std::vector<std::string> lines = {
        ":",     ":bg:nothing-here:", ":fade:../../escape:", ":music:nothing:", ":sound:/etc/passwd:",
        ":bg::", "one colon: only",   ":bf::the last line",
    };
    auto box = cutscene("Plain", lines);
    frames(1);
    // The number of entries that wait for a key is left open, so keys are pressed until the box
    // ends, with four as the limit to keep a stuck box from looping forever.
    for (int i = 0; i < 4 && !box->isEnding; ++i) {
        press(KEY_A);
        frames(2);
    }
    EXPECT_TRUE(traced("Cutscene picture not found"));
    EXPECT_TRUE(traced("Cutscene sound not found"));
    EXPECT_TRUE(box->isEnding);
    frames(125);
    EXPECT_EQ(finishes, 1);
}

TEST_F(CutsceneBox, OpeningAndClosingManyBoxesLeavesNothingBehind) {
    for (int i = 0; i < 20; ++i) {
        auto box = cutscene(i % 2 ? "Disco Devil" : "Missile Maestro",
                            {":bf::hi", ":cutsceneten::", ":cutscenesixteen::"});
        frames(2);
        press(SPACE);
        // The two-second hand-over has to run before the box is removed, or its finish would not
        // be counted.
        frames(125);
        harness->state()->remove(box, true);
        box->destroy();
        // A weak pointer does not keep the box alive. It is taken before the last local reference
        // is dropped, so if it has not expired afterwards, something else still owns the box.
        std::weak_ptr<DialogueBox> gone = box;
        box = nullptr;
        EXPECT_TRUE(gone.expired()) << "no timer or tween holds a finished box";
    }
    // The counter is not reset between rounds, so 20 means one finish for each box.
    EXPECT_EQ(finishes, 20);
}
