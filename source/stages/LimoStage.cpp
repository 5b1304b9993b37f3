// The limo: the dancers on the car beside it, the henchmen run of "Kill Henchmen" with its flying
// pieces, and the passing car.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSpriteGroup.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "util/FlxMath.h"
#include "util/FlxRandom.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace stages {

namespace {

// The pieces of a dancer hit by the pole: leg, arm, head and blood.
void spawnGore(PlayState& play, const FlxSprite& dancer, int index) {
    if (!play.grpLimoParticles) return;
    if (index == 0) FlxG::sound.play(Paths::sound("dancerdeath"), 0.5);
    const std::string diffStr = index == 3 ? " 2 " : " ";
    auto gore = [&](const std::string& image, double x, double y, const std::string& anim) {
        const std::vector<std::string> idle = {anim};
        auto particle = make<BGSprite>(image, x, y, 0.4, 0.4, &idle, false);
        play.grpLimoParticles->add(particle);
        return particle;
    };
    gore("gore/noooooo", dancer.x + 200, dancer.y, "hench leg spin" + diffStr + "PINK");
    gore("gore/noooooo", dancer.x + 160, dancer.y + 200, "hench arm spin" + diffStr + "PINK");
    gore("gore/noooooo", dancer.x, dancer.y + 50, "hench head spin" + diffStr + "PINK");
    auto blood = gore("gore/stupidBlood", dancer.x - 110, dancer.y + 20, "blood");
    blood->flipX = true;
    blood->angle = -57.5;
}

// Flying pieces whose animation ended are gone.
void dropFinishedParticles(PlayState& play) {
    auto& particles = play.grpLimoParticles;
    if (!particles) return;
    for (int i = 0; i < particles->length(); ++i) {
        const Ref<BGSprite> particle = particles->members[size_t(i)];
        if (particle && particle->animation.curAnim && particle->animation.finished()) {
            particle->kill();
            particles->remove(particle, true);
            particle->destroy();
            --i;
        }
    }
}

// State 1: the pole sweeps the dancers off the car.
void sweepDancers(PlayState& play, double elapsed) {
    if (!play.limoMetalPole || !play.limoLight || !play.limoCorpse || !play.limoCorpseTwo) return;
    const double width = FlxG::width;
    play.limoMetalPole->x += 5000 * elapsed;
    play.limoLight->x = play.limoMetalPole->x - 180;
    play.limoCorpse->x = play.limoLight->x - 50;
    play.limoCorpseTwo->x = play.limoLight->x + 35;
    if (play.grpLimoDancers) {
        for (int i = 0; i < play.grpLimoDancers->length(); ++i) {
            const auto& dancer = play.grpLimoDancers->members[size_t(i)];
            if (!dancer || dancer->x >= width * 1.5 || play.limoLight->x <= 370.0 * i + 130) continue;
            if (i == 1) play.limoCorpse->visible = true;
            if (i == 2) play.limoCorpseTwo->visible = true;
            if (i == 0 || i == 3) spawnGore(play, *dancer, i);
            dancer->x += width * 2;
        }
    }
    if (play.limoMetalPole->x > width * 2) {
        resetLimoKill(play);
        play.limoSpeed = 800;
        play.limoKillingState = 2;
    }
}

// States 2 to 4: the car beside drives off, comes back with new dancers and settles in place.
void returnCar(PlayState& play, double elapsed) {
    auto& bgLimo = play.bgLimo;
    if (!bgLimo) return;
    const double width = FlxG::width;
    switch (play.limoKillingState) {
    case 2:
        play.limoSpeed -= 4000 * elapsed;
        bgLimo->x -= play.limoSpeed * elapsed;
        if (bgLimo->x > width * 1.5) {
            play.limoSpeed = 3000;
            play.limoKillingState = 3;
        }
        break;
    case 3:
        play.limoSpeed = std::max(1000.0, play.limoSpeed - 2000 * elapsed);
        bgLimo->x -= play.limoSpeed * elapsed;
        if (bgLimo->x < -275) {
            play.limoKillingState = 4;
            play.limoSpeed = 800;
        }
        break;
    case 4:
        bgLimo->x = FlxMath::lerp(bgLimo->x, -150, CoolUtil::boundTo(elapsed * 9, 0, 1));
        if (std::floor(bgLimo->x + 0.5) == -150) {
            bgLimo->x = -150;
            play.limoKillingState = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace

void buildLimo(PlayState& play) {
    play.add(piece("limo/limoSunset", -120, -50, 0.1, 0.1));
    if (!ClientPrefs::lowQuality) {
        play.limoMetalPole = piece("gore/metalPole", -500, 220, 0.4, 0.4);
        play.add(play.limoMetalPole);
        play.bgLimo = piece("limo/bgLimo", -150, 480, 0.4, 0.4, {"background limo pink"}, true);
        play.add(play.bgLimo);
        play.grpLimoDancers = make<FlxTypedGroup<BackgroundDancer>>();
        play.add(play.grpLimoDancers);
        for (int i = 0; i < 5; ++i) {
            auto dancer = make<BackgroundDancer>(370 * i + 130, play.bgLimo->y - 400);
            dancer->scrollFactor.set(0.4, 0.4);
            play.grpLimoDancers->add(dancer);
        }
        const auto& pole = play.limoMetalPole;
        play.limoCorpse = piece("gore/noooooo", -500, pole->y - 130, 0.4, 0.4, {"Henchmen on rail"}, true);
        play.add(play.limoCorpse);
        play.limoCorpseTwo = piece("gore/noooooo", -500, pole->y, 0.4, 0.4, {"henchmen death"}, true);
        play.add(play.limoCorpseTwo);
        play.limoLight = piece("gore/coldHeartKiller", pole->x - 180, pole->y - 80, 0.4, 0.4);
        play.add(play.limoLight);
        play.grpLimoParticles = make<FlxTypedGroup<BGSprite>>();
        play.add(play.grpLimoParticles);
        // One particle made at once so the first real one does not stall.
        auto particle = piece("gore/stupidBlood", -400, -400, 0.4, 0.4, {"blood"}, false);
        particle->alpha = 0.01;
        play.grpLimoParticles->add(particle);
        CoolUtil::precacheSound("dancerdeath");
        resetLimoKill(play);
    }
    play.limo = piece("limo/limoDrive", -120, 550, 1, 1, {"Limo stage"}, true);
    play.fastCar = piece("limo/fastCarLol", -300, 160);
    play.limoKillingState = 0;
}

// The limo the player stands on drives in front of the third character.
void limoLayer(PlayState& play, StageLayer layer) {
    if (layer == StageLayer::BEHIND_CHARACTERS && play.limo) play.add(play.limo);
}

// The passing car waits behind the third character's layer.
void limoWithCharacters(PlayState& play) {
    resetFastCar(play);
    if (play.fastCar) play.insert(play.indexOf(play.gfGroup) - 1, play.fastCar);
}

void limoBeat(PlayState& play) {
    if (!ClientPrefs::lowQuality && play.grpLimoDancers)
        play.grpLimoDancers->forEach([](const Ref<BackgroundDancer>& dancer) { dancer->dance(); });
    if (FlxG::random.float_(0, 100) < 10 && play.fastCarCanDrive) fastCarDrive(play);
}

void limoUpdate(PlayState& play, double elapsed) {
    if (ClientPrefs::lowQuality) return;
    dropFinishedParticles(play);
    if (play.limoKillingState == 1)
        sweepDancers(play, elapsed);
    else
        returnCar(play, elapsed);
    if (play.limoKillingState > 2 && play.grpLimoDancers && play.bgLimo) {
        for (int i = 0; i < play.grpLimoDancers->length(); ++i)
            if (const auto& dancer = play.grpLimoDancers->members[size_t(i)])
                dancer->x = 370.0 * i + play.bgLimo->x + 280;
    }
}

// "Kill Henchmen": the pole comes back and the run starts (state 0 -> 1); the frame update carries
// it on. Only with violence on and the full scenery.
void limoEvent(PlayState& play, const StageEvent& event) {
    if (event.name != "Kill Henchmen") return;
    if (ClientPrefs::lowQuality || !ClientPrefs::violence || play.limoKillingState >= 1) return;
    if (play.limoMetalPole) {
        play.limoMetalPole->x = -400;
        play.limoMetalPole->visible = true;
    }
    if (play.limoLight) play.limoLight->visible = true;
    if (play.limoCorpse) play.limoCorpse->visible = false;
    if (play.limoCorpseTwo) play.limoCorpseTwo->visible = false;
    play.limoKillingState = 1;
}

void resetFastCar(PlayState& play) {
    if (play.fastCar) {
        play.fastCar->x = -12600;
        play.fastCar->y = FlxG::random.int_(140, 250);
        play.fastCar->velocity.x = 0;
    }
    play.fastCarCanDrive = true;
}

// The pole, its light and the two corpses wait off screen, hidden, until a kill brings them in.
void resetLimoKill(PlayState& play) {
    for (const Ref<BGSprite>& part :
         {play.limoMetalPole, play.limoLight, play.limoCorpse, play.limoCorpseTwo}) {
        if (!part) continue;
        part->x = -500;
        part->visible = false;
    }
}

// The car crosses in a few frames: its speed is a distance per frame turned into one per second.
void fastCarDrive(PlayState& play) {
    FlxG::sound.play(Paths::sound("carPass" + std::to_string(FlxG::random.int_(0, 1))), 0.7);
    const int distance = FlxG::random.int_(170, 220);
    // A frame of no time (a paused clock) would give an endless speed; the car then keeps still.
    if (play.fastCar) play.fastCar->velocity.x = FlxG::elapsed > 0 ? distance / FlxG::elapsed * 3 : 0;
    play.fastCarCanDrive = false;
    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());
    play.carTimer = make<FlxTimer>()->start(2, [weak](FlxTimer&) {
        if (auto screen = weak.lock()) {
            resetFastCar(*screen);
            screen->carTimer = nullptr;
        }
    });
}

} // namespace stages
