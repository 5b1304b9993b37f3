// The haunted house: its lightning flash lies over the whole stage, in front of the characters.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "core/FlxG.h"
#include "util/FlxRandom.h"

namespace stages {

void buildSpooky(PlayState& play) {
    if (!ClientPrefs::lowQuality) {
        play.halloweenBG =
            piece("halloween_bg", -200, -100, 1, 1, {"halloweem bg0", "halloweem bg lightning strike"});
    } else {
        play.halloweenBG = piece("halloween_bg_low", -200, -100);
    }
    play.add(play.halloweenBG);
    auto white = make<BGSprite>("", -FlxG::width, -FlxG::height, 0, 0);
    white->makeGraphic(FlxG::width * 3, FlxG::height * 3, 0xFFFFFFFF);
    white->alpha = 0;
    white->blend = BlendMode::ADD;
    play.halloweenWhite = white;
    CoolUtil::precacheSound("thunder_1");
    CoolUtil::precacheSound("thunder_2");
}

void spookyLayer(PlayState& play, StageLayer layer) {
    if (layer == StageLayer::IN_FRONT && play.halloweenWhite) play.add(play.halloweenWhite);
}

// One beat in ten may strike, once the last strike is far enough behind.
void spookyBeat(PlayState& play) {
    if (FlxG::random.float_(0, 100) < 10 && play.curBeat > play.lightningStrikeBeat + play.lightningOffset)
        lightningStrike(play);
}

// The strike itself (thunder, flash, the characters' fright) comes with the stage's scenery; until
// then a beat that would strike does nothing.
void lightningStrike(PlayState&) {}

} // namespace stages
