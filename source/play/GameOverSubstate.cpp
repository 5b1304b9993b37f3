/*
 * Runs the overlay shown after a death. The constructor places the dying character and resets
 * clock and camera, create publishes the instance to scripts, and update moves the camera, reads
 * the controls and starts the music when the first animation ends. There are two ways out:
 * endBullshit plays the confirmation and resets the state after a fade, while leaveToMenu returns
 * to the story or freeplay menu. Script events travel through PlayState::instance, and destroy
 * cancels the timers that are still pending.
 */
#include "play/GameOverSubstate.h"

#include "app/MusicBeatState.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/Conductor.h"
#include "play/PlayState.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "util/Reflection.h"

#include <algorithm>

GameOverSubstate* GameOverSubstate::instance = nullptr;
// These names are static and registered for scripts below, so a changed value lasts beyond one
// overlay until resetVariables runs.
std::string GameOverSubstate::characterName = DEFAULT_CHARACTER_NAME;
std::string GameOverSubstate::deathSoundName = DEFAULT_DEATH_SOUND_NAME;
std::string GameOverSubstate::loopSoundName = DEFAULT_LOOP_SOUND_NAME;
std::string GameOverSubstate::endSoundName = DEFAULT_END_SOUND_NAME;

namespace {

// Scripts hear about the overlay through the play screen under it; without one nobody listens.
void tellScripts(const std::string& event, const std::vector<Dynamic>& args = {}) {
    if (PlayState::instance) PlayState::instance->callOnLuas(event, args);
}

// The game-over tracks live in the music folder; a missing one leaves the overlay silent.
Ref<Sound> gameOverTrack(const std::string& key) {
    return Paths::returnSound("music", key);
}

double lerp(double a, double b, double t) {
    return a + t * (b - a);
}

} // namespace

void GameOverSubstate::resetVariables() {
    characterName = DEFAULT_CHARACTER_NAME;
    deathSoundName = DEFAULT_DEATH_SOUND_NAME;
    loopSoundName = DEFAULT_LOOP_SOUND_NAME;
    endSoundName = DEFAULT_END_SOUND_NAME;
}

// The last two parameters are accepted and not used.
GameOverSubstate::GameOverSubstate(double x, double y, double, double) {
    if (PlayState::instance) PlayState::instance->setOnLuas("inGameOver", Dynamic(true));
    Conductor::songPosition = 0;

    boyfriend = make<Boyfriend>(x, y, DEATH_CHARACTER);
    // A missing offset counts as 0, so a short positionArray is no error.
    const auto& offsets = boyfriend->positionArray;
    boyfriend->x += offsets.size() > 0 ? offsets[0] : 0;
    boyfriend->y += offsets.size() > 1 ? offsets[1] : 0;
    add(boyfriend);

    // Taken after the offsets are applied, so the camera aims at where the character really
    // stands. It is read once and does not follow later movement.
    camFollow = boyfriend->getGraphicMidpoint();

    if (auto sound = Paths::sound(deathSoundName)) FlxG::sound.play(sound);
    Conductor::changeBPM(100);

    if (FlxG::camera) {
        FlxG::camera->scroll.set(0, 0);
        // Letting go of the old target keeps the view at the origin until update starts following
        // camFollowPos.
        FlxG::camera->target.reset();
    }
    boyfriend->playAnim("firstDeath");

    camFollowPos = make<FlxObject>(0, 0, 1, 1);
    if (FlxG::camera) {
        // Starts in the middle of the current view so that locking on causes no jump: with scroll
        // 0 and a 1280 by 720 camera this is 640, 360. It therefore has to come after the scroll
        // reset.
        camFollowPos->setPosition(FlxG::camera->scroll.x + FlxG::camera->width / 2.0,
                                  FlxG::camera->scroll.y + FlxG::camera->height / 2.0);
    }
    add(camFollowPos);
}

void GameOverSubstate::create() {
    // Set before the event, so a script handling onGameOverStart can already reach the overlay.
    instance = this;
    tellScripts("onGameOverStart");
    MusicBeatSubstate::create();
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    tellScripts("onUpdate", {Dynamic(elapsed)});

    if (updateCamera && camFollowPos) {
        // The share of the remaining distance covered in this frame: about 0.01 at 60 frames a
        // second. The clamp keeps a very long frame from overshooting the target.
        double t = std::clamp(elapsed * 0.6, 0.0, 1.0);
        camFollowPos->setPosition(lerp(camFollowPos->x, camFollow.x, t),
                                  lerp(camFollowPos->y, camFollow.y, t));
    }

    Controls* input = controls();
    if (input && input->ACCEPT()) endBullshit();
    if (input && input->BACK()) leaveToMenu();

    // Once another animation such as deathConfirm plays, this block is skipped, so neither the
    // camera lock nor the death music is started from here.
    if (boyfriend && boyfriend->animation.curAnim && boyfriend->animation.curAnim->name == "firstDeath") {
        // Compared with >=, because a slow frame can jump past the exact animation frame.
        // isFollowingAlready makes the lock happen once.
        if (boyfriend->animation.curAnim->getCurFrame() >= CAMERA_LOCK_FRAME && !isFollowingAlready) {
            if (FlxG::camera) FlxG::camera->follow(camFollowPos, FlxCameraFollowStyle::LOCKON, 1);
            updateCamera = true;
            isFollowingAlready = true;
        }
        if (boyfriend->animation.curAnim->finished) {
            coolStartDeath();
            boyfriend->startedDeath = true;
        }
    }

    // While the music is stopped the clock keeps its last value.
    if (FlxG::sound.music && FlxG::sound.music->playing())
        Conductor::songPosition = FlxG::sound.music->time();
    tellScripts("onUpdatePost", {Dynamic(elapsed)});
}

