// The haunted house: its lightning flash lies over the whole stage, in front of the characters.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/SolidFill.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "core/FlxG.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"

#include <initializer_list>
#include <string>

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
    SolidFill::make(*white, FlxG::width * 3, FlxG::height * 3, 0xFFFFFFFF);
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
        lightningStrikeShit(play);
}

// Thunder, the flash of the house, the characters' fright, a kick of the cameras and a white flash.
void lightningStrikeShit(PlayState& play) {
    FlxG::sound.play(Paths::sound("thunder_" + std::to_string(FlxG::random.int_(1, 2))));
    if (!ClientPrefs::lowQuality && play.halloweenBG)
        play.halloweenBG->animation.play("halloweem bg lightning strike");
    play.lightningStrikeBeat = play.curBeat;
    play.lightningOffset = FlxG::random.int_(8, 24);
    for (Character* character : std::initializer_list<Character*>{play.boyfriend.get(), play.gf.get()})
        if (character && character->animOffsets.count("scared")) character->playAnim("scared", true);

    if (ClientPrefs::camZooms) {
        if (FlxG::camera) FlxG::camera->setZoom(FlxG::camera->getZoom() + 0.015);
        if (play.camHUD) play.camHUD->setZoom(play.camHUD->getZoom() + 0.03);
        // Before the song's beat zoom runs nothing would bring the cameras back.
        if (!play.camZooming) {
            zoomTween(FlxG::camera, play.defaultCamZoom, 0.5);
            zoomTween(play.camHUD, 1, 0.5);
        }
    }
    if (ClientPrefs::flashing && play.halloweenWhite) {
        play.halloweenWhite->alpha = 0.4;
        FlxTween::tween(play.halloweenWhite, {{"alpha", 0.5}}, 0.075);
        FlxTween::tween(play.halloweenWhite, {{"alpha", 0}}, 0.25, {.startDelay = 0.15});
    }
}

} // namespace stages
