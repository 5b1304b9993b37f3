/*
 * Drives the scripted events of particular songs. A table pairs song names with functions, and
 * runAll calls those whose name matches the current song. Each function then compares the current
 * step with its own cue points and does nothing in between. A step can span several calls, so
 * effects that must happen once are guarded by flags on the play screen. Sprites made for an
 * effect are handed to a tween or timer whose callback, holding the screen weakly, removes and
 * destroys them.
 */
#include "play/SongMoment.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/CaptionTrack.h"
#include "play/Conductor.h"
#include "play/CountdownTick.h"
#include "play/DrawingMechanic.h"
#include "play/PlayState.h"
#include "play/RubberBand.h"
#include "sprites/Character.h"
#include "sprites/SolidFill.h"
#include "stages/StagePieces.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Std.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// The play screen must already be owned by a shared pointer, or shared_from_this throws. The cast
// is needed because that call yields a base type.
std::weak_ptr<PlayState> weakOf(PlayState& play) {
    return std::static_pointer_cast<PlayState>(play.shared_from_this());
}

// Takes an object off the screen for good once its moment is over.
void release(const std::weak_ptr<PlayState>& weak, const Ref<FlxBasic>& object) {
    // A null object is ignored, so callers can pass fields that may be unset. Removal comes before
    // destruction so that the list does not keep a destroyed object; with the screen gone, only
    // the destruction is left to do.
    if (!object) return;
    if (auto screen = weak.lock()) screen->remove(object, true);
    object->destroy();
}

// A white flash over the whole game, three times its size, fixed to the screen.
Ref<FlxSprite> whiteFlash(PlayState& play, double x, double y) {
    // The flash stays at full white until the caller fades it, which both callers do through
    // fadeAndRelease.
    auto white = make<FlxSprite>(x, y);
    SolidFill::make(*white, FlxG::width * 3, FlxG::height * 3, 0xFFFFFFFF);
    white->scrollFactor.set(0, 0);
    play.add(white);
    return white;
}

void fadeAndRelease(PlayState& play, const Ref<FlxSprite>& sprite, double seconds,
                    std::function<void()> after = nullptr) {
    std::weak_ptr<PlayState> weak = weakOf(play);
    std::weak_ptr<FlxSprite> shown = sprite;
    TweenOptions options;
    // The follow-up runs after the sprite has been released, and also when the sprite was already
    // gone.
    options.onComplete = [weak, shown, after](FlxTween&) {
        if (auto s = shown.lock()) release(weak, s);
        if (after) after();
    };
    FlxTween::tween(sprite, {{"alpha", 0}}, seconds, options);
}

void playSound(const std::string& key, double volume,
               const std::optional<std::string>& library = std::nullopt) {
    FlxG::sound.play(Paths::sound(key, library), volume);
}

// "MAX Power" counts in once more inside the song: each beat of it once.
void maxPowerCountdown(PlayState& play) {
    // The cues at steps 0, 4, 8 and 12 are one beat apart, at four steps to a beat. Each has its
    // own flag, cleared on first use, so further calls during the same step stay silent.
    const int step = play.curStep;
    auto sound = [&](const char* base) {
        // The file name is put together from a suffix held by the screen, so it has to pass the
        // name check before it is played; a rejected name means no sound, but the picture still
        // shows.
        const std::string key = base + play.introSoundsSuffix;
        if (NameChecker::check(key, "countdown sound")) playSound(key, CountdownTick::SOUND_VOLUME);
    };
    auto picture = [&](int tick) {
        auto sprite = make<FlxSprite>();
        // The key is dereferenced directly, so tick has to be one that has a picture. The calls
        // below pass 1 to 3.
        sprite->loadGraphic(Paths::image(*CountdownTick::imageKey(tick, false)));
        sprite->scrollFactor.set(0, 0);
        if (tick > 1 && PlayState::isPixelStage)
            sprite->setGraphicSize(Std::int_(sprite->width * PlayState::daPixelZoom));
        // Updating the hitbox first lets the centring use the enlarged size.
        sprite->updateHitbox();
        sprite->screenCenter();
        sprite->antialiasing = ClientPrefs::globalAntialiasing;
        play.add(sprite);
        (tick == 1 ? play.countdownReady : tick == 2 ? play.countdownSet : play.countdownGo) = sprite;
        std::weak_ptr<PlayState> weak = weakOf(play);
        std::weak_ptr<FlxSprite> shown = sprite;
        TweenOptions options{.ease = FlxEase::cubeInOut};
        options.onComplete = [weak, shown](FlxTween&) {
            if (auto s = shown.lock()) release(weak, s);
        };
        // Fades over one beat, so a picture is gone as the next cue arrives: a crochet of 500
        // gives 0.5 s.
        FlxTween::tween(sprite, {{"alpha", 0}}, Conductor::crochet / 1000, options);
    };
    // The first cue has a sound but no picture.
    if (step == 0 && play.IHATEMAXPOWER) {
        play.IHATEMAXPOWER = false;
        sound("intro3");
    } else if (step == 4 && play.IHATEMAXPOWER2) {
        play.IHATEMAXPOWER2 = false;
        picture(1);
        sound("intro2");
    } else if (step == 8 && play.IHATEMAXPOWER3) {
        play.IHATEMAXPOWER3 = false;
        picture(2);
        sound("intro1");
    } else if (step == 12 && play.IHATEMAXPOWER4) {
        play.IHATEMAXPOWER4 = false;
        picture(3);
        sound("introGo");
    }
}

