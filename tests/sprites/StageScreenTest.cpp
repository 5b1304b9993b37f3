// A strum line with coloured notes and splashes, three dancing characters on stage scenery and a
// row of bitmap-font text, drawn in offscreen GL and compared with a golden image.
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/StrumNote.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "widgets/Alphabet.h"

#include "core/FlxState.h"
#include "graphics/BitmapData.h"
#include "platform/Window.h"
#include "util/FlxRandom.h"

#include "SpriteContent.h"
#include "harness/Harness.h"
#include "support/ImageDifference.h"

#include <cstdlib>
#include <filesystem>

namespace {

void writeStageContent(SpriteContent& c) {
    c.noteSkin("NOTE_assets", 150);
    c.splashSkin("noteSplashes", 200);
    // 64x36 has the same 16:9 shape as the 1280x720 it is stretched to, so both axes scale by 20.
    c.image("stage/back", 64, 36, 0xFF203050);
    // The four lamp frames share one size and colour, so the picture does not depend on which of
    // them is showing.
    c.atlas("stage/lamps", SpriteContent::seq("lamp glow", 4, 40, 80, 0xFFFFE080));
    std::vector<FixtureFrame> body;
    const uint32_t shades[] = {0xFF3050F0, 0xFF5070F0, 0xFF7090F0, 0xFF90B0F0};
    for (int i = 0; i < 4; ++i) {
        auto f = SpriteContent::seq("idle dance", 1, 80, 160, shades[i]);
        // seq with a count of 1 always ends the name in "0000", so the real frame number is put in
        // here. The fixed "000" suits single digits only. Each frame has its own shade, which
        // makes a wrong animation frame visible in the picture.
        f[0].name = "idle dance000" + std::to_string(i);
        body.push_back(f[0]);
    }
    for (int i = 0; i < 4; ++i) {
        // The left sway runs through the shades backwards. Left and right therefore differ at
        // every frame number: frame 0 is the lightest shade on the left and the darkest on the
        // right.
        auto f = SpriteContent::seq("sway left", 1, 100, 120, shades[3 - i]);
        f[0].name = "sway left000" + std::to_string(i);
        body.push_back(f[0]);
        f = SpriteContent::seq("sway right", 1, 100, 120, shades[i]);
        f[0].name = "sway right000" + std::to_string(i);
        body.push_back(f[0]);
    }
    c.atlas("characters/BOYFRIEND", body);
    c.write("assets/characters/bf.json", R"({"image": "characters/BOYFRIEND",
        "animations": [{"anim": "idle", "name": "idle dance", "fps": 24, "loop": false}]})");
    c.write("assets/characters/dad.json", R"({"image": "characters/BOYFRIEND", "scale": 1.5,
        "animations": [{"anim": "idle", "name": "idle dance", "fps": 24, "loop": false}]})");
    // This character has a danceLeft and danceRight pair instead of an idle, which lets the test
    // check that dance() alternates. All three characters share one sheet and differ only in their
    // JSON.
    c.write("assets/characters/gf.json", R"({"image": "characters/BOYFRIEND",
        "animations": [{"anim": "danceLeft", "name": "sway left", "fps": 24, "loop": false},
                       {"anim": "danceRight", "name": "sway right", "fps": 24, "loop": false}]})");
    std::vector<FixtureFrame> letters;
    for (char ch : std::string("VELMORA")) {
        // Each letter gets its own tint by taking red and green down with its place in the
        // alphabet. 'V' is 21 places after 'A', so it loses 0xD2 of red and 0x54 of green and
        // becomes 0xFF2DABFF. Up to 'Z' nothing borrows from the next channel, so alpha stays
        // full.
        letters.push_back(
            {std::string(1, ch) + " bold0000", 40, 48, 0xFFFFFFFF - uint32_t(ch - 'A') * 0x000A0400});
    }
    c.atlas("alphabet", letters);
}

