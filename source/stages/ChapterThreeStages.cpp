// The third chapter's stages: the desert with its cranes and the disco floor.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

namespace stages {

// Builds two backdrops, adding sprites from back to front. The desert keeps its cranes in a field
// of the play state so that desertBeat can make them dance.
void buildDesert(PlayState& play) {
    // A scroll factor of 0.2 shifts the dunes a fifth as far as the ground, so they look distant.
    play.add(piece(in(CH3, "desert/dunes"), -1000, -500, 0.2, 0.2, {}, false,
                   {.aa = true, .scale = 0.8, .hitbox = true}));
    play.cranes = piece(in(CH3, "desert/whatevertfthesearelol"), -300, 440, 0.9, 0.9, {"Crane Boppers"},
                        false, {.aa = true, .hitbox = true});
    play.add(play.cranes);
    play.add(piece(in(CH3, "desert/ground"), -600, 1000, 1, 1, {}, false, {.aa = true}));
}

void desertBeat(PlayState& play) {
    danceStageSprite(play.cranes);
}

void buildDisco(PlayState& play) {
    play.add(piece(in(CH3, "disco/DiscoStage"), -400, 1100, 1, 1, {}, false, {.aa = true}));
}

} // namespace stages