// "Disco Devil" swaps in the half health bar under a white flash.
void healthBarSwap(PlayState& play) {
    if (play.curStep != 327) return;
    std::weak_ptr<PlayState> weak = weakOf(play);
    // The old bar and its background leave the screen before the fields are pointed at their
    // replacements below; afterwards nothing here could reach them.
    release(weak, play.healthBar);
    release(weak, play.healthBarBG);
    auto white = whiteFlash(play, -300, -150);

    auto background = make<AttachedSprite>("healthBarhalf");
    background->y = ClientPrefs::downScroll ? -110 : 770;
    background->screenCenter(FlxAxes::X);
    background->scrollFactor.set(0, 0);
    play.add(background);
    play.healthBarBG = background;
    // The bar polls health through this plain pointer, so it must not be updated once the screen
    // is gone.
    PlayState* screen = &play;
    // The bar sits inside the background's frame and maps health 0 to 2 onto its width, filling
    // from the right: health 1 fills half.
    auto bar = make<FlxBar>(
        background->x - 3, background->y + 10, FlxBarFillDirection::RIGHT_TO_LEFT,
        Std::int_(background->width - 10), Std::int_(background->height - 21),
        [screen] { return screen->health; }, 0, 2);
    bar->scrollFactor.set(0, 0);
    play.healthBar = bar;
    play.reloadHealthBarColors();
    play.add(bar);

    // The shake is the follow-up of the fade, so it comes 1.5 s after the swap rather than with
    // the flash.
    fadeAndRelease(play, white, 1.5, [] {
        if (FlxG::camera) FlxG::camera->shake(0.008, 1);
    });
}

// Each row pairs a step with the caption actions for it, separated by semicolons. Rows are kept in
// rising step order, and a new text is named ahead of the "caption in" that shows it.
constexpr std::array<mechanics::CaptionRow, 12> ELASTIC_CAPTIONS = {{
    {400, "text 1; caption in; icon in"},
    {427, "caption out"},
    {432, "text 2; caption in"},
    {451, "caption out"},
    {467, "text 3; caption in"},
    {479, "caption out"},
    {484, "red; text 4; caption in"},
    {510, "caption out; icon out"},
    {1070, "icon in; black; text 5; caption in"},
    {1104, "caption out"},
    {1134, "text 6; caption in; icon in"},
    {1160, "icon out; caption out"},
}};

void elasticCaptions(PlayState& play) {
    mechanics::runCaptionTrack(play, ELASTIC_CAPTIONS);
    // Starts the band attack only if the previous band has let go. elasthicc clears okband at
    // once, so later calls during step 484 do not start a second one; the flag returns 1.67 + 6 =
    // 7.67 s later.
    if (play.curStep == 484 && play.okband) mechanics::elasthicc(play);
}

constexpr std::array<mechanics::CaptionRow, 2> SHIFTY_CAPTIONS = {{
    {110, "text 1; caption in; icon in"},
    {140, "caption out; icon out"},
}};

void shiftyCaptions(PlayState& play) {
    mechanics::runCaptionTrack(play, SHIFTY_CAPTIONS);
}

