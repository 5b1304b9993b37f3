/*
 * Tests the image and sound caches from lookup to clean-up, using real encoded files in a
 * temporary tree. Paths keeps loaded assets in its tracked maps and notes what the current screen
 * asked for in localTrackedAssets; FlxG::bitmap holds the graphics as well. The clean-up tests
 * therefore look at both sides. The last two tests run whole screens through the harness to check
 * that graphics still in use, including those of the volume tray, survive or are rebuilt.
 */
#include "content/Paths.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxGraphic.h"
#include "graphics/WindowOverlay.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/FlxSoundTray.h"
#include "sound/Sound.h"
#include "util/Trace.h"

#include "harness/Harness.h"
#include "support/ContentTree.h"
#include "support/OggFixture.h"

#include <gtest/gtest.h>

namespace {
// A screen that cleans the caches on entry, as the menus and the play screen do.
struct CleaningScreen : FlxState {
    // The order matters: clearStoredMemory empties the list of assets the screen asked for, so
    // clearUnusedMemory then finds no image on it. What stays must be protected some other way,
    // for instance by a sprite that uses it.
    void create() override {
        Paths::clearStoredMemory();
        Paths::clearUnusedMemory();
    }
};

// Makes a 2x2 image of a single colour. Each copy of a file gets its own colour, so a pixel tells
// which copy was loaded.
std::string png(uint32_t color) {
    BitmapData bitmap(2, 2, true, color);
    auto bytes = bitmap.encodePng();
    return std::string(bytes.begin(), bytes.end());
}

// A short tone that has to decode; the tests look at the key it is stored under, not at how it
// sounds.
std::string ogg() {
    auto bytes = ogg_fixture::encode(ogg_fixture::sine(0.05, 440, 0.5, 1, 22050), 1, 22050);
    return std::string(bytes.begin(), bytes.end());
}

// Clears the caches before and after each test, because they are static and would otherwise hand
// one test the assets of another.
class PathsCacheTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Empties the tracked maps and the engine's own caches together. If one side were left filled,
    // a later lookup could be answered from it without reading the new tree.
    static void reset() {
        Paths::currentTrackedAssets.clear();
        Paths::currentTrackedSounds.clear();
        Paths::localTrackedAssets.clear();
        FlxG::bitmap.clearCache();
        FlxG::sound.cache.clear();
    }
    // One corner pixel is enough, as the images made by png() have one colour. The graphic must
    // not be null, which is why callers check the lookup first or know the file exists.
    static uint32_t pixelOf(const Ref<FlxGraphic>& graphic) { return graphic->bitmap->getPixel32(0, 0); }
    static void showSilentTray() {
        FlxG::sound.showSoundTray();
        FlxG::sound.soundTray()->silent = true;
    }
    // The quads the window overlay (the volume tray's home) draws in one frame.
    static size_t drawnQuads() {
        // Rendering comes first, because the count is read from the draw list of the overlay's
        // camera.
        WindowOverlay::instance().render();
        return WindowOverlay::instance().camera()->drawList.quadCount();
    }
};
} // namespace

TEST_F(PathsCacheTest, ImagesSearchModFolderModsThenLibraries) {
    ContentTree tree;
    tree.write("mods/M/images/x.png", png(0xFF0000FF));
    tree.write("mods/images/x.png", png(0xFF00FF00));
    tree.write("mods/images/y.png", png(0xFF00FF00));
    tree.write("assets/images/z.png", png(0xFFFF0000));
    tree.write("assets/week2/images/w.png", png(0xFF123456));
    Paths::currentModDirectory = "M";
    ASSERT_TRUE(Paths::image("x"));
    EXPECT_EQ(pixelOf(Paths::image("x")), 0xFF0000FFu);
    EXPECT_EQ(pixelOf(Paths::image("y")), 0xFF00FF00u);
    EXPECT_EQ(pixelOf(Paths::image("z")), 0xFFFF0000u);
    // This image exists in the week2 library alone, so the level has to be set before it can be
    // found.
    Paths::currentLevel = "week2";
    EXPECT_EQ(pixelOf(Paths::image("w")), 0xFF123456u);
    EXPECT_EQ(Paths::currentTrackedAssets.count("mods/M/images/x.png"), 1u);
    EXPECT_EQ(Paths::currentTrackedAssets.count("assets/images/z.png"), 1u);
    // Images from a library keep the "week2:" prefix in their key, unlike sounds, which are stored
    // under the bare path.
    EXPECT_EQ(Paths::currentTrackedAssets.count("week2:assets/week2/images/w.png"), 1u);
    // Loaded once per key; each hand-out is remembered.
    EXPECT_EQ(Paths::image("x"), Paths::image("x"));
    // The four requests for "x" are the null check, the pixel check and the two sides of the
    // comparison just above. Cached hits add an entry too, so the list may hold duplicates.
    EXPECT_EQ(
        std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), "mods/M/images/x.png"),
        4);

    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(Paths::image("nowhere"));
    // A name that climbs out of the tree gives null, just as a missing file does.
    EXPECT_FALSE(Paths::image("../../outside"));
    Trace::setSink({});
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("oh no its returning null NOOOO"), std::string::npos);
}

