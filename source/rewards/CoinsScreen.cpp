/*
 * Turns the finished song's accuracy, sick count and misses into a coin award and shows it as a
 * timed reveal. The constructor works out the pay, builds the display objects and starts a chain
 * of tweens and timers; the chain itself pays the award and later unlocks ENTER. ENTER clears the
 * song counters, fades the overlay out and then moves on to the next screen. Delayed callbacks
 * reach the overlay through a weak handle to a shared pointer cell.
 */
#include "rewards/CoinsScreen.h"

#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"
#include "rewards/Coins.h"

#include "core/FlxG.h"
#include "display/FlxShapeBox.h"
#include "display/FlxShapeLine.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>
#include <functional>

bool CoinsScreen::lolnocoins = false;

namespace {

std::string font(const char* key) {
    return Paths::diskPath(Paths::font(key));
}

std::string amount(double v) {
    return Std::string(Dynamic(v));
}

Ref<FlxText> text(double x, double y, const std::string& content, const char* fontKey, int size,
                  std::uint32_t colour, FlxTextAlign align) {
    auto t = make<FlxText>(x, y, FlxG::width, content, size);
    t->setFormat(font(fontKey), size, colour, align);
    return t;
}

void outline(FlxText& t, std::uint32_t colour, double size) {
    t.setBorderStyle(FlxTextBorderStyle::OUTLINE, colour, size, 3);
}

Ref<FlxSprite> picture(double x, double y, const char* key) {
    auto s = make<FlxSprite>(x, y);
    s->loadGraphic(Paths::image(key, "shared"));
    return s;
}

void fade(const Ref<FlxBasic>& object, double to, double seconds = 1, TweenCallback done = nullptr) {
    FlxTween::tween(object, {{"alpha", to}}, seconds, {.ease = FlxEase::expoInOut, .onComplete = done});
}

void after(double seconds, std::function<void()> fn) {
    make<FlxTimer>()->start(seconds, [fn = std::move(fn)](FlxTimer&) { fn(); });
}

} // namespace

double CoinsScreen::roundHalfUp(double v) {
    // Adding 0.5 and flooring sends halves upward: 47.5 becomes 48, and -1.5 becomes -1 where
    // std::round would give -2. The result passes through int, so the value must fit in one.
    return static_cast<double>(static_cast<int>(std::floor(v + 0.5)));
}

// `self` has to exist before the body runs because startReveal() takes weak handles from it, and
// build() has to come before startReveal(), which fades the objects it makes.
CoinsScreen::CoinsScreen(double, double) : self(std::make_shared<CoinsScreen*>(this)) {
    // Each part is rounded before the sum, so the rows on screen add up to the total. With
    // ratingPercent 0.95, 200 sicks and 3 misses the parts are 48 (from 47.5), 33 (from 33.3) and
    // 2 (from 1.5), giving 79 coins.
    accuracyscore = roundHalfUp(PlayState::ratingPercent * 100 * 0.5);
    sickscore = roundHalfUp(PlayState::sicks / 6.0);
    missescore = roundHalfUp(PlayState::songMisses * 0.5);
    coinamount = roundHalfUp(sickscore + accuracyscore - missescore);
    // Many misses can push the sum below zero, e.g. 20 + 2 - 25 = -3, which becomes 0. Botplay
    // zeroes the total alone; the three part scores are still shown as computed.
    if (ClientPrefs::getGameplaySetting("botplay", false).toBool() || coinamount <= 0) {
        coinamount = 0;
        lolnocoins = true;
    }
    build();
    startReveal();
}

