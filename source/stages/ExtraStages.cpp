// The extra songs' stages: the barbecue and the yape stage.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

namespace stages {

// Builds the two stages from back to front and makes their crowds dance. Each build function
// stores its crowd sprites in fields of the play state, and the matching beat function reads them
// from there: two crowds for the barbecue, one for the yape stage.
void buildBbq(PlayState& play) {
    play.add(piece("chapters/extras/bbq/mountains", -400, -150, 0.9, 0.9, {}, false,
                   {.aa = true, .hitbox = true, .still = true}));
    play.add(piece("chapters/extras/bbq/ground", -400, -150, 1, 1, {}, false,
                   {.aa = true, .hitbox = true, .still = true}));
    play.bbqboppers = piece("chapters/extras/bbq/bbqboppers", -400, -150, 1, 1, {"bbqbop"}, false,
                            {.aa = true, .hitbox = true});
    play.add(play.bbqboppers);
    // Added after the first crowd, so it draws over it where they overlap, and it sits 50 pixels
    // higher.
    play.bbqboppers2 = piece("chapters/extras/bbq/bbqboppers2", -400, -200, 1, 1, {"bbqbop2"}, false,
                             {.aa = true, .hitbox = true});
    play.add(play.bbqboppers2);
}

void bbqBeat(PlayState& play) {
    danceStageSprite(play.bbqboppers);
    danceStageSprite(play.bbqboppers2);
}

void buildYape(PlayState& play) {
    const Treat aa{.aa = true};
    play.add(piece("yapebg", -1017, 0, 1, 1, {}, false, aa));
    play.yapeboppers = piece("yapeboppers", 985, 400, 1, 1, {"wtf"}, false, aa);
    play.add(play.yapeboppers);
    captionPair(play, "icon-Yape");
}

void yapeBeat(PlayState& play) {
    danceStageSprite(play.yapeboppers);
}

} // namespace stages
