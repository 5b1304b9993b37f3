#pragma once
// The hub: five entries (story mode, free play, shop, settings, credits) down the left over a
// background that cross-fades to the selected entry's art, and the version line. Accept slides the
// entries off and opens the chosen screen; BACK returns to the title at once; the debug key opens the
// editor menu. Owns the version texts that the presence and the scripts read.

#include "app/MusicBeatState.h"

#include <string>
#include <vector>

class FlxSprite;
template <typename T>
class FlxTypedGroup;

class MainMenuState : public MusicBeatState {
public:
    MainMenuState();

    // The next create is the first of the process: the entries slide in.
    static bool firstStart;
    // The first slide-in finished; until then the selection neither moves nor highlights.
    static bool finishedFunnyMove;
    // The version line; also the presence's large-image text and the scripts' version global.
    static std::string brindleEngineVersion;
    static std::string gameVer;
    static std::string nightly;
    static std::string morvaEngineVer;

    std::vector<std::string> optionShit = {"story mode", "freeplay", "shop", "settings", "credits"};
    int curSelected = 0;
    Ref<FlxTypedGroup<FlxSprite>> menuItems;
    Ref<FlxSprite> Image;
    Ref<FlxSprite> FadeStuff;
    Ref<FlxSprite> Checkerboard;
    bool canfade = true;
    bool selectedSomethin = false;
    std::vector<int> debugKeys;

    void create() override;
    void update(double elapsed) override;
    void changeItem(int huh = 0);
    void goToState();
    std::string_view className() const override { return "MainMenuState"; }

    // The background animation of each entry, by index.
    static const std::vector<std::string> BACKGROUNDS;
    // Extra y of each entry below its row.
    static const std::vector<double> Y_OFFSETS;
};
