// The fourth chapter's stages: the ice cavern, the tape studio and the port with its ship.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

namespace stages {

// Fills the play state with the scenery of three stages, from back to front because later
// additions draw over earlier ones. Sprites needed after the build are kept in fields of the play
// state: shipBeat dances play.shipboppers, and shipLayer adds play.shipForeground when the front
// layer comes up. The ice cavern keeps no sprite of its own.
void buildIceCavern(PlayState& play) {
    play.add(piece(in(CH4, "cavern/Bg"), -400, 200, 1, 1, {}, false, {.scale = 1.75}));
    play.add(piece(in(CH4, "cavern/Ground"), -400, 900, 1, 1, {}, false, {.scale = 1.75}));
}

void buildFennimot(PlayState& play) {
    play.add(piece(in(CH4, "fennimot/sky"), -520, -150, 1, 1, {}, false, {.scale = 1.5, .hitbox = true}));
    play.add(piece(in(CH4, "fennimot/back"), -400, -150, 1, 1, {}, false, {.scale = 1.5, .hitbox = true}));
    play.tapeboppers = atlasSprite(in(CH4, "fennimot/brisco"), 2400, 800,
                                   {{"attack", "attack"}, {"preattack", "preattack"}, {"ded", "ded"}},
                                   {.aa = true, .scale = 1.5});
    play.tapeboppers->animation.play("preattack");
    play.add(play.tapeboppers);
    play.spinnyhammer = atlasSprite(in(CH4, "fennimot/spinnyhammer"), 2350, 900, {{"spin", "spinnyhammer"}},
                                    {.scale = 0.8, .hitbox = true, .hidden = true});
    play.add(play.spinnyhammer);
    captionPair(play, in(CH4, "fennimot/icon-Tape"));
}

void buildShip(PlayState& play) {
    play.add(piece(in(CH4, "port/bg"), -520, -150, 0.8, 0.8));
    play.add(piece(in(CH4, "port/port"), -400, -150));
    play.shipboppers =
        piece(in(CH4, "port/shipboppers"), -400, -150, 1, 1, {"shipboppers"}, false, {.aa = true});
    play.add(play.shipboppers);
    // Made here but not yet added, since adding it now would put it under the characters. Its
    // scroll factor of 1.1 moves it slightly faster than the port behind it, as a near object
    // would.
    play.shipForeground = piece(in(CH4, "port/fore"), -400, -150, 1.1, 1.1);
}

// The ship's front rail stands before the characters.
void shipLayer(PlayState& play, StageLayer layer) {
    if (layer == StageLayer::IN_FRONT && play.shipForeground) play.add(play.shipForeground);
}

void shipBeat(PlayState& play) {
    danceStageSprite(play.shipboppers);
}

} // namespace stages
