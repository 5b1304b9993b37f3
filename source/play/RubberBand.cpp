/*
 * Runs a timed attack that limits the player's health. It moves through three stages chained by
 * timers: the band appears beside the bar, wraps it and records a cap, then lets go and fades. Two
 * flags on the play screen carry the state to the per-frame lock: wrapstart says the cap has been
 * taken, okband says the band has let go. The lock acts only while the first is set and the second
 * is not. Timers and tweens hold the screen and band weakly, so either may vanish midway.
 */
#include "play/RubberBand.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "widgets/AttachedSprite.h"

#include "display/FlxSprite.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Std.h"

#include <array>
#include <memory>
#include <numeric>
#include <vector>

namespace mechanics {

namespace {

constexpr const char* BAND_ATLAS = "chapters/chapter2/images/background/std/rubberband";
// The health level each single frame shows, frame 0 first.
constexpr std::array<const char*, 10> LEVELS = {"0.2", "0.4", "0.6", "0.8", "1.0",
                                                "1.2", "1.4", "1.6", "1.8", "2"};
// The highest health of each entry length: up to 0.3 only frame 0, up to 0.4 frames 0 and 1, ...
constexpr std::array<double, 10> ENTER_UP_TO = {0.3, 0.4, 0.48, 0.64, 0.8, 0.96, 1.12, 1.28, 1.44, 2.0};

// The bar's place is read at each use, so a background replaced between the stages is followed.
// Without one the band is placed from 0.
double barX(const PlayState& play) {
    return play.healthBarBG ? play.healthBarBG->x : 0;
}
double barY(const PlayState& play) {
    return play.healthBarBG ? play.healthBarBG->y : 0;
}

// Six seconds after it wrapped, the band lets go and fades; once gone it holds nothing.
void letGo(const std::weak_ptr<PlayState>& weak, const std::weak_ptr<FlxSprite>& weakBand) {
    auto screen = weak.lock();
    if (!screen) return;
    // Set before the fade starts, so the cap ends at once. wrapstart stays set until the band is
    // invisible 0.76 s later, or is cleared straight away if the band is gone.
    screen->okband = true;
    auto band = weakBand.lock();
    if (!band) {
        screen->wrapstart = false;
        return;
    }
    TweenOptions fade{.ease = FlxEase::expoInOut};
    fade.onComplete = [weak, weakBand](FlxTween&) {
        if (auto b = weakBand.lock()) b->visible = false;
        if (auto s = weak.lock()) s->wrapstart = false;
    };
    FlxTween::tween(band, {{"alpha", 0}}, 0.76, fade);
}

// 1.67 s after the start the band snaps round the bar and the cap is taken.
void wrap(const std::weak_ptr<PlayState>& weak, const std::weak_ptr<FlxSprite>& weakBand) {
    auto screen = weak.lock();
    if (!screen) return;
    PlayState& play = *screen;
    if (auto band = weakBand.lock()) {
        band->setPosition(barX(play) + 180, barY(play) - 50);
        band->setGraphicSize(Std::int_(band->width * 2));
        FlxG::sound.play(Paths::sound("twang", "shared"));
        band->flipY = false;
        band->animation.play("rubberbandenter");
    }
    play.wrapstart = true;
    // Health above 0.8 is cut to 0.8, while lower health becomes the cap as it is: 1.4 is kept at
    // 0.8, 0.5 at 0.5. This happens even when the band sprite no longer exists.
    if (play.health > 0.8) play.health = 0.8;
    play.kepthealth = play.health;
    make<FlxTimer>()->start(6, [weak, weakBand](FlxTimer&) { letGo(weak, weakBand); });
}

} // namespace

int rubberBandEnterFrames(double health) {
    // Limits must stay in rising order, since the first one that fits wins. Health 0.5 is over
    // 0.48 but within 0.64, so the answer is 3.
    for (size_t i = 0; i < ENTER_UP_TO.size(); ++i)
        if (health <= ENTER_UP_TO[i]) return static_cast<int>(i);
    return -1;
}

void elasthicc(PlayState& play) {
    // Clearing both flags keeps rubberBandLock idle until wrap takes a new cap.
    play.okband = false;
    play.wrapstart = false;
    auto band = make<FlxSprite>(barX(play) + 180, barY(play) - 50);
    if (auto frames = Paths::getSparrowAtlas(BAND_ATLAS)) band->setFrames(frames);
    // Makes one single-frame animation per level, named after the health it shows; rubberBandLock
    // picks them by these names.
    for (size_t i = 0; i < LEVELS.size(); ++i)
        band->animation.addByIndices(LEVELS[i], "rubberband", {static_cast<int>(i)}, "", 36, false);
    band->animation.addByPrefix("start", "start", 24, false);
    band->flipY = false;
    play.add(band);
    band->visible = false;
    band->setCamera(play.camHUD);
    // The entry plays frames 0 up to last, so 3 gives 0 1 2 3. Its length comes from the health at
    // the start of the attack, not at the moment of wrapping.
    if (const int last = rubberBandEnterFrames(play.health); last >= 0) {
        std::vector<int> frames(static_cast<size_t>(last) + 1);
        std::iota(frames.begin(), frames.end(), 0);
        band->animation.addByIndices("rubberbandenter", "rubberband", frames, "", 24, false);
    }
    band->setGraphicSize(Std::int_(band->width * 0.8));
    band->setPosition(barX(play) + 450, barY(play) - 160);
    band->visible = true;
    band->alpha = 1;
    band->flipY = ClientPrefs::downScroll;
    band->animation.play("start");
    play.rubberband = band;

    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());
    std::weak_ptr<FlxSprite> weakBand = band;
    make<FlxTimer>()->start(1.67, [weak, weakBand](FlxTimer&) { wrap(weak, weakBand); });
}

void rubberBandLock(PlayState& play) {
    if (play.okband || !play.wrapstart) return;
    // The cap blocks healing but not damage. With a cap of 0.8, health 0.9 is pulled back to 0.8.
    // The test also holds on every frame spent exactly at the cap, so onetimestretch limits the
    // shake and sound to the first; dropping to 0.7 arms it again.
    if (play.kepthealth <= play.health) {
        play.health = play.kepthealth;
        if (play.onetimestretch) {
            play.onetimestretch = false;
            if (play.camHUD) play.camHUD->shake(0.002, 1);
            FlxG::sound.play(Paths::sound("stretch", "shared"), 1);
        }
    } else {
        play.onetimestretch = true;
    }
    // A script may wrap the band without one; then there is nothing to show.
    if (!play.rubberband) return;
    if (play.health <= 0.3)
        play.rubberband->animation.play("0.2");
    else if (play.health <= 0.5)
        play.rubberband->animation.play("0.6");
    else if (play.health >= 0.6)
        play.rubberband->animation.play("0.8");
}

} // namespace mechanics
