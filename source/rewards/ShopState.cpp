/*
 * Builds the shop from save flags and runs its cursor, purchases and key sequence. create() shows
 * either an empty room or a stocked one with two button groups laid out in the order of the item
 * tables. update() turns input into row switches, cursor moves or a purchase; buy() sets the
 * item's flag, takes the coins and has changeItem() redraw the buttons from the flags. Both rows
 * share one cursor, `curSelected`, with `list` telling which row it acts on.
 */
#include "rewards/ShopState.h"

#include "content/Paths.h"
#include "content/Song.h"
#include "controls/Controls.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "online/DiscordClient.h"
#include "online/GameJoltAPI.h"
#include "play/PlayState.h"
#include "rewards/Coins.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "util/Trace.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

// The order matters: create() offers the first few entries of each table, and a button's index is
// also its index here. The save flag can differ from the id, as with "autumn" and
// "tamblewickunlocked", so neither can be derived from the other.
const std::vector<ShopState::Item> ShopState::SONG_ITEMS = {
    {"pibblebbq", 300, "pibblebbqunlocked"}, {"bluestreamer", 300, "bluestreamerunlocked"},
    {"cordavel", 200, "cordavelunlocked"},   {"max", 500, "maxpowerunlocked"},
    {"autumn", 300, "tamblewickunlocked"},
};
const std::vector<ShopState::Item> ShopState::OUTFIT_ITEMS = {
    {"poutfit", 50, "poutfitunlocked"},
    {"soutfit", 50, "soutfitunlocked"},
    {"goutfit", 75, "goutfitunlocked"},
    {"poutfit2", 75, "poutfit2unlocked"},
};
const std::vector<std::string> ShopState::SECRET_SEQUENCE = {"V", "E", "L", "M", "O", "R", "A", "L",
                                                             "O", "V", "E", "M", "A", "R", "E"};

namespace {

bool flag(const char* key) {
    return FlxG::save.data.isObject() && FlxG::save.data.get(key).toBool();
}

// Checks the whole table, not just the goods on offer, so a row counts as complete only after its
// last stage has been reached and bought out.
bool allOwned(const std::vector<ShopState::Item>& row) {
    return std::all_of(row.begin(), row.end(), [](const ShopState::Item& item) { return flag(item.flag); });
}

void sound(const char* key) {
    if (auto s = Paths::sound(key)) FlxG::sound.play(s);
}

// The letter keys the sequence is made of, each watched once.
const std::vector<int>& watchedKeys() {
    // The set reduces the 15 entries to seven distinct keys. With duplicates kept, one press of E,
    // which occurs three times, would call checkpress() three times in a frame.
    static const std::vector<int> keys = [] {
        std::set<std::string> names(ShopState::SECRET_SEQUENCE.begin(), ShopState::SECRET_SEQUENCE.end());
        std::vector<int> out;
        for (const std::string& name : names) out.push_back(FlxKey::fromString(name));
        return out;
    }();
    return keys;
}

Ref<FlxText> walletText(double x, double y, const std::string& text, int size, std::uint32_t colour) {
    auto t = make<FlxText>(x, y, FlxG::width, text);
    t->setFormat(Paths::diskPath(Paths::font("brisco.ttf")), size, colour, FlxTextAlign::LEFT,
                 FlxTextBorderStyle::OUTLINE, 0xFFFFFFFF);
    t->setBorderSize(2);
    t->setBorderQuality(3);
    t->antialiasing = true;
    t->scrollFactor.set(0, 0);
    return t;
}

} // namespace

ShopState::ShopState() : konamicode(SECRET_SEQUENCE), boundarycolor(0xFF454545) {}

bool ShopState::open() const {
    return flag("shop");
}