void GameOverSubstate::leaveToMenu() {
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // Both are static and would otherwise carry over into the next song played.
    PlayState::deathCounter = 0;
    PlayState::seenCutscene = false;
    if (PlayState::isStoryMode)
        MusicBeatState::switchState(make<StoryMenuState>());
    else
        MusicBeatState::switchState(make<FreeplayState>());
    if (auto menuMusic = Paths::music("freakyMenu")) FlxG::sound.playMusic(menuMusic);
    // The same event reports both ways out: false for leaving, true for a retry.
    tellScripts("onGameOverConfirm", {Dynamic(false)});
}

// Plays the opening part at once and lets a timer replace it with the loop. A track that cannot be
// found is skipped without affecting the other.
void GameOverSubstate::coolStartDeath(double) {
    if (auto part = gameOverTrack("Foldedpart1")) FlxG::sound.playMusic(part);
    // A repeated call drops the earlier timer, so only one switch to the loop is pending.
    if (musicLoopTimer) musicLoopTimer->cancel();
    musicLoopTimer = make<FlxTimer>();
    musicLoopTimer->start(MUSIC_LOOP_DELAY, [](FlxTimer&) {
        if (auto loop = gameOverTrack("Foldedloop")) FlxG::sound.playMusic(loop);
    });
}

void GameOverSubstate::endBullshit() {
    // Further presses of accept change nothing once the retry is under way.
    if (isEnding) return;
    isEnding = true;
    if (boyfriend) boyfriend->playAnim("deathConfirm", true);
    // Otherwise the pending timer could start the loop over the confirmation sound.
    if (musicLoopTimer) musicLoopTimer->cancel();
    if (FlxG::sound.music) FlxG::sound.music->stop();
    if (auto jingle = gameOverTrack("Foldedconfirm")) FlxG::sound.play(jingle);
    retryTimer = make<FlxTimer>();
    // Two waits follow each other: the timer's delay, then the fade to black, whose completion
    // resets the state.
    retryTimer->start(RETRY_FADE_DELAY, [](FlxTimer&) {
        if (FlxG::camera)
            FlxG::camera->fade(0xFF000000, RETRY_FADE_SECONDS, false, [] { MusicBeatState::resetState(); });
    });
    tellScripts("onGameOverConfirm", {Dynamic(true)});
}

void GameOverSubstate::destroy() {
    // Cleared only if it still points here, so that closing an old overlay does not erase a newer
    // one.
    if (instance == this) instance = nullptr;
    // The callbacks use the global sound and camera, so a timer left running could still act after
    // the overlay has closed.
    if (musicLoopTimer) musicLoopTimer->cancel();
    if (retryTimer) retryTimer->cancel();
    musicLoopTimer = nullptr;
    retryTimer = nullptr;
    boyfriend = nullptr;
    camFollowPos = nullptr;
    MusicBeatSubstate::destroy();
}

// While the player is dead, scripts reach the overlay and its names instead of the play screen.
REFLECT_CLASS(GameOverSubstate, "GameOverSubstate", "flixel.FlxBasic") {
    // The strings are the names scripts use; changing one breaks the scripts that rely on it.
    r.field("boyfriend", &GameOverSubstate::boyfriend);
    r.point("camFollow", &GameOverSubstate::camFollow);
    r.field("camFollowPos", &GameOverSubstate::camFollowPos);
    r.field("updateCamera", &GameOverSubstate::updateCamera);
    r.field("stageSuffix", &GameOverSubstate::stageSuffix);
    r.field("isFollowingAlready", &GameOverSubstate::isFollowingAlready);
    r.field("isEnding", &GameOverSubstate::isEnding);
}

// Registered apart from the fields above because these belong to the class and need no open
// overlay.
REFLECT_STATICS(GameOverSubstateStatics, "GameOverSubstate") {
    s.field("characterName", &GameOverSubstate::characterName);
    s.field("deathSoundName", &GameOverSubstate::deathSoundName);
    s.field("loopSoundName", &GameOverSubstate::loopSoundName);
    s.field("endSoundName", &GameOverSubstate::endSoundName);
}
