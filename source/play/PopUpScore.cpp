/*
 * Builds the sprites for one judged hit, throws them upward and lets them fall while they fade.
 * Each one starts centred on the HUD, is moved relative to a shared anchor and the player's saved
 * offsets, then is scaled for the normal or pixel look. The visible ones go into the play screen's
 * list below the receptors. From there tweens own the clean-up: when a fade completes, its
 * callback takes the sprite off the screen and destroys it. The callbacks hold the screen weakly,
 * so a fade that ends after the screen has gone still destroys its sprite.
 */
#include "play/PopUpScore.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/Conductor.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"

#include <array>

namespace {

// Entries 0 and 1 shift the rating and the label, 2 and 3 the digits. A saved list that is too
// short counts as zero offset instead of being read past its end.
int comboOffset(size_t index) {
    return index < ClientPrefs::comboOffset.size() ? ClientPrefs::comboOffset[index] : 0;
}

// Centring comes after the graphic is loaded because it depends on the sprite's size. Callers
// overwrite x but only adjust y, so the vertical centre set here is their starting height.
Ref<FlxSprite> hudSprite(PlayState& play, const std::string& key) {
    auto sprite = make<FlxSprite>();
    sprite->loadGraphic(Paths::image(key));
    if (play.camHUD) sprite->setCamera(play.camHUD);
    sprite->screenCenter();
    return sprite;
}

// Pop-ups go just under the receptors so the arrows stay readable.
void insertUnderReceptors(PlayState& play, const Ref<FlxSprite>& sprite) {
    // The index is looked up afresh for every sprite, since each insertion pushes the receptors
    // one place up. With receptors at 5, the first pop-up takes 5 and the next takes 6, so newer
    // ones cover older ones yet stay under the arrows.
    int index = play.strumLineNotes ? play.indexOf(play.strumLineNotes) : -1;
    if (index >= 0)
        play.insert(index, sprite);
    else
        play.add(sprite);
}

// A faded pop-up also leaves the screen's list, so a long song does not pile up dead sprites there.
void retire(const std::weak_ptr<FlxBasic>& screen, const Ref<FlxSprite>& sprite) {
    if (auto state = std::dynamic_pointer_cast<PlayState>(screen.lock())) state->remove(sprite, true);
    sprite->destroy();
}

} // namespace

std::vector<int> PopUpScore::comboDigits(int combo) {
    std::vector<int> digits;
    // The final % 10 keeps just the thousands digit, so 12345 shows as 2 3 4 5.
    if (combo >= 1000) digits.push_back((combo / 1000) % 10);
    digits.push_back((combo / 100) % 10);
    digits.push_back((combo / 10) % 10);
    digits.push_back(combo % 10);
    return digits;
}

std::string PopUpScore::imageKey(const std::string& name, bool pixel) {
    return pixel ? "pixelUI/" + name + "-pixel" : name;
}

void PopUpScore::show(PlayState& play, const std::string& rating, int combo) {
    const bool pixel = PlayState::isPixelStage;
    const bool hideHud = ClientPrefs::hideHud;
    // Where the combo count would stand; everything is placed from it.
    const double anchorX = FlxG::width * 0.35;
    std::weak_ptr<FlxBasic> screen = play.weak_from_this();

    auto ratingSpr = hudSprite(play, imageKey(rating, pixel));
    ratingSpr->x = anchorX - 40;
    ratingSpr->y -= 60;
    ratingSpr->acceleration.y = 550;
    // Negative y is up: 140 to 175 against a pull of 550 means the word peaks after about 0.25 to
    // 0.32 s and then drops.
    ratingSpr->velocity.y -= FlxG::random.int_(140, 175);
    ratingSpr->velocity.x -= FlxG::random.int_(0, 10);
    ratingSpr->visible = !hideHud && play.showRating;
    ratingSpr->x += comboOffset(0);
    // Subtracted, so a positive saved offset moves the pop-up up.
    ratingSpr->y -= comboOffset(1);

    // The combo label is built, placed and faded but, as the game always had it, never put on the
    // screen.
    auto comboSpr = hudSprite(play, imageKey("combo", pixel));
    comboSpr->x = anchorX;
    comboSpr->acceleration.y = 600;
    comboSpr->velocity.y -= 150;
    comboSpr->visible = !hideHud && play.showCombo;
    comboSpr->x += comboOffset(0);
    comboSpr->y -= comboOffset(1);
    comboSpr->velocity.x += FlxG::random.int_(1, 10);

    insertUnderReceptors(play, ratingSpr);

    for (const auto& spr : {ratingSpr, comboSpr}) {
        if (pixel) {
            spr->setGraphicSize(int(spr->width * PlayState::daPixelZoom * 0.85));
        } else {
            spr->setGraphicSize(int(spr->width * 0.7));
            spr->antialiasing = ClientPrefs::globalAntialiasing;
        }
        // The hitbox must follow the new size, otherwise it keeps that of the unscaled graphic.
        spr->updateHitbox();
    }

    const std::vector<int> digits = comboDigits(combo);
    for (size_t k = 0; k < digits.size(); ++k) {
        auto numScore = hudSprite(play, imageKey("num" + std::to_string(digits[k]), pixel));
        // Digits stand 43 pixels apart from 90 left of the anchor: -90, -47, -4, and +39 for a
        // fourth.
        numScore->x = anchorX + 43.0 * double(k) - 90;
        numScore->y += 80;
        numScore->x += comboOffset(2);
        numScore->y -= comboOffset(3);
        if (pixel) {
            numScore->setGraphicSize(int(numScore->width * PlayState::daPixelZoom));
        } else {
            numScore->antialiasing = ClientPrefs::globalAntialiasing;
            numScore->setGraphicSize(int(numScore->width * 0.5));
        }
        numScore->updateHitbox();
        numScore->acceleration.y = FlxG::random.int_(200, 300);
        numScore->velocity.y -= FlxG::random.int_(140, 160);
        numScore->velocity.x = FlxG::random.float_(-5, 5);
        numScore->visible = !hideHud;
        insertUnderReceptors(play, numScore);

        TweenOptions fade;
        // Crochet is a beat in milliseconds, so this waits two beats in seconds: 500 gives 1 s.
        // The rating and label below wait one beat, 0.5 s.
        fade.startDelay = Conductor::crochet * 0.002;
        fade.onComplete = [screen, numScore](FlxTween&) { retire(screen, numScore); };
        FlxTween::tween(numScore, {{"alpha", 0}}, 0.2, fade);
    }

    TweenOptions ratingFade;
    ratingFade.startDelay = Conductor::crochet * 0.001;
    FlxTween::tween(ratingSpr, {{"alpha", 0}}, 0.2, ratingFade);

    TweenOptions comboFade;
    comboFade.startDelay = Conductor::crochet * 0.001;
    // The rating's own tween has no callback. Both fades share the same delay and length, so this
    // one disposes of both sprites; changing one timing without the other would cut the rating
    // short or leave it lingering.
    comboFade.onComplete = [screen, comboSpr, ratingSpr](FlxTween&) {
        comboSpr->destroy();
        retire(screen, ratingSpr);
    };
    FlxTween::tween(comboSpr, {{"alpha", 0}}, 0.2, comboFade);
}
