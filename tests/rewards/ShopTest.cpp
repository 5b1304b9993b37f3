// The shop over the demo pack: stock by chapter, the closed shop, buying (an exact price, a fraction
// kept, a refusal, an owned good), the row switch, the hidden key sequence, and the player's road from
// the main menu to a purchase that free play then lists.
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuFixture.h"
#include "play/PlayState.h"
#include "rewards/ShopState.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/Std.h"

#include "support/ContentTree.h"
#include "support/TraceCapture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Save = std::vector<std::pair<std::string, Dynamic>>;

// Each test runs the real shop state inside a Harness over a save prepared beforehand, so results
// are read from public fields of ShopState and from FlxG::save.
class ShopTest : public MenuFixture {
protected:
    // The save is captured by value and written inside the start callback, before ShopState is
    // made, so the flags and the wallet are already in place when the screen is built. The 50
    // frames afterwards run before the first key press of a test.
    static std::unique_ptr<Harness> openShop(Save save) {
        auto h = std::make_unique<Harness>([save] {
            saveBeforeStart(save);
            return make<ShopState>();
        });
        h->step(50);
        return h;
    }
    // There is no null check here, so this is only for moments when the shop is the current state.
    // The reference ends with the harness.
    static ShopState& shop(Harness& h) { return *h.stateAs<ShopState>(); }
    // Sounds playing now whose file is `name`.
    static int playing(const std::string& name) {
        int n = 0;
        FlxG::sound.list.forEachAlive([&](const Ref<FlxSound>& s) {
            // sound() is tested before its path is read, because a living entry may have no sound
            // loaded. stem() drops folder and extension, so "locked" matches whatever audio format
            // the pack uses.
            if (s->playing() && s->sound() && std::filesystem::path(s->sound()->path).stem() == name) ++n;
        });
        return n;
    }
    static Dynamic saved(const char* key) { return FlxG::save.data.get(key); }
};

} // namespace

TEST_F(ShopTest, TheStockGrowsWithTheChapters) {
    struct Case {
        Save save;
        std::vector<std::string> songs, outfits;
    };
    // Each row sets a single chapter flag, not the earlier ones too. With only beatchapter4 set,
    // the full stock of five songs and four outfits has to appear, so a later chapter implies the
    // goods of the earlier ones.
    const Case cases[] = {
        {{{"shop", true}}, {"pibblebbq"}, {"poutfit"}},
        {{{"shop", true}, {"beatchapter2", true}},
         {"pibblebbq", "bluestreamer", "cordavel"},
         {"poutfit", "soutfit"}},
        {{{"shop", true}, {"beatchapter3", true}},
         {"pibblebbq", "bluestreamer", "cordavel", "max"},
         {"poutfit", "soutfit", "goutfit"}},
        {{{"shop", true}, {"beatchapter4", true}},
         {"pibblebbq", "bluestreamer", "cordavel", "max", "autumn"},
         {"poutfit", "soutfit", "goutfit", "poutfit2"}},
    };
    for (const Case& c : cases) {
        auto h = openShop(c.save);
        EXPECT_EQ(shop(*h).optionShit, c.songs);
        EXPECT_EQ(shop(*h).skinShit, c.outfits);
        EXPECT_EQ(shop(*h).menuItems->length(), int(c.songs.size()) + 1) << "the buttons and the arrow";
        // None of the saves above holds this flag, so reading false rather than null shows that
        // the shop itself wrote it.
        EXPECT_EQ(saved("pibblebbqunlocked"), Dynamic(false)) << "missing flags are stored as false";
        // The harness goes first and the save is erased after it, so the next row starts without
        // the chapter flag of this one.
        h.reset();
        FlxG::save.erase();
    }
}

