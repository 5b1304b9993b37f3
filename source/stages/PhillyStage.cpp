// The city: one lit window per four beats, the window lights of the lights event and the train.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/Conductor.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"

#include <string>
#include <vector>

namespace stages {

namespace {

// The five window lights over the city.
Ref<FlxTypedGroup<BGSprite>> windowLights(double x, double y) {
    auto lights = make<FlxTypedGroup<BGSprite>>();
    for (int i = 0; i < 5; ++i)
        lights->add(piece("philly/win" + std::to_string(i), x, y, 0.3, 0.3, {}, false,
                          {.scale = 0.85, .hitbox = true, .hidden = true}));
    return lights;
}

void showLight(const Ref<FlxBasic>& member) {
    if (auto light = std::dynamic_pointer_cast<BGSprite>(member)) {
        light->visible = true;
        light->alpha = 1;
    }
}

} // namespace

void buildPhilly(PlayState& play) {
    const bool low = ClientPrefs::lowQuality;
    if (!low) play.add(piece("philly/sky", -100, 0, 0.1, 0.1));
    auto city = piece("philly/city", -10, 0, 0.3, 0.3, {}, false, {.scale = 0.85, .hitbox = true});
    play.add(city);
    play.phillyCityLights = windowLights(city->x, city->y);
    play.add(play.phillyCityLights);
    if (!low) play.add(piece("philly/behindTrain", -40, 50));
    play.phillyTrain = piece("philly/train", 2000, 360);
    play.add(play.phillyTrain);
    play.trainSound = make<FlxSound>();
    play.trainSound->loadEmbedded(Paths::sound("train_passes"));
    FlxG::sound.list.add(play.trainSound);
    play.add(piece("philly/street", -40, 50));
}

// The lights event's own window lights are made once the character layers exist and drawn just
// above the event's black overlay.
void phillyLayer(PlayState& play, StageLayer layer) {
    if (layer == StageLayer::LIGHTS_READY) {
        play.phillyCityLightsEvent = windowLights(-10, 0);
    } else if (layer == StageLayer::UNDER_LIGHTS_OVERLAY && play.phillyCityLightsEvent) {
        play.insert(play.indexOf(play.modchartSprites["clonkettLightsBlack"]) + 1,
                    play.phillyCityLightsEvent);
    }
}

void phillyBeat(PlayState& play) {
    if (!play.trainMoving) ++play.trainCooldown;
    const int beat = play.curBeat;
    auto& lights = play.phillyCityLights;
    if (beat % 4 == 0 && lights && lights->length() > 0) {
        lights->forEach([](const Ref<BGSprite>& light) { light->visible = false; });
        const int count = lights->length();
        // With one light there is nothing else to choose: it stays the lit one.
        play.curLight = count > 1 ? FlxG::random.int_(0, count - 1, std::vector<int>{play.curLight}) : 0;
        if (Ref<BGSprite> light = lights->members[play.curLight]) {
            light->visible = true;
            light->alpha = 1;
        }
    }
    if (beat % 8 == 4 && FlxG::random.float_(0, 100) < 30 && !play.trainMoving && play.trainCooldown > 8) {
        play.trainCooldown = FlxG::random.int_(-4, 0);
        trainStart(play);
    }
}

void phillyUpdate(PlayState& play, double elapsed) {
    if (play.trainMoving) {
        play.trainFrameTiming += elapsed;
        if (play.trainFrameTiming >= 1.0 / 24.0) {
            updateTrainPos(play);
            play.trainFrameTiming = 0;
        }
    }
    auto& lights = play.phillyCityLights;
    if (lights && play.curLight >= 0 && play.curLight < lights->length()) {
        const auto& light = lights->members[size_t(play.curLight)];
        if (light) light->alpha -= (Conductor::crochet / 1000) * FlxG::elapsed * 1.5;
    }
}

// "Clonkett Lights": the event's window of the chosen light shows; when the lights go out, the
// city's windows go dark and the last event window fades.
void phillyEvent(PlayState& play, const StageEvent& event) {
    if (event.name != "Clonkett Lights") return;
    auto& eventLights = play.phillyCityLightsEvent;
    if (event.light > 0) {
        if (!eventLights) return;
        for (const Ref<BGSprite>& light : *eventLights) light->visible = false;
        showLight(eventLights->memberAt(event.light - 1));
        return;
    }
    if (play.phillyCityLights)
        for (const Ref<BGSprite>& light : *play.phillyCityLights) light->visible = false;
    if (!eventLights) return;
    for (const Ref<BGSprite>& light : *eventLights) light->visible = false;
    if (auto light = std::dynamic_pointer_cast<BGSprite>(eventLights->memberAt(play.curLightEvent - 1))) {
        light->visible = true;
        light->alpha = 1;
        if (play.phillyCityLightsEventTween) play.phillyCityLightsEventTween->cancel();
        std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());
        play.phillyCityLightsEventTween = fadeAlpha(light, 0, [weak](FlxTween&) {
            if (auto screen = weak.lock()) screen->phillyCityLightsEventTween = nullptr;
        });
    }
}

// The pass starts with its sound; the cars come once the sound reaches the rumble.
void trainStart(PlayState& play) {
    play.trainMoving = true;
    if (play.trainSound && !play.trainSound->playing()) play.trainSound->play(true);
}

// One train step, 24 a second: eight cars wrap round past the city, then the last runs off.
void updateTrainPos(PlayState& play) {
    if (play.trainSound && play.trainSound->time() >= 4700) {
        play.startedMoving = true;
        if (play.gf) {
            play.gf->playAnim("hairBlow");
            play.gf->specialAnim = true;
        }
    }
    if (!play.startedMoving || !play.phillyTrain) return;
    auto& train = *play.phillyTrain;
    train.x -= 400;
    if (train.x < -2000 && !play.trainFinishing) {
        train.x = -1150;
        play.trainCars -= 1;
        if (play.trainCars <= 0) play.trainFinishing = true;
    }
    if (train.x < -4000 && play.trainFinishing) trainReset(play);
}

void trainReset(PlayState& play) {
    if (play.gf) {
        play.gf->danced = false;
        play.gf->playAnim("hairFall");
        play.gf->specialAnim = true;
    }
    if (play.phillyTrain) play.phillyTrain->x = FlxG::width + 200;
    play.trainMoving = false;
    play.trainCars = 8;
    play.trainFinishing = false;
    play.startedMoving = false;
}

} // namespace stages
