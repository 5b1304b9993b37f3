#include "app/CustomFadeTransition.h"

#include "menus/StoryMenuState.h"
#include "sprites/SolidFill.h"

#include "core/FlxG.h"
#include "display/FlxGradient.h"
#include "display/FlxSprite.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxGraphic.h"
#include "tween/FlxTween.h"

#include <algorithm>

std::function<void()> CustomFadeTransition::finishCallback;
Ref<FlxCamera> CustomFadeTransition::nextCamera;

CustomFadeTransition::CustomFadeTransition(double duration, bool transIn) : isTransIn(transIn) {
    double zoom = FlxG::camera ? FlxG::camera->getZoom() : 1.0;
    zoom = std::clamp(zoom, 0.05, 1.0);
    int width = static_cast<int>(FlxG::width / zoom);
    int height = static_cast<int>(FlxG::height / zoom);

    std::vector<uint32_t> colors = isTransIn ? std::vector<uint32_t>{0x00000000, 0xFF000000}
                                             : std::vector<uint32_t>{0xFF000000, 0x00000000};
    // The gradient runs top to bottom only: one column of it, stretched across, draws the same.
    transGradient = FlxGradient::createGradientFlxSprite(1, height, colors, 1, 90, true);
    transGradient->setGraphicSize(width, height);
    transGradient->updateHitbox();
    // Every wipe draws a new gradient under a new key: it must leave the cache with its wipe, or
    // each screen change would keep a bitmap for good.
    if (const auto& graphic = transGradient->getGraphic()) graphic->persist = false;
    transGradient->scrollFactor.set(0, 0);
    add(transGradient);

    transBlack = make<FlxSprite>();
    SolidFill::make(*transBlack, width, height + 400, 0xFF000000);
    transBlack->scrollFactor.set(0, 0);
    add(transBlack);

    if (StoryMenuState::notransition) {
        transGradient->visible = false;
        transBlack->visible = false;
    }

    transGradient->x -= (width - FlxG::width) / 2.0;
    transBlack->x = transGradient->x;

    // The tweens are stopped by destroy() and by the destructor, so the raw pointer never outlives
    // the wipe.
    CustomFadeTransition* self = this;
    if (isTransIn) {
        transGradient->y = transBlack->y - transBlack->height;
        inTween = FlxTween::tween(transGradient, {{"y", transGradient->height + 50}}, duration,
                                  {.onComplete = [self](FlxTween&) { self->close(); }});
    } else {
        transGradient->y = -transGradient->height;
        transBlack->y = transGradient->y - transBlack->height + 50;
        leTween = FlxTween::tween(transGradient, {{"y", transGradient->height + 50}}, duration,
                                  {.onComplete = [self](FlxTween&) {
                                      self->calledBack = true;
                                      runFinishCallback();
                                  }});
    }

    if (nextCamera) {
        transGradient->setCameras({nextCamera});
        transBlack->setCameras({nextCamera});
    }
    nextCamera = nullptr;
}

void CustomFadeTransition::runFinishCallback() {
    // Taken out before the call: the callback holds the next screen, which must not stay alive
    // here after the switch.
    auto callback = std::move(finishCallback);
    finishCallback = nullptr;
    if (callback) callback();
}

CustomFadeTransition::~CustomFadeTransition() {
    if (leTween) leTween->cancel();
    if (inTween) inTween->cancel();
}

void CustomFadeTransition::attachBlack() {
    if (!transGradient || !transBlack) return;
    if (isTransIn)
        transBlack->y = transGradient->y + transGradient->height;
    else
        transBlack->y = transGradient->y - transBlack->height;
}

void CustomFadeTransition::update(double elapsed) {
    attachBlack();
    MusicBeatSubstate::update(elapsed);
    attachBlack();
}

void CustomFadeTransition::destroy() {
    if (!isTransIn) {
        // A screen destroyed before its wipe ended still gets its switch; one that already asked
        // for it is not asked again (a second reset request would restart the screen twice).
        if (!calledBack) {
            calledBack = true;
            runFinishCallback();
        }
        if (leTween) leTween->cancel();
    }
    if (inTween) inTween->cancel();
    MusicBeatSubstate::destroy();
}
