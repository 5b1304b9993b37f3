// The second chapter's stages: the mountain, the river ride and the rubber band's studio.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

namespace stages {

void buildMountain(PlayState& play) {
    play.add(piece(in(CH2, "mountain/background"), -1000, -500, 1, 1, {}, false,
                   {.aa = true, .scale = 0.7, .hitbox = true}));
    play.add(piece(in(CH2, "mountain/ground"), -1000, -500, 1, 1, {}, false,
                   {.aa = true, .scale = 0.7, .hitbox = true}));
}

void buildRiver(PlayState& play) {
    play.water = atlasSprite(in(CH2, "riverway/wo_a"), -1350, 250, {{"rushing", "water_"}},
                             {.aa = true, .scale = 3.9, .hitbox = true});
    play.add(play.water);
    play.mountainwall = piece(in(CH2, "riverway/MountainWall"), -941, -570, 1, 1, {}, false,
                              {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.mountainwall);
    play.mountainwallclone = piece(in(CH2, "riverway/MountainWall"), -13097, -570, 1, 1, {}, false,
                                   {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.mountainwallclone);
    play.rock = atlasSprite(in(CH2, "riverway/rock"), -1900, 470, {{"rockanimate", "animate2"}},
                            {.aa = true, .scale = 0.7, .hitbox = true});
    play.add(play.rock);
    play.log = atlasSprite(in(CH2, "riverway/log"), -2100, 970, {{"loganimate", "animate"}},
                           {.aa = true, .scale = 0.7, .hitbox = true});
    play.add(play.log);
    play.boat = atlasSprite(in(CH2, "riverway/boat"), 300, 500, {{"water", "boat"}},
                            {.aa = true, .scale = 0.8, .hitbox = true});
    play.add(play.boat);
    play.boatY = 500;
    play.uppath = true;
    play.trees = piece(in(CH2, "riverway/tree"), -4000, 1100, 1, 1, {}, false,
                       {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.trees);
    play.trees2 = piece(in(CH2, "riverway/tree2"), -4000, 1100, 1, 1, {}, false,
                        {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.trees2);
}

// The ride stops for the victory pose.
void riverVictory(PlayState& play) {
    play.spaceriver = false;
}

void buildStudio(PlayState& play) {
    const Treat aa{.aa = true};
    play.add(piece(in(CH2, "std/sky"), -400, -550, 0.9, 0.9, {}, false, aa));
    play.add(piece(in(CH2, "std/backgroun"), -400, -550, 1, 1, {}, false, aa));
    play.add(piece(in(CH2, "std/stage"), -400, -550, 1, 1, {}, false, aa));
    play.canoebopper = piece(in(CH2, "std/canoeshittin"), 3000, 800, 1, 1, {"canoeshittin idle"}, false, aa);
    const std::string song = PlayState::SONG["song"].toString();
    if (song == "Cordavel" || song == "Blue Streamer Battle") play.canoebopper->visible = false;
    play.add(play.canoebopper);
    captionPair(play, in(CH2, "std/icon-rubber"));
}

void studioBeat(PlayState& play) {
    danceStageSprite(play.canoebopper);
}

} // namespace stages