// The hammer's landing: a flash, a crash and a shake.
void hammerStrike(const std::weak_ptr<PlayState>& weak) {
    // Reached from a tween's end, so the screen may already have closed; then nothing is left to
    // hit.
    auto screen = weak.lock();
    if (!screen) return;
    PlayState& play = *screen;
    // The hammer is taken off the list without being destroyed, and the field goes on referring to
    // it.
    if (play.spinnyhammer) play.remove(play.spinnyhammer, true);
    auto white = whiteFlash(play, -700, -400);
    // This flag also guards a beat of the "MAX Power" countdown. Here it limits the landing sound
    // to one play; the two uses belong to different songs.
    if (play.IHATEMAXPOWER2) {
        play.IHATEMAXPOWER2 = false;
        playSound("nodicknoballs", 1);
    }
    if (FlxG::camera) FlxG::camera->shake(0.032, 1);
    fadeAndRelease(play, white, 0.5);
}

// "Shifty Sticker": the attacker steps up, the camera closes in, the hammer flies and lands.
void hammerAttack(PlayState& play) {
    // The attack is spread over steps 574 to 610. Each stage checks that its sprite exists, so a
    // stage without the attacker or hammer skips that part alone.
    const int step = play.curStep;
    const auto& attacker = play.tapeboppers;
    const auto& hammer = play.spinnyhammer;
    if (step == 588 && attacker) {
        attacker->setPosition(2347, 795);
        attacker->animation.play("attack", true);
    }
    // The window opens before the attacker's move at 588. The target is worked out again on every
    // call, so the camera goes along when the attacker jumps to its new place.
    if (step >= 574 && step <= 597 && attacker) {
        stages::zoomTween(FlxG::camera, 1.5, 0.5);
        const FlxPoint mid = attacker->getMidpoint();
        play.camFollow.emplace(mid.x - 50, mid.y);
    }
    if (step == 601 && hammer) {
        stages::zoomTween(FlxG::camera, 0.6, 0.5);
        hammer->animation.play("spin", true);
        hammer->visible = true;
        // Only the sound is guarded by this flag; the zoom, spin and tweens of this step are not.
        if (play.IHATEMAXPOWER) {
            play.IHATEMAXPOWER = false;
            playSound("hammer_sound", 1);
        }
        std::weak_ptr<PlayState> weak = weakOf(play);
        std::weak_ptr<FlxSprite> weakHammer = hammer;
        TweenOptions swing{.ease = FlxEase::linear};
        // The flight has two legs joined by callbacks: 0.3 s up to (1600, 0), then 0.3 s down to
        // (1200, 600), where the strike follows. If the hammer is gone after the first leg, the
        // strike does not happen.
        swing.onComplete = [weak, weakHammer](FlxTween&) {
            auto h = weakHammer.lock();
            if (!h) return;
            TweenOptions strike{.ease = FlxEase::linear};
            strike.onComplete = [weak](FlxTween&) { hammerStrike(weak); };
            FlxTween::tween(h, {{"x", 1200}, {"y", 600}}, 0.3, strike);
        };
        FlxTween::tween(hammer, {{"x", 1600}, {"y", 0}}, 0.3, swing);
        // Growth runs beside the flight and takes 0.8 s, so the hammer is still growing when it
        // lands after 0.6 s.
        FlxTween::tween(hammer, {{"scale.x", 2.5}, {"scale.y", 2.5}}, 0.8);
    }
    // The fall is timed by step while the landing is timed in seconds, so changing the song's
    // tempo shifts one against the other.
    if (step == 610 && attacker) {
        attacker->x = 2400;
        attacker->animation.play("ded", true);
    }
}

// "Monopibble" jumps out at the player, one face and one shake per frame of its steps.
void jumpScares(PlayState& play) {
    constexpr std::array<int, 8> STEPS = {505, 950, 965, 972, 980, 1115, 1210, 1536};
    // Only an exact match counts: if no call sees step 950, that scare is left out.
    if (std::find(STEPS.begin(), STEPS.end(), play.curStep) == STEPS.end()) return;
    // The face is placed relative to the opponent, or from 0 when there is none.
    auto scare = make<FlxSprite>((play.dad ? play.dad->x : 0) - 350, (play.dad ? play.dad->y : 0) + 50);
    scare->loadGraphic(Paths::image("jumpscare", "shared"));
    scare->setGraphicSize(Std::int_(scare->width * 1.2));
    play.add(scare);
    if (FlxG::camera) FlxG::camera->shake(0.008, 0.5);
    std::weak_ptr<PlayState> weak = weakOf(play);
    std::weak_ptr<FlxSprite> shown = scare;
    // Half a second matches the length of the shake, so both end together.
    make<FlxTimer>()->start(0.5, [weak, shown](FlxTimer&) {
        if (auto s = shown.lock()) release(weak, s);
    });
}

