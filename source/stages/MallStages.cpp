// The mall with its crowd on two floors and the evil mall of the lights-on intro.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

namespace stages {

// Builds the two malls and keeps the first one's crowds moving. The cheer turns on play.heyTimer:
// mallEvent starts the animation and loads the timer, mallUpdate counts it down, and mallBeat
// leaves the lower crowd alone while it is above zero. buildMall makes the sprites and the cheer
// animation that these hooks use; the evil mall is plain scenery.
void buildMall(PlayState& play) {
    const bool low = ClientPrefs::lowQuality;
    play.add(piece("christmas/bgWalls", -1000, -500, 0.2, 0.2, {}, false, {.scale = 0.8, .hitbox = true}));
    // Low quality leaves out the upper crowd and the escalator, which is why mallBeat and
    // mallCountdown check the same setting before they touch upperBoppers.
    if (!low) {
        play.upperBoppers = piece("christmas/upperBop", -240, -90, 0.33, 0.33, {"Upper Crowd Bob"}, false,
                                  {.scale = 0.85, .hitbox = true});
        play.add(play.upperBoppers);
        play.add(
            piece("christmas/bgEscalator", -1100, -600, 0.3, 0.3, {}, false, {.scale = 0.9, .hitbox = true}));
    }
    play.add(piece("christmas/christmasTree", 370, -250, 0.4, 0.4));
    play.bottomBoppers = piece("christmas/bottomBop", -300, 140, 0.9, 0.9, {"Bottom Level Boppers Idle"});
    play.bottomBoppers->animation.addByPrefix("hey", "Bottom Level Boppers HEY", 24, false);
    play.bottomBoppers->updateHitbox();
    play.add(play.bottomBoppers);
    play.add(piece("christmas/fgSnow", -600, 700));
    play.santa = piece("christmas/santa", -840, 150, 1, 1, {"santa idle in fear"});
    play.add(play.santa);
    CoolUtil::precacheSound("Lights_Shut_off");
}

// The lower crowd keeps cheering while a "Hey!" lasts.
void mallBeat(PlayState& play) {
    if (!ClientPrefs::lowQuality) danceStageSprite(play.upperBoppers);
    if (play.heyTimer <= 0) danceStageSprite(play.bottomBoppers);
    danceStageSprite(play.santa);
}

// The count-in dances every crowd, a cheer or not.
void mallCountdown(PlayState& play) {
    if (play.upperBoppers && !ClientPrefs::lowQuality) play.upperBoppers->dance(true);
    if (play.bottomBoppers) play.bottomBoppers->dance(true);
    if (play.santa) play.santa->dance(true);
}

void mallUpdate(PlayState& play, double elapsed) {
    if (play.heyTimer <= 0) return;
    play.heyTimer -= elapsed;
    // The lower crowd dances again in the very frame the time runs out, without waiting for a
    // beat. A cheer of 0.5 seconds lasts about 30 updates at 60 a second.
    if (play.heyTimer <= 0) {
        if (play.bottomBoppers) play.bottomBoppers->dance(true);
        play.heyTimer = 0;
    }
}

// "Hey!" for the third character: the lower crowd cheers with it.
void mallEvent(PlayState& play, const StageEvent& event) {
    if (event.name != "Hey!" || !play.bottomBoppers) return;
    play.bottomBoppers->animation.play("hey", true);
    // A second event during a cheer replaces the time left and does not add to it.
    play.heyTimer = event.time;
}

void buildMallEvil(PlayState& play) {
    play.add(piece("christmas/evilBG", -400, -500, 0.2, 0.2, {}, false, {.scale = 0.8, .hitbox = true}));
    play.add(piece("christmas/evilTree", 300, -300, 0.2, 0.2));
    play.add(piece("christmas/evilSnow", -200, 700));
}

} // namespace stages
