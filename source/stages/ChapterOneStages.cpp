// The first chapter's stages: the picnic, its red variant and the cable car over the balloons.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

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

} // namespace stages
