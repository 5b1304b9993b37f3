// The closing dialogue of a chapter's last song: the progress key written at once (and kept on
// disk), the continuation card, the promise after the last chapter, and the hand-over 19 seconds on
// with the menu music; the opening box and other songs hand over after two seconds.
#include "dialogue/DialogueFixture.h"

#include "display/FlxText.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"

using ChapterEnd = DialogueFixture;

namespace {
int textsSaying(DialogueBox& box, const std::string& text) {
    int n = 0;
    for (const Ref<FlxSprite>& m : box.members())
        if (auto t = std::dynamic_pointer_cast<FlxText>(m); t && t->getText() == text) ++n;
    return n;
}
const char* const PROMISE = "We promise it won't take as long...";
} // namespace

TEST_F(ChapterEnd, SkippingTheClosingDialogueRecordsTheChapterAndShowsItsCard) {
    struct Case {
        const char* song;
        const char* key;
        const char* card;
        const char* sound;
    };
    const Case cases[] = {
        {"Missile Maestro", "shop", "To be continued in chapter 2...", "assets/sounds/tbc.ogg"},
        {"Elastic Entertainer", "beatchapter2", "To be continued in chapter 3...", "assets/sounds/tbc.ogg"},
        {"Disco Devil", "beatchapter3", "To be continued in chapter 4...", "assets/sounds/tbc.ogg"},
        {"Shifty Sticker", "beatchapter4", "To be continued in the final update...",
         "assets/sounds/4-tbc.ogg"},
    };
    for (const Case& c : cases) {
        traces.clear();
        FlxG::save.data.remove(c.key);
        PlayState::textcontinue = true;
        auto box = cutscene(c.song, {":bf::bye"});
        frames(2);
        press(SPACE);
        EXPECT_FALSE(PlayState::textcontinue) << c.song;
        EXPECT_TRUE(FlxG::save.data[c.key].asBool()) << c.song;
        ASSERT_TRUE(box->tbctxt) << c.song;
        EXPECT_EQ(box->tbctxt->getText(), c.card);
        EXPECT_TRUE(traced(c.sound)) << c.song << " plays " << c.sound;
        EXPECT_EQ(textsSaying(*box, PROMISE), std::string(c.song) == "Shifty Sticker" ? 1 : 0) << c.song;
        // Written through at once: a fresh store of the same file reads the key.
        FlxSave reader;
        ASSERT_TRUE(reader.bind(FlxG::save.name(), FlxG::save.path()));
        EXPECT_TRUE(reader.data[c.key].asBool()) << c.song;
        harness->state()->remove(box, true);
        box->destroy();
    }
}

TEST_F(ChapterEnd, TheChapterEndHandsOverAfterNineteenSecondsWithTheMenuMusic) {
    sound("assets/music/freakyMenu.ogg");
    PlayState::textcontinue = true;
    auto box = cutscene("Missile Maestro", {":bf::bye"});
    frames(1);
    press(KEY_A);
    ASSERT_TRUE(box->isEnding);
    frames(60 * 10 - 30);
    EXPECT_GT(box->tbctxt->alpha, 0.9) << "the card has faded in";
    EXPECT_DOUBLE_EQ(box->blackShit->alpha, 1) << "the cover stays black";
    frames(60 * 9 - 10);
    EXPECT_EQ(finishes, 0);
    frames(60);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(box->alive);
    ASSERT_TRUE(FlxG::sound.music);
    EXPECT_EQ(FlxG::sound.music->sound(), Paths::music("freakyMenu"));
}

TEST_F(ChapterEnd, OtherBoxesHandOverAfterTwoSecondsAndWriteNothing) {
    sound("assets/music/freakyMenu.ogg");
    struct Case {
        const char* song;
        bool closing; // textcontinue raised
        bool menuMusic;
    };
    // An opening box of a chapter's last song; a closing box of a song that ends no chapter.
    for (const Case& c : {Case{"Missile Maestro", false, false}, Case{"Lanternlight", true, true}}) {
        FlxG::save.data.remove("shop");
        PlayState::textcontinue = c.closing;
        if (FlxG::sound.music) FlxG::sound.music->stop();
        auto box = cutscene(c.song, {":bf::bye"});
        frames(1);
        press(SPACE);
        EXPECT_FALSE(FlxG::save.data.has("shop")) << c.song;
        EXPECT_EQ(box->tbctxt, nullptr) << c.song;
        frames(110);
        EXPECT_EQ(finishes, 0) << c.song;
        frames(15);
        EXPECT_EQ(finishes, 1) << c.song;
        EXPECT_LT(box->blackShit->alpha, c.closing ? 1.01 : 0.01) << c.song;
        EXPECT_EQ(FlxG::sound.music && FlxG::sound.music->playing(), c.menuMusic) << c.song;
        finishes = 0;
        harness->state()->remove(box, true);
        box->destroy();
    }
}
