// The default stage: the back wall, the floor, the lights and the curtains.
#include "content/ClientPrefs.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

namespace stages {

void buildDefaultStage(PlayState& play) {
    play.add(piece("stageback", -600, -200, 0.9, 0.9));
    play.add(piece("stagefront", -650, 600, 0.9, 0.9, {}, false, {.scale = 1.1, .hitbox = true}));
    if (!ClientPrefs::lowQuality) {
        play.add(piece("stage_light", -125, -100, 0.9, 0.9, {}, false, {.scale = 1.1, .hitbox = true}));
        play.add(piece("stage_light", 1225, -100, 0.9, 0.9, {}, false, {.scale = 1.1, .hitbox = true}));
        play.add(piece("stagecurtains", -500, -300, 1.3, 1.3, {}, false, {.scale = 0.9, .hitbox = true}));
    }
}

} // namespace stages