TEST_F(PathsCacheTest, SoundsAreTrackedUnderThePathAfterTheLibraryPrefix) {
    ContentTree tree;
    tree.write("assets/sounds/scrollMenu.ogg", ogg());
    tree.write("assets/shared/sounds/scrollMenu.ogg", ogg());
    tree.write("mods/sounds/modded.ogg", ogg());
    Ref<Sound> plain = Paths::sound("scrollMenu");
    ASSERT_TRUE(plain);
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/sounds/scrollMenu.ogg"), 1u);
    // With the level changed, the same name resolves to another file. The two sounds have separate
    // keys, so the second request must not return the first one's cached sound.
    Paths::currentLevel = "shared";
    Ref<Sound> shared = Paths::sound("scrollMenu");
    ASSERT_TRUE(shared);
    EXPECT_NE(shared, plain);
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/shared/sounds/scrollMenu.ogg"), 1u);
    EXPECT_TRUE(Paths::sound("modded"));
    EXPECT_EQ(Paths::currentTrackedSounds.count("mods/sounds/modded.ogg"), 1u);
    tree.write("assets/songs/missile-maestro/Inst.ogg", ogg());
    // The song title is turned into its folder name, "missile-maestro", before the lookup. No
    // Voices file is written, so the voices request below gives null.
    EXPECT_TRUE(Paths::inst("Missile Maestro"));
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/songs/missile-maestro/Inst.ogg"), 1u);
    EXPECT_FALSE(Paths::voices("Missile Maestro"));
    EXPECT_FALSE(Paths::sound("missing"));
    // A failed load must not leave an entry behind under the path that was tried.
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/shared/sounds/missing.ogg"), 0u);
}

// Walks through a screen change by hand. clearStoredMemory drops sounds that were not asked for
// again and graphics Paths doesn't track; clearUnusedMemory then drops tracked images that were
// not asked for since the list was emptied.
TEST_F(PathsCacheTest, CleanUpsKeepWhatTheScreenAskedForAndTheExclusions) {
    ContentTree tree;
    tree.write("assets/images/old.png", png(0xFF000001));
    tree.write("assets/images/kept.png", png(0xFF000002));
    tree.write("assets/sounds/asked.ogg", ogg());
    tree.write("assets/sounds/stale.ogg", ogg());
    tree.write("assets/music/freakyMenu.ogg", ogg());
    Paths::image("old");
    Paths::image("kept");
    Paths::sound("stale");
    Paths::music("freakyMenu");
    // An untracked graphic the engine holds goes with the next clearStoredMemory.
    FlxGraphic::fromRectangle(4, 4, 0xFFFFFFFF, false, "untracked");
    // The next screen starts: it asks for one sound again.
    Paths::localTrackedAssets.clear();
    // "asked" is requested after the list was emptied and so survives. "stale" and "freakyMenu"
    // were both requested before that; the latter stays because it is on the exclusion list.
    Paths::sound("asked");
    Paths::clearStoredMemory();
    EXPECT_TRUE(Paths::localTrackedAssets.empty());
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/sounds/asked.ogg"), 1u);
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/music/freakyMenu.ogg"), 1u);
    EXPECT_EQ(Paths::currentTrackedSounds.count("assets/sounds/stale.ogg"), 0u);
    EXPECT_FALSE(FlxG::bitmap.checkCache("untracked"));
    EXPECT_TRUE(FlxG::bitmap.checkCache("assets/images/old.png")); // tracked graphics stay for now

    // Going through Paths::image puts "kept" back on the list of requested assets, which saves it
    // from the next clean-up.
    Ref<FlxGraphic> kept = Paths::image("kept");
    // Read straight from the map, so "old" is not noted as requested. The reference keeps the
    // object readable after it leaves the caches, but holding it does not prevent its destruction.
    Ref<FlxGraphic> old = Paths::currentTrackedAssets.at("assets/images/old.png");
    Paths::clearUnusedMemory();
    EXPECT_EQ(Paths::currentTrackedAssets.count("assets/images/old.png"), 0u);
    EXPECT_TRUE(old->isDestroyed());
    EXPECT_FALSE(FlxG::bitmap.checkCache("assets/images/old.png"));
    EXPECT_FALSE(kept->isDestroyed());
    EXPECT_EQ(Paths::currentTrackedAssets.count("assets/images/kept.png"), 1u);
}