// Where a text follows another without "caption out", the words change while the caption stays up.
// At step 400 the icon's alpha is set to 0 first, so that "icon in" starts from transparent.
constexpr std::array<mechanics::CaptionRow, 45> YAPE_CAPTIONS = {{
    {4, "text 1; caption in; icon in"},
    {20, "text 2"},
    {26, "text 3"},
    {65, "icon off; text 4"},
    {76, "icon on; text 5"},
    {90, "icon on; text 6"},
    {118, "icon off; text 7"},
    {131, "icon on; text 8"},
    {145, "text 9"},
    {178, "text 10"},
    {210, "icon off; text 11"},
    {244, "icon on; text 12"},
    {258, "caption out"},
    {272, "text 13; caption in"},
    {328, "icon off; text 14"},
    {345, "icon on; text 15"},
    {368, "icon off; text 16"},
    {384, "caption out"},
    {400, "icon alpha 0; icon on; text 17; icon in; caption in"},
    {432, "text 18"},
    {448, "text 19"},
    {472, "text 20"},
    {493, "text 21"},
    {500, "text 22"},
    {512, "text 23"},
    {527, "icon out; caption out"},
    {661, "text 24; icon in; caption in"},
    {690, "text 25"},
    {724, "text 26"},
    {756, "text 27"},
    {784, "icon out; caption out"},
    {912, "text 28; icon in; caption in"},
    {940, "text 29"},
    {976, "text 30"},
    {1004, "text 31"},
    {1024, "orange; text 32"},
    {1040, "icon out; caption out"},
    {1168, "black; text 33; icon in; caption in"},
    {1196, "text 34"},
    {1232, "text 35"},
    {1264, "text 36"},
    {1278, "icon off; text 37"},
    {1298, "caption out"},
    {1470, "text 38; caption in"},
    {1488, "caption out"},
}};

// The song's closing words roll up the screen, once.
void textCrawl(PlayState& play) {
    std::string text;
    const std::string folder = Paths::formatToSongPath(play.curSong);
    // The folder comes from the song's name, so it is checked before it becomes part of a path. A
    // rejected name, an absent file or a failed read all leave the text empty, and the crawl runs
    // with no words.
    if (NameChecker::check(folder, "song name")) {
        const std::string path = Paths::getPath("data/" + folder + "/crawl.txt", "TEXT");
        if (Paths::assetExists(path)) text = Paths::readTextOnDisk(Paths::assetFilePath(path)).value_or("");
    }
    auto crawl = make<FlxText>(2000, 1800, FlxG::width, text, 64);
    crawl->setFormat(Paths::diskPath(Paths::font("brisco.ttf")), 64, 0xFF000000, FlxTextAlign::CENTER,
                     FlxTextBorderStyle::OUTLINE, 0xFF000000);
    crawl->setCamera(play.camHUD);
    // Replaces the x of 2000 given at construction; only the starting y of 1800 is kept.
    crawl->screenCenter(FlxAxes::X);
    crawl->setBorderSize(3);
    play.add(crawl);
    // Travels from 1800 to -3000, which is 4800 pixels in 19 s, or about 253 a second on average.
    FlxTween::tween(crawl, {{"y", -3000}}, 19);
}

void yapeCaptions(PlayState& play) {
    mechanics::runCaptionTrack(play, YAPE_CAPTIONS);
    // The crawl starts on the step where the captions go out. The flag is set first and not
    // cleared here, so later calls during that step add no second crawl.
    if (play.curStep == 1298 && !play.yapetxtgo) {
        play.yapetxtgo = true;
        textCrawl(play);
    }
}

// Names must equal curSong exactly. A song may have several rows, and they run from top to bottom:
// for "Elastic Entertainer" the health lock comes before the captions, so an attack started by the
// captions is first seen by the lock on the following call.
const std::array<SongMoment, 9> TABLE = {{
    {"Missile Maestro", mechanics::drawingMoment},
    {"MAX Power", maxPowerCountdown},
    {"Elastic Entertainer", mechanics::rubberBandLock},
    {"Disco Devil", healthBarSwap},
    {"Elastic Entertainer", elasticCaptions},
    {"Shifty Sticker", shiftyCaptions},
    {"Shifty Sticker", hammerAttack},
    {"Monopibble", jumpScares},
    {"The Almighty Yape", yapeCaptions},
}};

} // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const SongMoment> SongMoment::all() {
    return TABLE;
}

void SongMoment::runAll(PlayState& play) {
    // The loop does not stop at the first match, which is what lets one song own several rows. A
    // song without a row runs nothing.
    for (const SongMoment& row : TABLE)
        if (play.curSong == row.song) row.run(play);
}
