// The first chapter's stages: the picnic, its red variant and the cable car over the balloons.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "core/FlxG.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include <array>
#include <utility>
#include <vector>

namespace stages {

void buildAltPicnic(PlayState& play) {
    const Treat aa{.aa = true};
    play.add(piece(in(CH1, "red/Background"), -390, -490, 0.9, 0.9, {}, false, aa));
    play.add(piece(in(CH1, "red/Ground"), -400, -400, 1, 1, {}, false, aa));
}

void buildPicnic(PlayState& play) {
    const Treat aa{.aa = true};
    play.add(piece(in(CH1, "pr/Background"), -390, -650, 0.9, 0.9, {}, false, aa));
    play.add(piece(in(CH1, "pr/Ground"), -400, -650, 1, 1, {}, false, aa));
}

void buildTeleferic(PlayState& play) {
    const Treat aa{.aa = true};
    play.add(piece(in(CH1, "tele/sky"), -400, -300, 0.9, 0.9, {}, false, aa));
    const std::vector<std::pair<Ref<FlxSprite>*, std::string>> balloons = {
        {&play.balloon3, "balloon3"},
        {&play.balloon4, "balloon4"},
        {&play.balloon5, "balloon5"},
        {&play.balloon1, "balloon1"},
        {&play.balloon2, "OHGODTHEVOICESINMYHEADTURNTHEMOFF"},
    };
    for (const auto& [field, image] : balloons) {
        *field = piece(in(CH1, "tele/" + image), 3000, 550, 1, 1, {}, false, aa);
        play.add(*field);
    }
    play.add(piece(in(CH1, "tele/ground"), -400, 100, 1, 1, {}, false, aa));
}

// The first beat sends the balloons off; from then on their flights follow one another by timer.
void telefericBeat(PlayState& play) {
    if (!play.balloonsnotdone) balloonStart(play);
}

// One flight of the five balloons from right to left, each at its own height and speed; the next
// flight starts from the right edge 35 to 40 seconds later, after this one has ended.
void balloonStart(PlayState& play) {
    trace("Balloons go");
    play.balloonsnotdone = true;
    const std::array<Ref<FlxSprite>, 5> balloons = {play.balloon1, play.balloon2, play.balloon3,
                                                    play.balloon4, play.balloon5};
    constexpr std::array<int, 5> LOWEST = {250, 400, 400, 250, 250};
    for (size_t i = 0; i < balloons.size(); ++i) {
        const int y = FlxG::random.int_(LOWEST[i], 450);
        if (balloons[i]) balloons[i]->y = y;
    }
    for (const auto& balloon : balloons) {
        const int seconds = FlxG::random.int_(20, 35);
        if (balloon) FlxTween::tween(balloon, {{"x", -500}}, seconds);
    }
    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());
    make<FlxTimer>()->start(FlxG::random.int_(35, 40), [weak](FlxTimer&) {
        auto screen = weak.lock();
        if (!screen) return;
        for (const auto& balloon :
             {screen->balloon1, screen->balloon2, screen->balloon3, screen->balloon4, screen->balloon5})
            if (balloon) balloon->x = 3000;
        balloonStart(*screen);
    });
}

} // namespace stages
