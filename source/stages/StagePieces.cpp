/*
 * Makes the sprites and tweens that the stage builders share. The sprite makers create an object,
 * run it through one common treatment and hand it back without adding it to the screen, so the
 * caller decides the drawing order. The caption pair is the exception: it stores its objects on
 * the play screen and adds them itself. The tweens hold their targets weakly and reach them
 * through getter and setter functions.
 */
#include "stages/StagePieces.h"

#include "content/Paths.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/Std.h"

namespace stages {

namespace {

// The order counts: the scale multiplies the width the sprite has on arrival, and updateHitbox
// then takes the scaled size over into width and height. A sprite 400 wide with scale 1.5 is drawn
// 600 wide, but its width stays 400 unless hitbox is set.
void applyTreat(FlxSprite& sprite, const Treat& t) {
    if (t.aa) sprite.antialiasing = true;
    if (t.scale != 0) sprite.setGraphicSize(Std::int_(sprite.width * t.scale));
    if (t.hitbox) sprite.updateHitbox();
    if (t.still) sprite.active = false;
    if (t.hidden) sprite.visible = false;
}

} // namespace

Ref<BGSprite> piece(const std::string& image, double x, double y, double sx, double sy,
                    std::vector<std::string> idle, bool loop, const Treat& t) {
    // BGSprite gets null rather than an empty list when there are no idle animations. The pointer
    // is to this call's own copy of the list, so it is good only until piece returns.
    auto sprite = make<BGSprite>(image, x, y, sx, sy, idle.empty() ? nullptr : &idle, loop);
    applyTreat(*sprite, t);
    return sprite;
}

Ref<FlxSprite> atlasSprite(const std::string& image, double x, double y,
                           const std::vector<std::pair<std::string, std::string>>& anims, const Treat& t) {
    auto sprite = make<FlxSprite>(x, y);
    // Frames go in before the animations, since addByPrefix looks its prefixes up among the frames
    // the sprite already has.
    if (auto frames = Paths::getSparrowAtlas(image)) sprite->setFrames(frames);
    for (const auto& [name, prefix] : anims) sprite->animation.addByPrefix(name, prefix);
    if (!anims.empty()) sprite->animation.play(anims.front().first);
    applyTreat(*sprite, t);
    return sprite;
}

// Both parts are centred in x only, so the icon's y of 430 keeps it above the text at 550. They
// start at alpha 0, not invisible, so showing them means raising alpha.
void captionPair(PlayState& play, const std::string& icon) {
    play.eecaption = make<FlxText>(0, 550, FlxG::width, "Test", 32);
    play.eecaption->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    play.eecaption->setCamera(play.camHUD);
    play.eecaption->screenCenter(FlxAxes::X);
    play.eecaption->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
    play.eecaption->alpha = 0;
    play.add(play.eecaption);
    play.captionicon = make<BGSprite>(icon, 0, 0);
    play.captionicon->setCamera(play.camHUD);
    play.captionicon->y = 430;
    play.captionicon->screenCenter(FlxAxes::X);
    play.captionicon->alpha = 0;
    play.add(play.captionicon);
}

Ref<FlxTween> zoomTween(const Ref<FlxCamera>& camera, double to, double duration) {
    if (!camera) return nullptr;
    std::weak_ptr<FlxCamera> weak = camera;
    return FlxTween::tweenFields(weak,
                                 {{"zoom",
                                   [weak] {
                                       auto c = weak.lock();
                                       // The fallback of 1.0 only gives the tween a number to work
                                       // with; the setter ignores it once the camera is gone.
                                       return c ? c->getZoom() : 1.0;
                                   },
                                   [weak](double v) {
                                       if (auto c = weak.lock()) c->setZoom(v);
                                   },
                                   to}},
                                 duration);
}

void danceStageSprite(const Ref<FlxSprite>& sprite) {
    // The cast gives null for a null sprite as well as for another sprite type, so both are
    // skipped.
    if (auto bg = std::dynamic_pointer_cast<BGSprite>(sprite)) bg->dance(true);
}

// Unlike zoomTween, this does not return early on a null sprite: a tween is still requested, with
// a getter that answers 0 and a setter that does nothing.
Ref<FlxTween> fadeAlpha(const Ref<FlxSprite>& sprite, double to, std::function<void(FlxTween&)> onComplete) {
    std::weak_ptr<FlxSprite> weak = sprite;
    return FlxTween::tweenFields(weak,
                                 {{"alpha",
                                   [weak] {
                                       auto s = weak.lock();
                                       return s ? s->alpha : 0.0;
                                   },
                                   [weak](double v) {
                                       if (auto s = weak.lock()) s->alpha = v;
                                   },
                                   to}},
                                 1, {.ease = FlxEase::quadInOut, .onComplete = std::move(onComplete)});
}

// These are statics of GameOverSubstate, not fields of one play screen, so they hold until
// something else writes them.
void setPixelGameOver() {
    GameOverSubstate::deathSoundName = "vlm_loss_sfx-pixel";
    GameOverSubstate::loopSoundName = "gameOver-pixel";
    GameOverSubstate::endSoundName = "gameOverEnd-pixel";
    GameOverSubstate::characterName = "bf-pixel-dead";
}

} // namespace stages
