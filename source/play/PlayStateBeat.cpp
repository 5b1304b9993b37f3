// The play screen's beat and step hooks and the camera direction.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/Conductor.h"
#include "play/DanceRules.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "scripting/ZardleLua.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "stages/StockStage.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "core/FlxSort.h"
#include "core/FlxTypedGroup.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Std.h"

#include <cmath>

namespace {

// An entry of a two-number offset list; lists the stage or character file left short count as 0.
double at(const std::vector<double>& list, size_t index) {
    return index < list.size() ? list[index] : 0;
}

// The beat's interval of a dance. A negative one (only a script sets one) counts by its size on
// the song's beats, where the count-in skips it.
long long beatInterval(long long interval) {
    return interval < 0 ? -interval : interval;
}

bool mayDance(const Character& character) {
    return DanceRules::mayDance(character.animation.name(), character.stunned);
}

bool isTutorial() {
    return Paths::formatToSongPath(PlayState::SONG["song"].toString()) == "tutorial";
}

} // namespace

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    // Puts the tracks back in step when either drifted from the clock.
    checkTracksSync();

    if (curStep == lastStepHit) return;
    lastStepHit = curStep;
    setOnLuas("curStep", Dynamic(curStep));
    callOnLuas("onStepHit");
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();
    // The chart side first: each beat is handled once, and never again when the clock steps back.
    if (!handleBeat(curBeat, curStep)) return;

    if (generatedMusic && notes)
        notes->sort(FlxSort::byY<Note>, ClientPrefs::downScroll ? FlxSort::ASCENDING : FlxSort::DESCENDING);

    // Truncated, unlike the beat's section (floored); both agree for the steps a handled beat can have.
    const int cameraSection = curStep / 16;
    if (generatedMusic && sectionByIndex(cameraSection) && !endingSong && !isCameraOnForcedPos)
        moveCameraSection(cameraSection);

    if (FlxG::camera && beatZoomDue(camZooming, ClientPrefs::camZooms, FlxG::camera->getZoom(), curBeat)) {
        FlxG::camera->setZoom(FlxG::camera->getZoom() + BEAT_ZOOM_GAME);
        if (camHUD) camHUD->setZoom(camHUD->getZoom() + BEAT_ZOOM_HUD);
    }

    for (const auto& icon : {iconP1, iconP2}) {
        if (!icon) continue;
        icon->scale.set(1.2, 1.2);
        icon->updateHitbox();
    }

    auto dancesNow = [this](int interval) { return DanceRules::dancesOn(curBeat, beatInterval(interval)); };
    if (gf && dancesNow(gfSpeed * gf->danceEveryNumBeats) && mayDance(*gf)) gf->dance();
    if (boyfriend && dancesNow(boyfriend->danceEveryNumBeats) && mayDance(*boyfriend)) boyfriend->dance();
    if (dad && dancesNow(dad->danceEveryNumBeats) && mayDance(*dad)) dad->dance();

    StockStage::run(curStage, &StockStage::beat, *this);

    setOnLuas("curBeat", Dynamic(curBeat));
    callOnLuas("onBeatHit");
}

const Dynamic* PlayState::sectionAt(int curStep) {
    // Floor, not truncation: the count-in's negative steps belong to no section.
    return sectionByIndex(static_cast<int>(std::floor(curStep / 16.0)));
}

const Dynamic* PlayState::sectionByIndex(int index) {
    const Dynamic& sections = SONG["notes"];
    if (!sections.isArray() || index < 0 || static_cast<size_t>(index) >= sections.size()) return nullptr;
    const Dynamic& section = sections[index];
    return section.isObject() ? &section : nullptr;
}

void PlayState::applyBeatSection(int curStep) {
    const Dynamic* section = sectionAt(curStep);
    if (!section) return;
    if ((*section)["changeBPM"].toBool()) {
        Conductor::changeBPM((*section)["bpm"].toFloat());
        setOnLuas("curBpm", Dynamic(Conductor::bpm));
        setOnLuas("crochet", Dynamic(Conductor::crochet));
        setOnLuas("stepCrochet", Dynamic(Conductor::stepCrochet));
    }
    setOnLuas("mustHitSection", Dynamic((*section)["mustHitSection"].toBool()));
    setOnLuas("altAnim", Dynamic((*section)["altAnim"].toBool()));
    setOnLuas("gfSection", Dynamic((*section)["gfSection"].toBool()));
}

bool PlayState::handleBeat(int curBeat, int curStep) {
    if (lastBeatHit >= curBeat) return false;
    applyBeatSection(curStep);
    lastBeatHit = curBeat;
    return true;
}

bool PlayState::beatZoomDue(bool camZooming, bool zoomPreference, double gameZoom, int curBeat) {
    return camZooming && zoomPreference && gameZoom < BEAT_ZOOM_CAP && curBeat % 4 == 0;
}

void PlayState::moveCameraSection(int section) {
    const Dynamic* record = sectionByIndex(section);
    if (!record) return;
    if (gf && (*record)["gfSection"].toBool()) {
        const FlxPoint mid = gf->getMidpoint();
        camFollow.emplace(mid.x + at(gf->cameraPosition, 0) + at(girlfriendCameraOffset, 0),
                          mid.y + at(gf->cameraPosition, 1) + at(girlfriendCameraOffset, 1));
        tweenCamIn();
        callOnLuas("onMoveCamera", {Dynamic("gf")});
        return;
    }
    if ((*record)["mustHitSection"].toBool()) {
        moveCamera(false);
        callOnLuas("onMoveCamera", {Dynamic("boyfriend")});
    } else {
        moveCamera(true);
        callOnLuas("onMoveCamera", {Dynamic("dad")});
    }
}

void PlayState::moveCamera(bool isDad) {
    if (isDad && !startdrawing) {
        if (!dad) return;
        const FlxPoint mid = dad->getMidpoint();
        camFollow.emplace(mid.x + 150 + at(dad->cameraPosition, 0) + at(opponentCameraOffset, 0),
                          mid.y - 100 + at(dad->cameraPosition, 1) + at(opponentCameraOffset, 1));
        tweenCamIn();
        return;
    }
    if (!boyfriend) return;
    const FlxPoint mid = boyfriend->getMidpoint();
    // The player's first camera number moves the view the other way from the opponent's.
    camFollow.emplace(mid.x - 100 - (at(boyfriend->cameraPosition, 0) - at(boyfriendCameraOffset, 0)),
                      mid.y - 100 + at(boyfriend->cameraPosition, 1) + at(boyfriendCameraOffset, 1));
    zoomCameraTo(1);
}

void PlayState::tweenCamIn() {
    zoomCameraTo(1.3);
}

void PlayState::zoomCameraTo(double zoom) {
    // Only the tutorial song zooms with its singers; a running zoom is not interrupted.
    if (!isTutorial() || cameraTwn || !FlxG::camera || FlxG::camera->getZoom() == zoom) return;
    std::weak_ptr<FlxBasic> owner = weak_from_this();
    const bool owned = !owner.expired();
    TweenOptions options;
    options.ease = FlxEase::elasticInOut;
    options.onComplete = [this, owner, owned](FlxTween&) {
        if (!owned || !owner.expired()) cameraTwn = nullptr;
    };
    cameraTwn = FlxTween::tween(FlxG::camera, {{"zoom", zoom}}, Conductor::stepCrochet * 4 / 1000, options);
}

void PlayState::snapCamFollowToPos(double x, double y) {
    camFollow.emplace(x, y);
    if (camFollowPos) camFollowPos->setPosition(x, y);
}
