/*
 * Turns the eased scale into a number between two ends and passes it to a callback.
 */
#include "tween/NumTween.h"

NumTween::NumTween(double from, double to, double duration, const TweenOptions& options,
                   std::function<void(double)> fn, FlxTweenManager* manager)
    : FlxTween(options, duration, manager), value(from), from(from), range(to - from), fn(std::move(fn)) {}

void NumTween::update(double elapsed) {
    FlxTween::update(elapsed);
    // The base step may have run a callback that cancelled this tween.
    if (destroyed || !inManager) return;
    // Also during the delay, with the value of the start.
    value = from + range * scale;
    if (fn) {
        // The function may cancel this tween, and destroy() clears `fn` while it is still
        // executing.
        auto copy = fn;
        copy(value);
    }
}

void NumTween::destroy() {
    FlxTween::destroy();
    fn = nullptr;
}
