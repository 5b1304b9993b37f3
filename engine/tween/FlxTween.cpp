/*
 * Runs a tween's life: start() resets the clock, update() turns elapsed time into `scale` and
 * marks the end, and finish() then reports completion and loops, parks or removes the tween by its
 * type. Tweens queued with then() wait in `chain` until this one ends or is cancelled. Callbacks
 * may cancel or destroy the tween, so the code after them checks its state again. The static
 * functions forward to the global manager.
 */
#include "tween/FlxTween.h"

#include "tween/FlxTweenManager.h"

#include <algorithm>
#include <cmath>

namespace {
int normalisedType(int type) {
    if (type == 0) return FlxTween::ONESHOT;
    // Backward alone would vanish after one run, which is never what a backward tween is for.
    if (type == FlxTween::BACKWARD) return FlxTween::PERSIST | FlxTween::BACKWARD;
    return type;
}

double nonNegative(double v) {
    // Negative, infinite and NaN values all become 0.
    return v > 0 && std::isfinite(v) ? v : 0;
}

// Calls a copy, so a callback that clears or replaces its own holder keeps running safely.
void call(const TweenCallback& callback, FlxTween& tween) {
    if (!callback) return;
    TweenCallback copy = callback;
    copy(tween);
}
} // namespace

FlxTween::FlxTween(const TweenOptions& options, double duration, FlxTweenManager* manager)
    : duration(nonNegative(duration)), ease(options.ease), onStart(options.onStart),
      onUpdate(options.onUpdate), onComplete(options.onComplete),
      startDelay(std::abs(std::isfinite(options.startDelay) ? options.startDelay : 0)),
      loopDelay(std::abs(std::isfinite(options.loopDelay) ? options.loopDelay : 0)),
      type(normalisedType(options.type)), manager(manager) {
    backward = (type & BACKWARD) != 0;
}

FlxTween::~FlxTween() = default;

FlxTweenManager& FlxTween::globalManager() {
    // Never destroyed: tweens held by static objects may still cancel themselves at exit.
    static FlxTweenManager* instance = new FlxTweenManager();
    return *instance;
}

FlxTweenManager& FlxTween::owner() const {
    return manager ? *manager : globalManager();
}

Ref<VarTween> FlxTween::tween(const Ref<FlxBasic>& object, std::vector<std::pair<std::string, double>> values,
                              double duration, const TweenOptions& options) {
    return globalManager().tween(object, std::move(values), duration, options);
}

Ref<VarTween> FlxTween::tweenFields(std::weak_ptr<void> owner, std::vector<TweenField> fields,
                                    double duration, const TweenOptions& options) {
    return globalManager().tweenFields(std::move(owner), std::move(fields), duration, options);
}

Ref<NumTween> FlxTween::num(double from, double to, double duration, const TweenOptions& options,
                            std::function<void(double)> fn) {
    return globalManager().num(from, to, duration, options, std::move(fn));
}

Ref<ColorTween> FlxTween::color(const Ref<FlxBasic>& sprite, double duration, FlxColor fromColor,
                                FlxColor toColor, const TweenOptions& options) {
    return globalManager().color(sprite, duration, fromColor, toColor, options);
}

Ref<AngleTween> FlxTween::angle(const Ref<FlxObject>& sprite, double from, double to, double duration,
                                const TweenOptions& options) {
    return globalManager().angle(sprite, from, to, duration, options);
}

void FlxTween::cancelTweensOf(const std::shared_ptr<const void>& object,
                              const std::vector<std::string>& fields) {
    globalManager().cancelTweensOf(object, fields);
}

void FlxTween::completeTweensOf(const std::shared_ptr<const void>& object,
                                const std::vector<std::string>& fields) {
    globalManager().completeTweensOf(object, fields);
}

double FlxTween::getPercent() const {
    // Without a length there is no fraction to compute, so it is all or nothing.
    if (duration <= 0) return finished ? 1 : 0;
    return std::max(secondsSinceStart - delayToUse, 0.0) / duration;
}

void FlxTween::setPercent(double value) {
    // Moves the clock only; `scale` follows at the next update. With a duration of 2 and a delay
    // of 0.5, a value of 0.25 sets it to 1.0 second.
    if (duration > 0) secondsSinceStart = duration * value + delayToUse;
}

Ref<FlxTween> FlxTween::start() {
    Ref<FlxTween> self = weak_from_this().lock();
    if (destroyed) return self;
    secondsSinceStart = 0;
    // `executions` is not reset here, so a tween started again after a completed run waits for
    // loopDelay, not startDelay.
    delayToUse = executions > 0 ? loopDelay : startDelay;
    scale = backward ? 1 : 0;
    active = true;
    running = false;
    finished = false;
    if (!inManager && self) owner().add(self);
    return self;
}