void ShopState::create() {
    MusicBeatState::create();
    // Only absent flags are filled in with false, so saved progress is left alone.
    if (FlxG::save.data.isObject())
        for (const char* key :
             {"shop", "beatchapter1", "beatchapter2", "beatchapter3", "beatchapter4", "pibblebbqunlocked",
              "tamblewickunlocked", "bluestreamerunlocked", "cordavelunlocked", "maxpowerunlocked",
              "poutfitunlocked", "soutfitunlocked", "goutfitunlocked", "poutfit2unlocked"})
            if (FlxG::save.data.get(key).isNull()) FlxG::save.data.set(key, false);
    DiscordClient::changePresence("In The Shop", std::nullopt);

    // Stage songs and outfits on offer, by the furthest chapter finished.
    const auto [songs, outfits] = flag("beatchapter4")   ? std::pair{5, 4}
                                  : flag("beatchapter3") ? std::pair{4, 3}
                                  : flag("beatchapter2") ? std::pair{3, 2}
                                                         : std::pair{1, 1};
    // The counts above must not exceed the table sizes, 5 songs and 4 outfits, since nothing here
    // checks the index. After chapter 2, for example, the first 3 songs and 2 outfits are offered.
    for (int i = 0; i < songs; ++i) optionShit.push_back(SONG_ITEMS[size_t(i)].id);
    for (int i = 0; i < outfits; ++i) skinShit.push_back(OUTFIT_ITEMS[size_t(i)].id);

    // In this branch the button groups, arrows and wallet are never created and stay null, which
    // is why update() and changeItem() test the groups before using them.
    if (!flag("shop") && !flag("beatchapter1")) {
        bg = make<FlxSprite>();
        bg->loadGraphic(Paths::image("EmptyShop"));
        bg->screenCenter();
        add(bg);
    } else {
        bg = make<FlxSprite>();
        bg->setFrames(Paths::getSparrowAtlas("shopbgreal"));
        bg->animation.addByPrefix("bounce", "shopbg", 24, true);
        bg->animation.play("bounce");
        bg->screenCenter();
        add(bg);

        auto frame = make<FlxSprite>(50, 50);
        frame->loadGraphic(Paths::image("Shop_UI"));
        frame->updateHitbox();
        add(frame);
        coinicon = make<FlxSprite>(50, 580);
        coinicon->loadGraphic(Paths::image("cointotal"));
        coinicon->antialiasing = true;
        add(coinicon);
        coinsavetext = walletText(110, 560, Coins::text(), 72, boundarycolor);
        add(coinsavetext);
        xcointext = walletText(85, 570, "x", 56, boundarycolor);
        add(xcointext);

        menuItems = make<FlxTypedGroup<FlxSprite>>();
        add(menuItems);
        skinItems = make<FlxTypedGroup<FlxSprite>>();
        add(skinItems);
        auto buttons = [](FlxTypedGroup<FlxSprite>& group, const char* atlasKey,
                          const std::vector<std::string>& ids, const std::vector<Item>& row) {
            const auto atlas = Paths::getSparrowAtlas(atlasKey);
            for (int i = 0; i < int(ids.size()); ++i) {
                const std::string& id = ids[size_t(i)];
                auto button = make<FlxSprite>(58, 140 + 57 * i);
                button->setFrames(atlas);
                button->animation.addByPrefix("idle", id + " unselected", 24, true);
                button->animation.addByPrefix("selected", id + " selected", 24, true);
                button->animation.addByPrefix("outofstock", id + " outofstock", 24, true);
                button->animation.play("idle");
                button->setGraphicSize(static_cast<int>(button->width * 0.46));
                // refresh() compares this ID with the cursor, so it has to equal the item's
                // position in the row.
                button->ID = i;
                if (flag(row[size_t(i)].flag)) button->animation.play("outofstock");
                group.add(button);
                button->scrollFactor.set(0, 0);
                button->antialiasing = true;
            }
        };
        buttons(*menuItems, "shopbuttons", optionShit, SONG_ITEMS);
        buttons(*skinItems, "shopbuttons2", skinShit, OUTFIT_ITEMS);

        const auto arrows = Paths::getSparrowAtlas("UI_assets");
        auto arrow = [&](double x, double y, const char* prefix) {
            auto a = make<FlxSprite>(x, y);
            a->setFrames(arrows);
            a->setGraphicSize(static_cast<int>(a->width * 0.5));
            a->animation.addByPrefix("idle", prefix, 24, true);
            a->animation.play("idle");
            a->updateHitbox();
            return a;
        };
        leftArrow = arrow(70, 460, "leftarrowidle");
        // Each arrow belongs to the group of the row it is shown with, so refresh() visits it too.
        // That is why its single animation is named "idle", the name refresh() plays on members
        // that are not selected.
        skinItems->add(leftArrow);
        rightArrow = arrow(leftArrow->x + 300, leftArrow->y, "rightarrowidle");
        menuItems->add(rightArrow);

        purchased = make<FlxSprite>();
        purchased->setFrames(Paths::getSparrowAtlas("purchased"));
        purchased->animation.addByPrefix("yay", "boom", 24, false);
        purchased->setGraphicSize(static_cast<int>(purchased->width * 0.3));
        purchased->updateHitbox();
        purchased->screenCenter();
        purchased->visible = false;
        add(purchased);

        leftArrow->visible = false;
        skinItems->visible = false;
        changeItem();
    }
    if (FlxG::sound.music && FlxG::sound.music->playing() && !flag("shop")) FlxG::sound.music->stop();
}

