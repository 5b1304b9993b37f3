#pragma once
// The coin reward overlay opened over the play screen at the end of a won song. The constructor
// works out the pay from the song's counters (so the play screen can read `lolnocoins` at once),
// builds the breakdown and starts its reveal; the award is added to the saved balance at about
// 4.2 s, and ENTER from 5 s leads on to what comes after the song.

#include "app/MusicBeatSubstate.h"

#include <memory>

class FlxShapeBox;
class FlxShapeLine;
class FlxSprite;
class FlxText;

class CoinsScreen : public MusicBeatSubstate {
public:
    // x, y: the player character's screen position; the overlay has a fixed layout and ignores them.
    CoinsScreen(double x = 0, double y = 0);
    ~CoinsScreen() override;

    // The last song earned no coins (read by the play screen's coin show right after opening).
    static bool lolnocoins;

    double accuracyscore = 0, sickscore = 0, missescore = 0, coinamount = 0;
    // The reveal has ended; ENTER is taken once.
    bool okpressnowlol = false;
    std::uint32_t boundarycolor = 0xFF454545;

    Ref<FlxShapeBox> blackBox;
    Ref<FlxText> dropShadow, songBonus, infoText, coinxText, accuracycoinText, sickcoinText, missescoinText;
    Ref<FlxText> totalText, cointotaltext, xtext, enterText, xcointext, coinsavetext;
    Ref<FlxSprite> coinwhite1, coinwhite2, coinwhite3, cointotal, coinicon, hardbonus;
    Ref<FlxShapeLine> line1, line2, line3, line4;

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "CoinsScreen"; }

    // Half-up rounding to a whole number, as the pay is counted.
    static double roundHalfUp(double v);

    // What comes after the song: free play after its songs, the closing dialogue of a story song,
    // the next song of the week, or the story menu after the week (or a next chart that did not load).
    static void handOver();

private:
    void build();
    void startReveal();
    void award();
    void leave();

    // Cleared when the overlay is destroyed, so a reveal step due later does nothing.
    std::shared_ptr<CoinsScreen*> self;
};