// The number of frames shows which description was read: two come from the mod's file and one from
// the assets file. The image is the assets one both times.
TEST_F(PathsCacheTest, SparrowAtlasTakesTheModDescriptionFirst) {
    ContentTree tree;
    tree.write("assets/images/sheet.png", png(0xFFFFFFFF));
    tree.write("assets/images/sheet.xml",
               "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"a0000\" x=\"0\" y=\"0\" width=\"1\" "
               "height=\"1\"/></TextureAtlas>");
    tree.write(
        "mods/images/sheet.xml",
        "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"m0000\" x=\"0\" y=\"0\" width=\"2\" "
        "height=\"2\"/><SubTexture name=\"m0001\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>");
    Ref<FlxAtlasFrames> frames = Paths::getSparrowAtlas("sheet");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->frames.size(), 2u);
    std::filesystem::remove(tree.folder + "/mods/images/sheet.xml");
    // Both caches are emptied so that the second call has to build the atlas again from the
    // description that remains.
    FlxG::bitmap.clearCache();
    Paths::currentTrackedAssets.clear();
    frames = Paths::getSparrowAtlas("sheet");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->frames.size(), 1u);
    EXPECT_FALSE(Paths::getSparrowAtlas("missing-sheet"));
}

TEST_F(PathsCacheTest, GraphicsInUseOutliveScreenChanges) {
    ContentTree tree;
    tree.write("assets/images/kept.png", png(0xFF000002));
    Harness h([] { return make<CleaningScreen>(); });
    showSilentTray();
    const size_t trayQuads = drawnQuads(); // the first draw builds the tray's sprites
    // Guards the later comparison: had nothing been drawn, 0 quads would equal 0 quads and the
    // test would pass without proving anything.
    ASSERT_GE(trayQuads, size_t(FlxSoundTray::BAR_COUNT));
    // Sprites kept alive across the screens, one on a tracked image and one on an untracked one.
    auto tracked = make<FlxSprite>();
    tracked->loadGraphic(Paths::image("kept"));
    auto untracked = make<FlxSprite>();
    untracked->makeGraphic(3, 3, 0xFF00FF00);
    FlxGraphic::fromRectangle(4, 4, 0xFFFFFFFF, false, "nobody-uses-this");

    // Each round enters a CleaningScreen and runs both clean-ups, so the second shows that
    // surviving once does not use up the protection.
    for (int change = 0; change < 2; ++change) {
        FlxG::switchState(make<CleaningScreen>());
        h.step(2);
    }
    // Shown again because the tray may have hidden itself during the steps, and the count must be
    // taken in the same state as before.
    FlxG::sound.soundTray()->show();
    EXPECT_EQ(drawnQuads(), trayQuads) << "the tray still draws its background, label and bars";
    for (const auto& sprite : {tracked, untracked}) {
        ASSERT_TRUE(sprite->getGraphic());
        EXPECT_FALSE(sprite->getGraphic()->isDestroyed());
    }
    EXPECT_FALSE(FlxG::bitmap.checkCache("nobody-uses-this")) << "unused graphics still go";
    // The overlay is one shared instance, so what this test put in it has to be removed before the
    // next test draws.
    WindowOverlay::instance().clear();
}

TEST_F(PathsCacheTest, TheVolumeTrayDrawsWholeAgainAfterAGameResetEmptiesTheBitmapCache) {
    Harness h([] { return make<CleaningScreen>(); });
    showSilentTray();
    const size_t whole = drawnQuads();
    ASSERT_GE(whole, size_t(FlxSoundTray::BAR_COUNT));
    // Resetting empties the bitmap cache while the tray lives on, so its sprites must get their
    // graphics back before the next draw.
    FlxG::resetGame();
    h.step(2);
    FlxG::sound.showSoundTray();
    EXPECT_EQ(drawnQuads(), whole) << "background, label and bars";
    WindowOverlay::instance().clear();
}