void ShopState::showRow(int which) {
    // Set before changeItem(), which picks the row length from it. With all goods on offer, a
    // cursor on the fifth song (index 4) is past the four outfits and wraps to 0; a smaller index
    // carries over.
    list = which;
    menuItems->visible = which == 0;
    rightArrow->visible = which == 0;
    skinItems->visible = which == 1;
    leftArrow->visible = which == 1;
    changeItem();
    sound("scrollMenu");
}

void ShopState::update(double elapsed) {
    Controls* input = controls();
    // open() looks at the "shop" flag alone, while create() also stocks the room for
    // "beatchapter1". With just the latter set, the goods are drawn but take no input.
    if (open() && menuItems) {
        for (int key : watchedKeys())
            if (FlxG::keys.justPressed(key)) {
                currentpress = FlxKey::toString(key);
                checkpress();
            }
        if (input && input->UI_RIGHT_P()) showRow(1);
        if (input && input->UI_LEFT_P()) showRow(0);
        if (input && input->UI_UP_P()) {
            sound("scrollMenu");
            changeItem(-1);
        }
        if (input && input->UI_DOWN_P()) {
            sound("scrollMenu");
            changeItem(1);
        }
        if (input && input->ACCEPT()) {
            if (list == 0)
                goToState();
            else
                goToState2();
        }
    }
    // Kept outside the block above so that a closed shop can be left too. The menu music is
    // started here because create() stops the music when the "shop" flag is not set.
    if (input && input->BACK()) {
        FlxG::sound.playMusic(Paths::music("freakyMenu"));
        // The engine's own switch, without the wipe.
        FlxG::switchState(make<MainMenuState>());
        return;
    }
    MusicBeatState::update(elapsed);
}

void ShopState::changeItem(int change) {
    // The cursor wraps at both ends. With three songs, 2 + 1 = 3 becomes 0 and 0 - 1 = -1 becomes
    // 2. A change of 0 just brings the index back into range and redraws.
    curSelected += change;
    const int length = int(list == 1 ? skinShit.size() : optionShit.size());
    if (curSelected >= length) curSelected = 0;
    if (curSelected < 0) curSelected = length - 1;
    if (menuItems) refresh(*menuItems, SONG_ITEMS);
    if (skinItems) refresh(*skinItems, OUTFIT_ITEMS);
}

void ShopState::refresh(FlxTypedGroup<FlxSprite>& group, const std::vector<Item>& row) {
    for (const Ref<FlxSprite>& member : group) {
        if (!member) continue;
        if (member->ID == curSelected) {
            member->animation.play("idle");
            const bool owned =
                curSelected >= 0 && curSelected < int(row.size()) && flag(row[size_t(curSelected)].flag);
            if (owned) {
                member->animation.play("outofstock");
                member->alpha = 1;
            } else {
                member->animation.play("selected");
            }
        } else if (member->animation.name() == "outofstock") {
            // For buttons off the cursor, the current animation name serves as the record that the
            // item is owned. Such a button keeps its "outofstock" look and is dimmed, and returns
            // to full alpha when the cursor reaches it.
            member->alpha = 0.75;
        } else {
            member->animation.play("idle");
        }
        // The animations can have frames of different sizes, so the hitbox is refitted after each
        // change.
        member->updateHitbox();
    }
}

void ShopState::goToState() {
    buy(SONG_ITEMS, optionShit);
}