TEST_F(ShopTest, BeforeTheFirstChapterTheShopIsClosedAndOnlyBackActs) {
    // The wallet holds far more than the 300 coins the song costs, so a missing purchase cannot be
    // blamed on the price.
    auto closed = openShop({{"coins", 1000}});
    EXPECT_FALSE(shop(*closed).menuItems) << "no buttons in the closed shop";
    press(*closed, FlxKey::ENTER);
    EXPECT_EQ(saved("pibblebbqunlocked"), Dynamic(false));
    press(*closed, FlxKey::ESCAPE);
    EXPECT_TRUE(reach<MainMenuState>(*closed, 5)) << "BACK switches at once, without the wipe";
    closed.reset();
    FlxG::save.erase();

    // Chapter 1 flagged by hand but the shop not opened: the full screen, without music, inert.
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    auto inert = openShop({{"beatchapter1", true}, {"coins", 1000}});
    ASSERT_TRUE(shop(*inert).menuItems);
    // The track was started before the shop opened, so music exists here and a false answer means
    // that opening the shop silenced it.
    EXPECT_FALSE(FlxG::sound.music->playing());
    press(*inert, FlxKey::ENTER);
    EXPECT_EQ(saved("pibblebbqunlocked"), Dynamic(false));
    EXPECT_EQ(saved("coins"), Dynamic(1000));
}

TEST_F(ShopTest, BuyingTakesThePriceAndSavesTheGoodAtOnce) {
    struct Case {
        Dynamic coins;
        Dynamic after;
        bool bought;
    };
    // The song costs 300. The rows pay exactly (300 leaves 0), pay from a fractional wallet (350.5
    // leaves 50.5), fall one coin short, and have no wallet at all, which must stay null instead
    // of turning into 0.
    const Case cases[] = {
        {Dynamic(300), Dynamic(0), true},
        {Dynamic(350.5), Dynamic(50.5), true},
        {Dynamic(299), Dynamic(299), false},
        {Dynamic(), Dynamic(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Std::string(c.coins));
        Save save = {{"shop", true}};
        // A null wallet is left out of the save, so that row tests a missing key and not a stored
        // null.
        if (!c.coins.isNull()) save.push_back({"coins", c.coins});
        auto h = openShop(save);
        // Read before the key press, because a refusal moves the text in the same frames.
        const double walletX = shop(*h).coinsavetext->x;
        press(*h, FlxKey::ENTER);
        EXPECT_EQ(saved("pibblebbqunlocked"), Dynamic(c.bought));
        EXPECT_TRUE(Dynamic::deepEquals(saved("coins"), c.after)) << Std::string(saved("coins"));
        EXPECT_EQ(playing("locked"), c.bought ? 0 : 1);
        EXPECT_EQ(playing("purchased"), c.bought ? 1 : 0);
        EXPECT_EQ(shop(*h).purchased->visible, c.bought);
        if (!c.bought) {
            EXPECT_EQ(shop(*h).coinsavetext->x, walletX + 5) << "the wallet shakes";
        }
        h->step(55);
        // The wallet has to return to its exact starting x, otherwise repeated refusals would push
        // it along by 5 each time.
        EXPECT_EQ(shop(*h).coinsavetext->x, walletX);
        EXPECT_FALSE(shop(*h).purchased->visible) << "the stamp hides after 0.83 s";
        if (c.bought) {
            // What is on disk already holds the purchase.
            FlxSave::forgetStores();
            // The stores were just forgotten, so this bind has to read the file. Without that step
            // it would receive the object still in memory and prove nothing about the disk.
            FlxSave disk;
            ASSERT_TRUE(disk.bind("zardle", "dorrimew"));
            EXPECT_EQ(disk.data.get("pibblebbqunlocked"), Dynamic(true));
            EXPECT_TRUE(Dynamic::deepEquals(disk.data.get("coins"), c.after));
            disk.close();
            FlxSave::forgetStores();
            // An owned good is not sold twice.
            FlxG::save.bind("zardle", "dorrimew");
            // FlxG::save has been bound again because its former object belonged to a forgotten
            // store. With 1000 coins a second sale would be affordable, so an unchanged wallet
            // means that ownership stopped it.
            FlxG::save.data.set("coins", 1000);
            press(*h, FlxKey::ENTER);
            EXPECT_EQ(saved("coins"), Dynamic(1000));
        }
        h.reset();
        // Drops the sounds of this row, so that playing() does not count them in the next one.
        FlxG::sound.destroy();
        FlxG::save.erase();
    }
}

TEST_F(ShopTest, TheRowSwitchKeepsTheIndexAndWrapsIt) {
    auto h = openShop({{"shop", true}, {"beatchapter4", true}, {"coins", 75}});
    ShopState& s = shop(*h);
    press(*h, FlxKey::UP);
    EXPECT_EQ(s.curSelected, 4) << "up from the first wraps to the last";
    EXPECT_EQ(s.menuItems->members[4]->animation.name(), "selected");
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(s.list, 1);
    EXPECT_EQ(s.curSelected, 0) << "index 4 is past the four outfits";
    EXPECT_TRUE(s.skinItems->visible);
    EXPECT_FALSE(s.menuItems->visible);
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::DOWN);
    // Two steps down from index 0 select the third outfit, goutfit. Its price is the whole wallet
    // of 75, which leaves 0.
    press(*h, FlxKey::ENTER);
    EXPECT_EQ(saved("goutfitunlocked"), Dynamic(true));
    EXPECT_EQ(saved("coins"), Dynamic(0));
    EXPECT_EQ(s.skinItems->members[2]->animation.name(), "outofstock");
}