void FlxTween::update(double elapsed) {
    secondsSinceStart += elapsed;
    delayToUse = executions > 0 ? loopDelay : startDelay;
    // During the delay `scale` keeps its value and no callback runs.
    if (secondsSinceStart < delayToUse) return;

    // A 0-second tween is at its end on the first update past its delay.
    double t = duration > 0 ? std::max(secondsSinceStart - delayToUse, 0.0) / duration : 1;
    scale = ease ? ease(t) : t;
    // Mirrors the eased value, not the time, so a backward run retraces the same curve from 1 to
    // 0.
    if (backward) scale = 1 - scale;

    // `running` limits onStart to once per run; start() and restart() clear it.
    if (secondsSinceStart > delayToUse && !running) {
        running = true;
        call(onStart, *this);
        if (destroyed || !inManager) return;
    }
    if (secondsSinceStart >= duration + delayToUse) {
        // Overwrites the eased value, because t may have passed 1 and some curves miss their end
        // slightly: 1.1 seconds into a 1-second tween still gives exactly 1. The last step calls
        // no onUpdate; onComplete comes from finish().
        scale = backward ? 0 : 1;
        finished = true;
    } else {
        call(onUpdate, *this);
    }
}

void FlxTween::finish() {
    // Removal from the manager may drop the last other reference while this method still runs.
    Ref<FlxTween> keep = shared_from_this();
    ++executions;
    call(onComplete, *this);
    // The callback may have cancelled, destroyed or restarted this tween.
    if (destroyed || !inManager || !finished) return;

    // The direction bit is masked out, so PERSIST with BACKWARD still counts as PERSIST.
    switch (type & ~BACKWARD) {
    case LOOPING:
    case PINGPONG:
        // A repeating tween does not start its chain here; the chain waits until the tween is
        // cancelled.
        restart();
        break;
    case PERSIST:
        // Stays in the manager but idle, so start() can run it again.
        active = false;
        startChain();
        break;
    default: { // ONESHOT and anything unknown
        active = false;
        // The chain is taken out first and started last, once this tween has left the manager.
        std::vector<Ref<FlxTween>> next = std::move(chain);
        chain.clear();
        owner().remove(*this, true);
        startTweens(next);
        break;
    }
    }
}

void FlxTween::restart() {
    // A ping-pong that ran from 0 to 1 runs from 1 to 0 next.
    if (type & PINGPONG) backward = !backward;
    // Time left over from the run that ended is dropped.
    secondsSinceStart = 0;
    delayToUse = loopDelay;
    running = false;
    finished = false;
}

void FlxTween::startChain() {
    // Emptied before anything starts, so the same tweens are not started twice.
    std::vector<Ref<FlxTween>> next = std::move(chain);
    chain.clear();
    startTweens(next);
}

void FlxTween::startTweens(const std::vector<Ref<FlxTween>>& list) {
    for (auto& tween : list)
        if (tween && !tween->destroyed) tween->start();
}

void FlxTween::cancel() {
    if (destroyed) return;
    Ref<FlxTween> keep = weak_from_this().lock();
    active = false;
    finished = true;
    // Cancelling still starts what was queued; cancelChain() is the way to stop that too.
    startChain();
    if (inManager) owner().remove(*this, false);
}

void FlxTween::cancelChain() {
    if (destroyed) return;
    Ref<FlxTween> keep = weak_from_this().lock();
    // Taken out before cancel(), which would otherwise start these tweens.
    std::vector<Ref<FlxTween>> next = std::move(chain);
    chain.clear();
    for (auto& tween : next)
        if (tween) tween->cancelChain();
    cancel();
}

Ref<FlxTween> FlxTween::then(const Ref<FlxTween>& next) {
    // A tween queued on itself would hold a reference to itself, and a destroyed one will not end
    // again, so neither is queued.
    if (destroyed || !next || next.get() == this) return next;
    // It waits outside the manager until this one ends.
    if (next->inManager) next->owner().remove(*next, false);
    next->active = false;
    chain.push_back(next);
    // Returns the queued tween, so a.then(b).then(c) makes c wait for b, not for a.
    return next;
}

Ref<FlxTween> FlxTween::wait(double delay) {
    // A number tween from 0 to 0 serves as a plain pause in the chain.
    return then(owner().num(0, 0, delay));
}

void FlxTween::destroy() {
    if (destroyed) return;
    Ref<FlxTween> keep = weak_from_this().lock();
    // Set before the removal, so a nested destroy() or cancel() returns at once.
    destroyed = true;
    if (inManager) owner().remove(*this, false);
    active = false;
    ease = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    // Unlike cancel(), this drops the queued tweens without starting them.
    chain.clear();
}