void ShopState::goToState2() {
    buy(OUTFIT_ITEMS, skinShit);
}

void ShopState::buy(const std::vector<Item>& row, const std::vector<std::string>& offered) {
    // The bound is the number offered, not the table size, so goods of a later chapter cannot be
    // bought. As the offer is a prefix of the table, the index is valid in both.
    if (curSelected >= 0 && curSelected < int(offered.size())) {
        const Item& item = row[size_t(curSelected)];
        if (!flag(item.flag)) {
            const Dynamic coins = Coins::balance();
            // An exact balance is enough: 300 coins buy a 300-coin song. A null balance counts as
            // too little.
            if (!coins.isNull() && coins.toFloat() >= item.price) {
                // The flag first: the spend's flush then saves both together.
                FlxG::save.data.set(item.flag, true);
                Coins::spend(item.price);
                bought();
            } else {
                locked();
            }
        }
    }
    // Runs after a purchase, a refusal or a press on an owned item alike, and gives a newly bought
    // button its "outofstock" look.
    changeItem();
}

void ShopState::bought() {
    // buy() has already set the new flag, so the purchase that completes a row is counted. Both
    // rows are tested each time, so a complete row asks for its trophy again when something from
    // the other is bought.
    if (allOwned(OUTFIT_ITEMS)) GameJoltAPI::getTrophyFromSetting(trophyShopOutfits);
    if (allOwned(SONG_ITEMS)) GameJoltAPI::getTrophyFromSetting(trophyShopSongs);
    purchased->visible = true;
    purchased->animation.play("yay");
    sound("purchased");
    sound("stamp");
    coinsavetext->setText(Coins::text());
    // The timer may outlast the shop, so it holds the sprite weakly and does nothing once the
    // sprite is gone.
    std::weak_ptr<FlxSprite> stamp = purchased;
    make<FlxTimer>()->start(0.83, [stamp](FlxTimer&) {
        if (auto s = stamp.lock()) s->visible = false;
    });
}

void ShopState::moveWallet(double dx) {
    for (const Ref<FlxSprite>& part : std::vector<Ref<FlxSprite>>{coinsavetext, xcointext, coinicon})
        if (part) part->x += dx;
}

void ShopState::locked() {
    sound("locked");
    // The three moves add up to zero, 5 - 10 + 5, so the icon goes from x = 50 to 55, 45 and back
    // to 50. Being relative, they still cancel out when several refusals overlap.
    moveWallet(5);
    std::weak_ptr<FlxBasic> screen = weak_from_this();
    auto shake = [screen](double dx) {
        return [screen, dx](FlxTimer&) {
            // A destroyed screen can still be held by someone else, so a successful lock is not
            // enough and `destroyed` is tested as well.
            if (auto alive = screen.lock(); alive && !alive->destroyed)
                static_cast<ShopState&>(*alive).moveWallet(dx);
        };
    };
    make<FlxTimer>()->start(0.1, shake(-10));
    make<FlxTimer>()->start(0.1, shake(5));
}

void ShopState::checkpress() {
    // `konamicode` holds the letters still to come. A wrong key restores the full sequence but is
    // not itself counted as a first letter: after V, V the next key expected is V again. The empty
    // test covers a finished sequence whose chart failed to load, and must come before front().
    if (konamicode.empty() || currentpress != konamicode.front()) {
        konamicode = SECRET_SEQUENCE;
        sound("locked");
        return;
    }
    sound("unlock");
    konamicode.erase(konamicode.begin());
    if (!konamicode.empty()) return;

    // Written to disk before the load is tried, so the failure path below keeps the unlock.
    FlxG::save.data.set("yape", true);
    FlxG::save.flush();
    persistentUpdate = false;
    PlayState::SONG = Song::loadFromJson("the-almighty-yape-hard", "the-almighty-yape");
    if (PlayState::SONG.isNull()) {
        // Without its chart the play screen would start a stand-in song; the song stays unlocked
        // for free play.
        trace("The hidden song's chart could not be loaded; the shop stays open");
        return;
    }
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = 2;
    GameJoltAPI::getTrophyFromSetting(trophyShopSecret);
    MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>(), false));
    if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
}
