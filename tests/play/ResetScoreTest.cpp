// The reset-score question: "No" by default, left and right toggle, "Yes" resets one song's or one
// week's score; long names are drawn smaller.
#include "app/MusicBeatState.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/WeekData.h"
#include "controls/PlayerSettings.h"
#include "play/ResetScoreSubState.h"
#include "sprites/HealthIcon.h"
#include "sprites/SpriteContent.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

// Plays the reset question through real key input and checks what remains in Highscore. MenuHost
// adds nothing to MusicBeatState and serves as the state that the overlay is opened on. SetUp
// prepares the graphics, difficulty names and week data; open() then puts a ResetScoreSubState on
// the host and press() sends it a key. Selection and layout are read from the overlay, the outcome
// from the stored scores.
struct MenuHost : MusicBeatState {};

class ResetScore : public ::testing::Test {
protected:
    void SetUp() override {
        savedDifficulties = CoolUtil::difficulties;
        // Tests pass difficulties as indices into this list, so 0 shows as "(Easy)" and 2 as
        // "(Hard)".
        CoolUtil::difficulties = {"Easy", "Normal", "Hard"};
        // Graphics of earlier tests were cached under other roots.
        Paths::currentTrackedAssets.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        // The picture holds two square faces of 150 pixels side by side, which gives the icon
        // frames 0 and 1 and a full width of 150.
        content.image("icons/icon-pico", 300, 150);
        std::vector<FixtureFrame> letters;
        for (char c = 'A'; c <= 'Z'; ++c)
            SpriteContent::append(letters, SpriteContent::seq(std::string(1, c) + " bold", 1, 12, 16));
        // The name line ends in a bracketed difficulty and a question mark, so these symbols are
        // needed besides the letters.
        for (const char* symbol : {"bold (", "bold )", "QUESTION MARK bold"})
            SpriteContent::append(letters, SpriteContent::seq(symbol, 1, 8, 16));
        content.atlas("alphabet", letters);
        harness = std::make_unique<Harness>([] { return make<MenuHost>(); });
        PlayerSettings::init();
        // A week is given by its position here, so 1 means "week2"; that name is then the key into
        // weeksLoaded.
        WeekData::weeksList = {"week1", "week2"};
        Dynamic file = Dynamic::object({{"weekName", "Daddy Dearest Goes Shopping"}});
        WeekData::weeksLoaded["week2"] = std::make_shared<WeekData>(file, "week2");
    }
    void TearDown() override {
        // The harness goes first, so its state is gone before the week lists are emptied.
        harness.reset();
        WeekData::weeksList.clear();
        WeekData::weeksLoaded.clear();
        CoolUtil::difficulties = savedDifficulties;
    }
    // A week of -1 selects song mode. The step after openSubState lets the host take the overlay
    // in before a test looks at it.
    Ref<ResetScoreSubState> open(const std::string& song, int difficulty, int week = -1) {
        auto overlay = make<ResetScoreSubState>(song, difficulty, "pico", week);
        harness->state()->openSubState(overlay);
        harness->step();
        return overlay;
    }
    // The key is held for one step and released for another. Without the second step, pressing
    // LEFT twice in a row would look like one long hold and toggle once.
    void press(int key) {
        HeadlessInput::keyDown(key);
        harness->step();
        HeadlessInput::keyUp(key);
        harness->step();
    }
    bool isOpen(const Ref<ResetScoreSubState>& overlay) const {
        return harness->state()->subState == overlay;
    }

    SpriteContent content;
    std::vector<std::string> savedDifficulties;
    std::unique_ptr<Harness> harness;
};

} // namespace

TEST_F(ResetScore, NoIsSelectedSoAcceptAtOnceKeepsTheScore) {
    Highscore::setScore(Highscore::formatSong("Fresh", 1), 5000);
    auto overlay = open("Fresh", 1);
    EXPECT_FALSE(overlay->onYes);
    // The selected answer is drawn at full size, the other one at 0.75 and partly transparent.
    EXPECT_DOUBLE_EQ(overlay->noText->scale.x, 1);
    EXPECT_DOUBLE_EQ(overlay->yesText->scale.x, 0.75);
    EXPECT_DOUBLE_EQ(overlay->yesText->alpha, 0.6);
    press(FlxKey::ENTER);
    EXPECT_FALSE(isOpen(overlay));
    EXPECT_EQ(Highscore::getScore("Fresh", 1), 5000);
}

