#pragma once
// The end of the story: the game's logo rises, wobbles and leaves, then the credits text scrolls up,
// and the main menu follows 70.5 s after the screen opened. ACCEPT goes to the main menu at once.

#include "app/MusicBeatState.h"

#include <memory>

class FlxSprite;
class FlxText;

class CreditsRoll : public MusicBeatState {
public:
    static const char* const CREDITS_TEXT;

    CreditsRoll();

    Ref<FlxSprite> vespinLogo;
    Ref<FlxText> credtxt;
    // The logo keeps wobbling while set.
    bool lolspin = false;

    void create() override;
    void update(double elapsed) override;
    std::string_view className() const override { return "CreditsRoll"; }

    void begincredits();
    void spin();

private:
    std::weak_ptr<FlxBasic> self() { return weak_from_this(); }
};