TEST_F(ShopTest, TheHiddenSequenceRestartsOnAWrongKeyAndUnlocksTheSong) {
    // Taken from the game, so the test follows a changed sequence. It needs a third letter that
    // differs from the first, as the first letter is typed below as the wrong third key.
    const std::vector<std::string>& code = ShopState::SECRET_SEQUENCE;
    auto type = [](Harness& h, const std::string& letter) { press(h, FlxKey::fromString(letter)); };
    {
        TraceCapture traces;
        auto h = openShop({{"shop", true}});
        type(*h, code[0]);
        type(*h, code[1]);
        // konamicode holds the letters still to be typed, so two right keys leave it two shorter
        // and a wrong key refills it.
        EXPECT_EQ(shop(*h).konamicode.size(), code.size() - 2);
        type(*h, code[0]); // wrong here, and not taken as a new first letter
        EXPECT_EQ(shop(*h).konamicode.size(), code.size());
        for (const std::string& letter : code) type(*h, letter);
        EXPECT_EQ(saved("yape"), Dynamic(true));
        // The demo pack has no chart for the hidden song: the shop stays, the song stays unlocked.
        EXPECT_TRUE(traces.saw("hidden song's chart could not be loaded"));
        // Time for a state switch to happen, so that finding the shop afterwards means none was
        // under way.
        h->step(60);
        EXPECT_NE(h->stateAs<ShopState>(), nullptr);
        h.reset();
        FlxG::save.erase();
    }
    // Declared before the harness, so it is destroyed after it and the chart stays on disk while
    // the game runs.
    ContentTree tree;
    tree.write("assets/data/the-almighty-yape/the-almighty-yape-hard.json",
               R"({"song": {"song": "The Almighty Yape", "bpm": 120, "notes": [], "speed": 1}})");
    auto h = openShop({{"shop", true}});
    for (const std::string& letter : code) type(*h, letter);
    // Index 2 goes with the "-hard" ending of the chart written above.
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_TRUE(reach<PlayState>(*h, 120));
}

TEST_F(ShopTest, FromTheMainMenuAPurchaseShowsInFreePlay) {
    auto h = std::make_unique<Harness>([] {
        saveBeforeStart({{"shop", true}, {"coins", 400}});
        return make<MainMenuState>();
    });
    h->step(120);
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::ENTER);
    ASSERT_TRUE(reach<ShopState>(*h, 240));
    h->step(60); // past the incoming wipe
    press(*h, FlxKey::ENTER);
    // 400 coins less the price of 300.
    EXPECT_EQ(saved("coins"), Dynamic(100));
    press(*h, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(*h, 10));
    h->step(30);
    // One step down is enough for free play, while the shop took two from the same starting entry,
    // so the menu does not resume on the shop.
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::ENTER);
    ASSERT_TRUE(reach<FreeplayState>(*h, 240));
    bool listed = false;
    // Free play lists the song by its display name, not by the stock key pibblebbq used in the
    // shop.
    for (const SongMetadata& song : h->stateAs<FreeplayState>()->songs)
        listed = listed || song.songName == "Pibbles BBQ and Food Eatery";
    EXPECT_TRUE(listed);
}