TEST_F(ResetScore, LeftAndRightToggleAndYesResetsTheSong) {
    Highscore::setScore(Highscore::formatSong("Fresh", 2), 7000);
    Highscore::setRating(Highscore::formatSong("Fresh", 2), 0.9);
    auto overlay = open("Fresh", 2);
    ASSERT_TRUE(overlay->icon->animation.curAnim);
    press(FlxKey::LEFT);
    EXPECT_TRUE(overlay->onYes);
    EXPECT_EQ(overlay->icon->animation.curAnim->getCurFrame(), 1) << "the icon shows its second face";
    EXPECT_DOUBLE_EQ(overlay->yesText->scale.x, 1);
    // The same key flips the answer back, so LEFT and RIGHT both toggle and neither is tied to one
    // side.
    press(FlxKey::LEFT);
    EXPECT_FALSE(overlay->onYes);
    EXPECT_EQ(overlay->icon->animation.curAnim->getCurFrame(), 0);
    press(FlxKey::RIGHT);
    EXPECT_TRUE(overlay->onYes);

    // Back leaves without resetting, even with "Yes" selected.
    HeadlessInput::keyDown(FlxKey::ESCAPE);
    harness->step();
    HeadlessInput::keyUp(FlxKey::ESCAPE);
    harness->step();
    EXPECT_FALSE(isOpen(overlay));
    EXPECT_EQ(Highscore::getScore("Fresh", 2), 7000);

    // A new overlay starts on "No" again, so one RIGHT is enough to reach "Yes".
    overlay = open("Fresh", 2);
    press(FlxKey::RIGHT);
    press(FlxKey::ENTER);
    EXPECT_FALSE(isOpen(overlay));
    EXPECT_EQ(Highscore::getScore("Fresh", 2), 0);
    // The rating is stored apart from the score and has to be cleared with it.
    EXPECT_DOUBLE_EQ(Highscore::getRating("Fresh", 2), 0);
}

TEST_F(ResetScore, WeekModeNamesTheWeekWithoutIcon) {
    Highscore::setWeekScore(Highscore::formatSong("week2", 0), 900);
    // With a week given, the song argument plays no part in the shown name.
    auto overlay = open("ignored", 0, 1);
    EXPECT_EQ(overlay->icon, nullptr);
    const Ref<Alphabet>& name = overlay->alphabetArray[1];
    EXPECT_EQ(name->text, "Daddy Dearest Goes Shopping (Easy)?");
    // The week's name has 27 characters and " (Easy)?" adds 8; the resulting 35 are over the limit
    // of 18, so the line shrinks to 0.8.
    EXPECT_DOUBLE_EQ(name->textSize, 0.8);
    EXPECT_NEAR(name->x, (FlxG::width - name->width) / 2, 1) << "centred, not shifted";
    press(FlxKey::LEFT);
    press(FlxKey::ENTER);
    EXPECT_EQ(Highscore::getWeekScore("week2", 0), 0);
}

TEST_F(ResetScore, LongSongNamesAreSmallerWithTheirIcon) {
    struct Case {
        std::string song;
        double size;
    } cases[] = {{"Short", 1}, {"Ten Chars!", 1}, {"Eleven Char", 0.8}};
    for (const Case& c : cases) {
        // " (Hard)?" adds eight characters: 18 in all is still full size, 19 is not.
        auto overlay = make<ResetScoreSubState>(c.song, 2, "pico");
        const Ref<Alphabet>& name = overlay->alphabetArray[1];
        EXPECT_DOUBLE_EQ(name->textSize, c.size) << c.song;
        // With an icon the line moves right by 60 times its size: 60 at full size, 48 at 0.8. The
        // icon shrinks by the same factor, from 150 to 120.
        EXPECT_NEAR(name->x, (FlxG::width - name->width) / 2 + 60 * c.size, 1) << c.song;
        EXPECT_NEAR(overlay->icon->width, 150 * c.size, 1) << c.song;
        // No step has run on this overlay, so its first text is still at its fully transparent
        // start.
        EXPECT_DOUBLE_EQ(overlay->alphabetArray[0]->alpha, 0);
        overlay->destroy();
    }
}
