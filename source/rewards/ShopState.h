#pragma once
// The coin shop, opened from the main menu. Two rows of goods, stage songs and outfits, whose stock
// grows with the story chapters; buying sets an unlock flag that free play and the outfit selectors
// read, and takes the price off the coin balance (both saved at once). A 15-letter key sequence typed
// in the open shop unlocks and starts a hidden song. Before the first chapter ends it is closed.

#include "app/MusicBeatState.h"

#include <string>
#include <vector>

class FlxSprite;
class FlxText;
template <typename T>
class FlxTypedGroup;

class ShopState : public MusicBeatState {
public:
    // One good: its id (the atlas names its looks after it), price and save flag.
    struct Item {
        const char* id;
        int price;
        const char* flag;
    };
    static const std::vector<Item> SONG_ITEMS;
    static const std::vector<Item> OUTFIT_ITEMS;
    // The hidden sequence, one letter key name per entry.
    static const std::vector<std::string> SECRET_SEQUENCE;
    // Trophy settings of the shop's awards.
    static constexpr const char* trophyShopOutfits = "GAMEJOLT_TROPHY_SHOP_OUTFITS";
    static constexpr const char* trophyShopSongs = "GAMEJOLT_TROPHY_SHOP_SONGS";
    static constexpr const char* trophyShopSecret = "GAMEJOLT_TROPHY_SHOP_SECRET";

    ShopState();

    std::vector<std::string> optionShit;
    std::vector<std::string> skinShit;
    Ref<FlxTypedGroup<FlxSprite>> menuItems;
    Ref<FlxTypedGroup<FlxSprite>> skinItems;
    int list = 0;
    int curSelected = 0;
    std::vector<std::string> konamicode;
    std::string currentpress;
    std::uint32_t boundarycolor;
    Ref<FlxSprite> bg, purchased, leftArrow, rightArrow, coinicon;
    Ref<FlxText> coinsavetext, xcointext;

    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return "ShopState"; }

    void changeItem(int change = 0);
    void goToState();
    void goToState2();
    void bought();
    void locked();
    void checkpress();

private:
    void buy(const std::vector<Item>& row, const std::vector<std::string>& offered);
    void refresh(FlxTypedGroup<FlxSprite>& group, const std::vector<Item>& row);
    void showRow(int which);
    void moveWallet(double dx);
    bool open() const;
};