void CoinsScreen::build() {
    blackBox = make<FlxShapeBox>(200, 90, 800, 350, LineStyle{0, 0}, 0xFF000000);
    blackBox->updateHitbox();
    dropShadow = text(6, 49, "Song Bonus!", "brisco.ttf", 64, 0xFF000000, FlxTextAlign::CENTER);
    songBonus = text(0, 45, "Song Bonus!", "brisco.ttf", 64, 0xFFFFFFFF, FlxTextAlign::CENTER);
    outline(*songBonus, boundarycolor, 4);
    infoText = text(290, 120, "Accuracy \n\n\nSick Bonus \n\n\nMisses", "paperfont.otf", 20, 0xFFFFFFFF,
                    FlxTextAlign::LEFT);
    coinxText = text(780, 115, "x\n\nx\n\nx", "brisco.ttf", 30, 0xFFFFFFFF, FlxTextAlign::LEFT);
    accuracycoinText =
        text(800, 105, amount(accuracyscore), "brisco.ttf", 50, 0xFFFFFFFF, FlxTextAlign::LEFT);
    sickcoinText = text(800, 110, "\n" + amount(sickscore), "brisco.ttf", 50, 0xFFFFFFFF, FlxTextAlign::LEFT);
    // The two line breaks move the number down to the third row. The sign follows the raw miss
    // count: one miss gives 0.5, rounds to 1 and shows "-1".
    missescoinText =
        text(800, 120, std::string("\n\n") + (PlayState::songMisses != 0 ? "-" : "") + amount(missescore),
             "brisco.ttf", 50, 0xFFFFFFFF, FlxTextAlign::LEFT);
    totalText = text(280, 370, "Total", "paperfont.otf", 24, 0xFFFFFFFF, FlxTextAlign::LEFT);
    cointotaltext = text(770, 335, amount(coinamount), "brisco.ttf", 72, 0xFFFFFFFF, FlxTextAlign::LEFT);
    outline(*cointotaltext, boundarycolor, 2);
    xtext = text(750, 350, "x", "brisco.ttf", 56, 0xFFFFFFFF, FlxTextAlign::LEFT);
    outline(*xtext, boundarycolor, 2);
    enterText =
        text(250, 415, "(Press enter to continue!)", "brisco.ttf", 20, 0xFFFFFFFF, FlxTextAlign::LEFT);
    outline(*enterText, 0xFF000000, 2);
    coinwhite1 = picture(760, 125, "coinwhite");
    coinwhite2 = picture(760, 185, "coinwhite");
    coinwhite3 = picture(760, 248, "coinwhite");
    cointotal = picture(705, 360, "cointotal");
    const LineStyle rule{4, 0xFFFFFFFF};
    line1 = make<FlxShapeLine>(300, 150, FlxPoint(0, 0), FlxPoint(600, 0), rule);
    line2 = make<FlxShapeLine>(300, 210, FlxPoint(0, 0), FlxPoint(600, 0), rule);
    line3 = make<FlxShapeLine>(300, 273, FlxPoint(0, 0), FlxPoint(600, 0), rule);
    line4 = make<FlxShapeLine>(300, 410, FlxPoint(0, 0), FlxPoint(600, 0), rule);
    coinicon = picture(100, 600, "cointotal");
    xcointext = text(140, 590, "x", "brisco.ttf", 56, 0xFFFFFFFF, FlxTextAlign::LEFT);
    outline(*xcointext, boundarycolor, 2);
    coinsavetext = text(160, 580, Coins::text(), "brisco.ttf", 72, 0xFFFFFFFF, FlxTextAlign::LEFT);
    outline(*coinsavetext, boundarycolor, 2);
    hardbonus = picture(880, 260, "hardbonus");
    // The hitbox stays at the picture's size, so the stamp scales about its centre.
    hardbonus->setGraphicSize(static_cast<int>(hardbonus->width * 1.2));

    const std::vector<Ref<FlxSprite>> layout = {
        blackBox,     dropShadow,     songBonus,  infoText,      coinxText,    accuracycoinText,
        sickcoinText, missescoinText, totalText,  cointotaltext, xtext,        enterText,
        coinwhite1,   coinwhite2,     coinwhite3, cointotal,     line1,        line2,
        line3,        line4,          coinicon,   xcointext,     coinsavetext, hardbonus};
    for (const Ref<FlxSprite>& member : layout) {
        member->scrollFactor.set(0, 0);
        member->antialiasing = true;
        // The saved balance is visible at once; the rest starts at alpha 0 because startReveal()
        // and its timers fade it in.
        member->alpha = (member == coinicon || member == xcointext || member == coinsavetext) ? 1 : 0;
        add(member);
    }
}

