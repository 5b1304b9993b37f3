#include "core/Transition.h"

#include "display/FlxSprite.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

#include <cmath>

Transition::Transition(const TransitionData& d) : FlxSubState(0), data(d) {
    back = make<FlxSprite>(data.region.x, data.region.y);
    back->makeGraphic(std::max(1, static_cast<int>(data.region.width)),
                      std::max(1, static_cast<int>(data.region.height)), data.color | 0xFF000000u);
    back->scrollFactor.set(0, 0);
    add(back);
}

Transition::~Transition() = default;

void Transition::setStatus(Status status) {
    current = status;
    if (!back) return;
    bool covered = status == Status::FULL;
    if (data.direction.x == 0 && data.direction.y == 0) {
        back->alpha = covered ? 1 : 0;
    } else {
        // Slides: covered sits on the region, uncovered sits one region away along the direction.
        back->alpha = 1;
        back->x = data.region.x + (covered ? 0 : data.direction.x * data.region.width);
        back->y = data.region.y + (covered ? 0 : data.direction.y * data.region.height);
    }
}

void Transition::start(Status status) {
    if (!back) return;
    current = status;
    bool covering = status == Status::IN;
    bool fade = data.direction.x == 0 && data.direction.y == 0;
    double dx = data.direction.x * data.region.width, dy = data.direction.y * data.region.height;
    // Driven through a number tween on our own sprite, so nothing depends on field names.
    std::weak_ptr<FlxSprite> sprite = back;
    FlxRect region = data.region;
    auto apply = [sprite, covering, fade, dx, dy, region](double t) {
        auto s = sprite.lock();
        if (!s) return;
        if (fade) {
            s->alpha = covering ? t : 1 - t;
        } else {
            // IN slides from behind the direction onto the region; OUT slides on along it.
            double k = covering ? t - 1 : t;
            s->x = region.x + dx * k;
            s->y = region.y + dy * k;
        }
    };
    apply(0);
    std::weak_ptr<FlxBasic> self = weak_from_this();
    TweenOptions options;
    options.onComplete = [self](FlxTween&) {
        auto me = std::static_pointer_cast<Transition>(self.lock());
        if (!me || me->destroyed) return;
        // One more step so the final picture is drawn before the callback acts.
        me->delay = make<FlxTimer>();
        me->delay->start(0, [self](FlxTimer&) {
            if (auto t = std::static_pointer_cast<Transition>(self.lock())) t->finish();
        });
    };
    tween = FlxTween::num(0, 1, data.duration, options, apply);
}

void Transition::finish() {
    if (destroyed) return;
    if (finishCallback) {
        auto fn = finishCallback;
        fn();
    }
}

void Transition::destroy() {
    if (destroyed) return;
    if (tween) tween->cancel();
    if (delay) delay->cancel();
    tween = nullptr;
    delay = nullptr;
    finishCallback = nullptr;
    back = nullptr;
    FlxSubState::destroy();
}
