/*
 * Checks how a character is built from its JSON file and how its animation state moves afterwards.
 * The fixture writes one shared atlas and three character files, each with different fields left
 * out or cut short to reach the defaults. Tests then call playAnim, dance and update by hand,
 * passing chosen elapsed times so that timers land just before or just after their limits. The
 * song, the outfit choice and the current level are global state, which a test sets before it
 * makes the character that reads them.
 */
#include "sprites/Character.h"

#include "util/Trace.h"

#include "SpriteContent.h"

namespace {

class CharacterTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // The sequences share one sheet and are told apart by prefix, so "left0" must not pick up
        // "sing left0". Twelve frames each leave room for the jump to frame 10 in the miss test,
        // and the width of 16 gives 32 for the character with scale 2.
        std::vector<FixtureFrame> f;
        for (const char* p : {"BF idle dance", "idle0", "left0", "right0", "sing up0", "sing left0",
                              "miss left0", "hey0", "cheer0", "spin0", "spin loop0"})
            SpriteContent::append(f, SpriteContent::seq(p, 12, 16, 20));
        content.atlas("chars/test", f);
        content.write("assets/characters/bf.json", R"({"image": "chars/test", "healthicon": "bf",
            "animations": [{"anim": "idle", "name": "idle0", "fps": 24, "loop": false},
                           {"anim": "singLEFT", "name": "sing left0", "fps": 24, "loop": false, "offsets": [5, -3]},
                           {"anim": "singLEFTmiss", "name": "miss left0", "fps": 24, "loop": false, "offsets": [1, 2]},
                           {"anim": "hey", "name": "hey0", "fps": 24, "loop": false},
                           {"anim": "spin", "name": "spin0", "fps": 24, "loop": false},
                           {"anim": "spin-loop", "name": "spin loop0", "fps": 24, "loop": true}]})");
        // Two fields are short on purpose: two colour values instead of three, and one offset
        // instead of a pair. There is also no plain "idle", so dancing relies on the left and
        // right pair.
        content.write("assets/characters/gf.json", R"({"image": "chars/test", "sing_duration": 4,
            "healthbar_colors": [1, 2], "flip_x": true,
            "animations": [{"anim": "danceLeft", "name": "left0", "fps": 24, "loop": false, "indices": [0, 1, 2]},
                           {"anim": "danceRight", "name": "right0", "fps": 24, "loop": false, "offsets": [7]},
                           {"anim": "idle-alt", "name": "idle0", "fps": 24, "loop": false},
                           {"anim": "singUP", "name": "sing up0", "fps": 24, "loop": false},
                           {"anim": "singLEFT", "name": "sing left0", "fps": 24, "loop": false},
                           {"anim": "cheer", "name": "cheer0", "fps": 24, "loop": false}]})");
        // With no animation list this character gets a default "idle", and with no sing_duration
        // its value is 0.
        content.write("assets/characters/bare.json",
                      R"({"image": "chars/test", "healthbar_colors": [10, 20, 30], "scale": 2})");
    }
};

