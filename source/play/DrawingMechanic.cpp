/*
 * Stages the storm with timers and tweens: drawingMoment watches the step and calls
 * drawingmechanic, which schedules one spawn per row of STORM and sends the opponent away and
 * back. The flag play.startdrawing ties them together, as it is raised at the start, lowered by a
 * timer and checked before another storm may begin.
 */
#include "play/DrawingMechanic.h"

#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace mechanics {

namespace {

constexpr const char* GHOSTS = "chapters/chapter1/images/background/tele/ghosts";
constexpr const char* PENCILS = "chapters/chapter1/images/background/tele/pencils";

// One drifting sprite: when it appears, how high (subtracted from the screen height) and how long
// it takes to cross. The last ghost is a still picture.
struct Drift {
    bool ghost;
    double delayFrom, delayTo;
    // A negative rise starts the sprite below the screen: on a 720-high screen, -200 gives y 920
    // and 400 gives y 320.
    int riseFrom, riseTo;
    int crossFrom, crossTo;
    bool still = false;
};

// Values follow the field order of Drift; each from/to pair is the range of one random draw, with
// delays and crossings in seconds.
constexpr std::array<Drift, 9> STORM = {{
    {true, 2, 4, -200, 0, 7, 10},
    {false, 2, 4, -200, 0, 4, 5},
    {true, 2, 4, 100, 200, 7, 10},
    {false, 2, 4, 400, 500, 4, 5},
    {true, 2, 4, 100, 200, 7, 10},
    {false, 4, 5.5, 300, 400, 4, 5},
    {true, 4, 5.5, 300, 400, 7, 10},
    {false, 4, 5.5, 400, 500, 4, 6},
    {true, 4, 5.5, 400, 500, 7, 10, true},
}};

void spawn(PlayState& play, const Drift& drift) {
    const int rise = FlxG::random.int_(drift.riseFrom, drift.riseTo);
    // Starts 1500 px left of the opponent's position at the moment of spawning, or at -1500
    // without an opponent.
    const double x = (play.dad ? play.dad->x : 0) - 1500;
    const double y = FlxG::height - rise;
    Ref<BGSprite> sprite;
    if (drift.still) {
        sprite = make<BGSprite>(GHOSTS, x, y);
    } else {
        const std::vector<std::string> idle = {drift.ghost ? "boo" : "pencils"};
        sprite = make<BGSprite>(drift.ghost ? GHOSTS : PENCILS, x, y, 1, 1, &idle, true);
    }
    sprite->setCamera(play.camHUD);
    play.add(sprite);
    FlxTween::tween(sprite, {{"x", 3000}}, FlxG::random.int_(drift.crossFrom, drift.crossTo));
    // Ghosts bob by 50 px for as long as they live.
    if (drift.ghost)
        FlxTween::tween(sprite, {{"x", sprite->x}, {"y", sprite->y - 50}}, 0.5,
                        {.type = FlxTweenType::PINGPONG});
}

} // namespace

void drawingmechanic(PlayState& play) {
    play.startdrawing = true;
    // Read before the tween moves the opponent, since the way back needs the starting place.
    // Fractions are cut off.
    const int homeX = play.dad ? static_cast<int>(play.dad->x) : 0;
    const int homeY = play.dad ? static_cast<int>(play.dad->y) : 0;
    // Weak, so that waiting timers neither keep a closed play screen alive nor touch it once it is
    // gone.
    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());

    for (const Drift& drift : STORM) {
        make<FlxTimer>()->start(FlxG::random.float_(drift.delayFrom, drift.delayTo),
                                [weak, drift](FlxTimer&) {
                                    if (auto screen = weak.lock()) spawn(*screen, drift);
                                });
    }

    if (play.dad) {
        std::weak_ptr<Character> dad = play.dad;
        TweenOptions away{.ease = FlxEase::backIn};
        // The flight out takes 1.5 s; the opponent is then put above its home column at y -1000
        // and drops for another 1.5 s. Together that is the 3 s for which startdrawing is held.
        away.onComplete = [dad, homeX, homeY](FlxTween&) {
            auto opponent = dad.lock();
            if (!opponent) return;
            opponent->x = homeX;
            opponent->y = -1000;
            FlxTween::tween(opponent, {{"y", homeY}}, 1.5);
        };
        FlxTween::tween(play.dad, {{"x", 1000}, {"y", -500}}, 1.5, away);
    }

    make<FlxTimer>()->start(3, [weak](FlxTimer&) {
        if (auto screen = weak.lock()) screen->startdrawing = false;
    });
}

void drawingMoment(PlayState& play) {
    const int step = play.curStep;
    // A step spans several frames. The first one starts the storm and raises startdrawing, which
    // stops the following frames from starting more.
    if ((step == 250 || step == 390 || step == 655) && !play.startdrawing && !play.endingSong)
        drawingmechanic(play);
    // The camera stays on the player through the ending.
    if (play.endingSong) play.startdrawing = true;
}

} // namespace mechanics