void CoinsScreen::startReveal() {
    fade(blackBox, 0.5);
    for (const Ref<FlxBasic>& m :
         std::vector<Ref<FlxBasic>>{dropShadow, coinwhite1, coinwhite2, coinwhite3, cointotal})
        fade(m, 1);
    for (const Ref<FlxBasic>& m : std::vector<Ref<FlxBasic>>{line1, line2, line3, line4}) fade(m, 0.7);
    for (const Ref<FlxBasic>& m :
         std::vector<Ref<FlxBasic>>{songBonus, coinxText, infoText, xtext, totalText})
        fade(m, 1);

    // The callbacks may fire after the overlay is gone, so they capture this handle instead of
    // `this`. live() gives null in that case, and each step tests it before use.
    std::weak_ptr<CoinsScreen*> guard = self;
    auto live = [guard]() -> CoinsScreen* {
        auto held = guard.lock();
        return held ? *held : nullptr;
    };
    after(1, [live] {
        if (CoinsScreen* s = live()) fade(s->accuracycoinText, 1);
    });
    after(2, [live] {
        if (CoinsScreen* s = live()) fade(s->sickcoinText, 1);
    });
    after(3, [live] {
        if (CoinsScreen* s = live()) fade(s->missescoinText, 1);
    });
    after(4, [live] {
        CoinsScreen* s = live();
        if (!s) return;
        fade(s->cointotaltext, 1);
        // This tween runs at every difficulty because its completion calls award(). The stamp is
        // faded in for difficulty 2 alone, so otherwise its shrink from about 1.2 to 0.9 goes
        // unseen.
        FlxTween::tween(s->hardbonus, {{"scale.x", 0.9}, {"scale.y", 0.9}}, 0.2,
                        {.ease = FlxEase::expoInOut, .onComplete = [live](FlxTween&) {
                             if (CoinsScreen* on = live()) on->award();
                         }});
        if (PlayState::storyDifficulty == 2) {
            if (auto stamp = Paths::sound("stamp")) FlxG::sound.play(stamp);
            fade(s->hardbonus, 1, 0.5);
        }
        // Started at the fourth second, this fires at about 5 s, after award() has run. The texts
        // can then show the amounts with the bonus, and ENTER cannot cut off the payout.
        after(1, [live] {
            CoinsScreen* on = live();
            if (!on) return;
            on->cointotaltext->setText(amount(on->coinamount));
            on->coinsavetext->setText(Coins::text());
            on->okpressnowlol = true;
            fade(on->enterText, 1);
        });
    });
}

void CoinsScreen::award() {
    FlxTween::tween(hardbonus, {{"scale.x", 1}, {"scale.y", 1}}, 0.2);
    // The bonus can leave a half, so the pay is rounded again: 79 * 1.5 = 118.5 becomes 119. A
    // second call would multiply and pay again, so award() must run once per overlay.
    if (PlayState::storyDifficulty == 2) coinamount *= 1.5;
    coinamount = roundHalfUp(coinamount);
    trace("coins earned: " + amount(coinamount));
    Coins::add(coinamount);
    trace("new coin amount: " + Coins::text());
}

void CoinsScreen::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    if (!FlxG::keys.justPressed(FlxKey::ENTER) || !okpressnowlol) return;
    // Cleared before the fade starts, so a second press during that second cannot trigger another
    // leave().
    okpressnowlol = false;
    // These counters are static and outlive the play screen, so they are reset for the next song.
    // The pay no longer depends on them.
    PlayState::ratingPercent = 0;
    PlayState::songMisses = 0;
    PlayState::resetJudgementCounters();
    const std::vector<Ref<FlxBasic>> order = {
        blackBox,     dropShadow,     coinwhite1, coinwhite2,   coinwhite3, cointotal,
        line1,        line2,          line3,      line4,        songBonus,  hardbonus,
        infoText,     cointotaltext,  xtext,      totalText,    enterText,  accuracycoinText,
        sickcoinText, missescoinText, coinicon,   coinsavetext, xcointext};
    for (const Ref<FlxBasic>& m : order) fade(m, 0);
    std::weak_ptr<CoinsScreen*> guard = self;
    // coinxText is missing from the list above because its fade carries the callback. It starts
    // last and lasts as long as the others, so leave() runs once the overlay has faded.
    fade(coinxText, 0, 1, [guard](FlxTween&) {
        if (auto held = guard.lock(); held && *held) (*held)->leave();
    });
}

void CoinsScreen::leave() {
    // Killed before the hand-over, since one path of handOver() switches no state and lets the
    // play screen carry on beneath.
    kill();
    handOver();
    lolnocoins = false;
}

CoinsScreen::~CoinsScreen() {
    if (self) *self = nullptr;
}

void CoinsScreen::destroy() {
    // The pointer is nulled as well as released, for a callback that holds a lock on the cell at
    // this moment. The destructor then finds `self` empty.
    if (self) *self = nullptr;
    self.reset();
    MusicBeatSubstate::destroy();
}

void CoinsScreen::handOver() {
    if (!PlayState::isStoryMode) {
        MusicBeatState::switchState(LoadingState::getNextState(make<FreeplayState>(), false));
        return;
    }
    // Tested before the playlist, so a song with a closing dialogue plays it even when more songs
    // of the week remain.
    if (PlayState::hasendingdialog) {
        // The play screen, still updating under the killed overlay, starts its closing dialogue.
        PlayState::endingintro = true;
        return;
    }
    if (!PlayState::storyPlaylist.empty()) {
        // A chart that did not load is null, or an empty record once something has indexed it.
        if (!PlayState::SONG.get("song").isNull()) {
            MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>(), false));
            return;
        }
        trace("The next song of the week could not be loaded; leaving the week");
    }
    // After the week's last song the run ends in the story menu (going on to a new play screen would
    // replay the song just finished).
    MusicBeatState::switchState(LoadingState::getNextState(make<StoryMenuState>(), false));
}