// A known outfit adds its suffix, and for "bf" certain songs add "-flipped" after it. An outfit
// number outside the table gives the plain name without the flip: outfit 7 on "oskerra" is "bf",
// while outfit 0 there is "bf-flipped". "bf-hole" takes outfits but no flip, "bf-graphics" becomes
// "bf", and "dad" is left alone.
TEST(CharacterOutfitTest, OutfitTable) {
    struct Case {
        const char* name;
        int outfit;
        const char* song;
        const char* expected;
    } cases[] = {
        {"bf", 0, "tutorial", "bf"},
        {"bf", 0, "oskerra", "bf-flipped"},
        {"bf", 1, "tutorial", "bf-brisco"},
        {"bf", 2, "purple-streamer-battle", "bf-cordavel-flipped"},
        {"bf", 3, "", "bf-disco"},
        {"bf", 4, "oskerra", "bf-mafia-flipped"},
        {"bf", 7, "oskerra", "bf"},
        {"bf-hole", 0, "oskerra", "bf-hole"},
        {"bf-hole", 3, "oskerra", "bf-hole-disco"},
        {"bf-hole", 9, "", "bf-hole"},
        {"bf-graphics", 2, "oskerra", "bf"},
        {"dad", 2, "oskerra", "dad"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Character::outfitName(c.name, c.outfit, c.song), c.expected) << c.name << " " << c.outfit;
}

TEST_F(CharacterTest, ChartSongDrivesMirroringAndMissingFilesFallBackToBf) {
    content.write("assets/characters/bf-cordavel-flipped.json",
                  R"({"image": "chars/test", "healthicon": "cord"})");
    // The chart holds the display title, while the outfit table is keyed by the lower-case
    // hyphenated form, so the match shows that the title is converted first.
    PlayState::SONG = Dynamic::object({{"song", "Purple Streamer Battle"}});
    FreeplayState::bfType = 2;
    auto opponent = make<Character>(0, 0, "bf");
    EXPECT_EQ(opponent->curCharacter, "bf-cordavel-flipped");
    // The icon "cord" exists in this one file, which proves that it was loaded and not bf.json.
    EXPECT_EQ(opponent->healthIcon, "cord");

    auto missing = make<Character>(0, 0, "nobody");
    // The requested name is kept although the data comes from bf.json, so curCharacter does not
    // tell which file was read.
    EXPECT_EQ(missing->curCharacter, "nobody");
    EXPECT_EQ(missing->healthIcon, "bf");
    auto hostile = make<Character>(0, 0, "../../etc/passwd");
    EXPECT_EQ(hostile->healthIcon, "bf");
}

// Files are added and none is removed, so each answer shows the new kind winning over those
// already there: Animation.json over the .txt sheet, and that over the Sparrow atlas.
TEST_F(CharacterTest, AtlasKindPrecedence) {
    EXPECT_EQ(Character::atlasKindOf("chars/test"), "sparrow");
    content.write("assets/images/chars/test.txt", "idle0000 = 0 0 16 20\n");
    EXPECT_EQ(Character::atlasKindOf("chars/test"), "packer");
    content.write("assets/images/chars/test/Animation.json", "{}");
    EXPECT_EQ(Character::atlasKindOf("chars/test"), "texture");
    // The Animate branch has no frames yet; the character still builds.
    auto c = make<Character>(0, 0, "bf");
    EXPECT_EQ(c->atlasKind, "texture");
    EXPECT_FALSE(c->getFrames());

    // In a level the lookup names the shared library; good content there is found without a
    // refusal from the name checker.
    content.write("assets/shared/images/chars/in-shared/Animation.json", "{}");
    const std::string savedLevel = Paths::currentLevel;
    Paths::currentLevel = "week2";
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(Character::atlasKindOf("chars/in-shared"), "texture");
    // The sink refers to the local vector, so it has to be detached before that vector goes out of
    // scope.
    Trace::setSink({});
    Paths::currentLevel = savedLevel;
    for (const auto& line : lines) EXPECT_EQ(line.find("Refused"), std::string::npos) << line;
}

TEST_F(CharacterTest, FileFieldsColoursOffsetsAndPlayerFlip) {
    auto gf = make<Character>(0, 0, "gf", true);
    // Two colour values are not enough, so the default red stands in for the whole array. In the
    // same way the single offset number is dropped and no entry is stored for danceRight.
    EXPECT_EQ(gf->healthColorArray, (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(gf->animOffsets.count("danceRight"), 0u);
    EXPECT_TRUE(gf->originalFlipX);
    // Being a player inverts the flip: the file's true becomes false, while originalFlipX keeps
    // the file's value.
    EXPECT_FALSE(gf->flipX);
    EXPECT_DOUBLE_EQ(gf->singDuration, 4);
    EXPECT_EQ(gf->animation.getByName("danceLeft")->numFrames(), 3);
    EXPECT_FALSE(gf->hasMissAnimations);

    auto bare = make<Character>(0, 0, "bare");
    EXPECT_EQ(bare->healthColorArray, (std::vector<int>{10, 20, 30}));
    EXPECT_DOUBLE_EQ(bare->jsonScale, 2);
    EXPECT_DOUBLE_EQ(bare->width, 32);
    EXPECT_DOUBLE_EQ(bare->singDuration, 0);
    ASSERT_NE(bare->animation.getByName("idle"), nullptr);
    EXPECT_DOUBLE_EQ(bare->animation.getByName("idle")->getFrameRate(), 24);
    EXPECT_FALSE(bare->animation.getByName("idle")->looped);
    EXPECT_EQ(bare->animation.name(), "idle");

    auto bf = make<Character>(0, 0, "bf");
    EXPECT_TRUE(bf->hasMissAnimations);
    // A file without "scale" leaves jsonScale at 0, not 1, so it must not be used as a factor
    // unchecked.
    EXPECT_DOUBLE_EQ(bf->jsonScale, 0);
}

TEST_F(CharacterTest, DanceSidesAndBeatCount) {
    auto gf = make<Character>(0, 0, "gf");
    // Having both danceLeft and danceRight turns on side-to-side dancing on every beat.
    // Construction already dances once, which is why danceRight is playing before the first call
    // here.
    EXPECT_TRUE(gf->danceIdle);
    EXPECT_EQ(gf->danceEveryNumBeats, 1);
    EXPECT_EQ(gf->animation.name(), "danceRight");
    gf->dance();
    EXPECT_EQ(gf->animation.name(), "danceLeft");

    // A third character's sing animations move its dance side; singUP twice returns it.
    bool side = gf->danced;
    gf->playAnim("singUP");
    gf->playAnim("singUP");
    EXPECT_EQ(gf->danced, side);
    gf->playAnim("singLEFT");
    EXPECT_TRUE(gf->danced);

    // Only "idle-alt" exists for the suffix: the beat count doubles.
    gf->idleSuffix = "-alt";
    // The suffix has no danceLeft-alt or danceRight-alt to go with it, so side dancing ends and
    // the count goes from 1 to 2.
    gf->recalculateDanceIdle();
    EXPECT_FALSE(gf->danceIdle);
    EXPECT_EQ(gf->danceEveryNumBeats, 2);
    gf->dance();
    EXPECT_EQ(gf->animation.name(), "idle-alt");

    auto bf = make<Character>(0, 0, "bf");
    EXPECT_EQ(bf->danceEveryNumBeats, 2);
    // In debug mode dance() leaves the current animation alone.
    bf->debugMode = true;
    bf->playAnim("singLEFT");
    bf->dance();
    EXPECT_EQ(bf->animation.name(), "singLEFT");
}

TEST_F(CharacterTest, OffsetsHoldTimerAndFollowUps) {
    auto dad = make<Character>(0, 0, "bf");
    dad->playAnim("singLEFT");
    EXPECT_DOUBLE_EQ(dad->offset.x, 5);
    EXPECT_DOUBLE_EQ(dad->offset.y, -3);
    // An animation without offsets must reset them, or "hey" would keep the 5 and -3 of singLEFT.
    dad->playAnim("hey");
    EXPECT_DOUBLE_EQ(dad->offset.x, 0);

    // Sing duration 4 at 150 ms per step: back to dancing once the timer reaches 0.6 s.
    dad->singDuration = 4;
    dad->playAnim("singLEFT");
    // The timer adds up over updates: 0.3 + 0.29 = 0.59 stays under 0.6, and 0.02 more makes 0.61,
    // which starts the dance and clears the timer.
    dad->update(0.3);
    dad->update(0.29);
    EXPECT_EQ(dad->animation.name(), "singLEFT");
    dad->update(0.02);
    EXPECT_EQ(dad->animation.name(), "idle");
    EXPECT_DOUBLE_EQ(dad->holdTimer, 0);

    // A finished animation with a "-loop" follow-up chains to it.
    dad->playAnim("spin");
    dad->animation.finish();
    // No time passes, so the change comes from the finished flag alone.
    dad->update(0);
    EXPECT_EQ(dad->animation.name(), "spin-loop");
}

TEST_F(CharacterTest, HeyTimerEndsCheerAlwaysAndHeyOnlyWhenSpecial) {
    auto bf = make<Character>(0, 0, "bf");
    // Puts the hold limit at 1000 x 0.15 = 150 s, so the sing timer cannot be what ends an
    // animation in this test.
    bf->singDuration = 1000;
    bf->playAnim("hey");
    bf->heyTimer = 0.1;
    bf->update(0.2);
    EXPECT_EQ(bf->animation.name(), "hey");
    // The timer overshoots by 0.1 and is set to exactly 0. The plain "hey" plays on because
    // specialAnim is not set.
    EXPECT_DOUBLE_EQ(bf->heyTimer, 0);

    bf->playAnim("hey");
    bf->specialAnim = true;
    bf->heyTimer = 0.1;
    // While specialAnim is set dance() does nothing; the timer running out clears the flag and
    // lets the dance through.
    bf->dance();
    EXPECT_EQ(bf->animation.name(), "hey");
    bf->update(0.2);
    EXPECT_EQ(bf->animation.name(), "idle");
    EXPECT_FALSE(bf->specialAnim);

    auto gf = make<Character>(0, 0, "gf");
    gf->singDuration = 1000;
    gf->playAnim("cheer");
    gf->heyTimer = 0.05;
    gf->update(0.1);
    // The side that comes next is not the point here, so the test asks just that "cheer" has
    // ended, without specialAnim being set.
    EXPECT_NE(gf->animation.name(), "cheer");
}

TEST_F(CharacterTest, PlayerReturnsFromMissAtFrameTen) {
    auto bf = make<Boyfriend>(0, 0, "bf");
    EXPECT_TRUE(bf->isPlayer);
    bf->playAnim("singLEFTmiss");
    bf->update(0.01);
    // Miss animations count as singing, so the player's timer runs during them.
    EXPECT_DOUBLE_EQ(bf->holdTimer, 0.01);
    bf->animation.finish();
    bf->update(0);
    EXPECT_EQ(bf->animation.name(), "idle");
    EXPECT_EQ(bf->animation.curAnim->getCurFrame(), 10);
    // The player's own timer drops once a frame starts outside a sing animation.
    bf->update(0);
    EXPECT_DOUBLE_EQ(bf->holdTimer, 0);
}

} // namespace