// The order of the add calls is the paint order, from the backdrop up to the title, so moving one
// changes the golden image.
struct StageState : FlxState {
    std::vector<Ref<Character>> dancers;
    std::vector<Ref<StrumNote>> strums;
    Ref<BGSprite> lamps;
    Ref<NoteSplash> splash;
    void create() override {
        setBgColor(0xFF000000);
        add(make<BGSprite>("stage/back", 0, 0, 0.9, 0.9));
        // The backdrop is fetched as the last member, so this must run before anything else is
        // added.
        auto back = std::static_pointer_cast<BGSprite>(members.back());
        back->setGraphicSize(1280, 720);
        // setGraphicSize changes only the scale. Without this call the hitbox and offset would
        // still belong to the 64x36 image.
        back->updateHitbox();
        // The list is passed by address, so it needs a name and has to live at least through the
        // constructor call.
        std::vector<std::string> glow{"lamp glow"};
        lamps = make<BGSprite>("stage/lamps", 560, 80, 1, 1, &glow);
        add(lamps);
        dancers = {make<Character>(500, 260, "gf"), make<Character>(150, 300, "dad"),
                   make<Boyfriend>(340, 420, "bf")};
        for (auto& d : dancers) add(d);
        for (int lane = 0; lane < 4; ++lane) {
            auto strum = make<StrumNote>(PlayState::STRUM_X, 130, lane, 1);
            add(strum);
            strum->postAddedToGroup();
            strums.push_back(strum);
        }
        strums[1]->playAnim("pressed");
        for (int lane = 0; lane < 4; ++lane) {
            auto note = make<Note>(0, lane);
            // Takes the receptor's final x, so the strums must be complete before this loop. The y
            // values step from 280 to 550, which keeps the notes apart.
            note->x = strums[size_t(lane)]->x;
            note->y = 280 + lane * 90;
            note->setNoteType("");
            add(note);
        }
        splash = make<NoteSplash>();
        // Killed before it is added, so it is neither updated nor drawn until the update below
        // revives it.
        splash->kill();
        add(splash);
        // Laid out from 0 and then moved: letters are placed relative to where the row stands.
        auto title = make<Alphabet>(0, 600, "VELMORA", true);
        title->x = 40;
        add(title);
    }
    void update(double elapsed) override {
        FlxState::update(elapsed);
        // In a run of 40 steps this fires at frames 15 and 30, which gives the two beats that the
        // test counts on.
        if (++frames % 15 == 0) {
            for (auto& d : dancers) d->dance();
            lamps->dance(true);
        }
        // A hit shortly before the picture: the splash is still playing when it is taken.
        if (frames == 38) {
            splash->revive();
            splash->setupNoteSplash(strums[2]->x, strums[2]->y + 120, 2);
        }
    }
    int frames = 0;
};

} // namespace

TEST(StageScreen, StrumLineCharactersAndTextMatchTheGoldenImage) {
    // Declared before the harness and so destroyed after it: the content object lasts as long as
    // the state that draws from it.
    SpriteContent content;
    writeStageContent(content);
    // Other tests of this process used the same keys under other roots.
    Paths::currentTrackedAssets.clear();
    Paths::localTrackedAssets.clear();
    FlxG::bitmap.clearCache();
    PlayState::SONG = Dynamic();
    PlayState::isPixelStage = false;
    // The first entry is left neutral and each of the others changes a different component, so a
    // mixed-up lane or component shows in the image.
    ClientPrefs::arrowHSV = {{0, 0, 0}, {120, 0, 0}, {0, -50, 0}, {0, 0, -30}};
    ClientPrefs::globalAntialiasing = false;
    FreeplayState::bfType = 0;
    // Seeded before the state is built, so random choices in its constructors repeat from run to
    // run.
    FlxG::random.setInitialSeed(7);

    Harness::Options opt;
    opt.backend = WindowMode::HEADLESS_GL;
    Harness h([] { return make<StageState>(); }, opt);
    // Has to come after the harness is created, since that is what sets up the window being asked.
    if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";
    h.step(40);
    auto* s = h.stateAs<StageState>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->dancers[0]->animation.name(), "danceRight"); // right, then left and right on two beats
    EXPECT_EQ(s->dancers[1]->animation.name(), "idle");

    expectScreenGolden(h, "sprites/golden_stage.png", 2);
}
