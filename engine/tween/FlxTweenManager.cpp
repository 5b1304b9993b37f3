/*
 * Keeps the list of registered tweens, steps the active ones and ends those whose run is over. The
 * factories build a tween and pass it to add(), which registers and starts it. An update works in
 * two passes: first the clocks move and values are written, then finish() is called on the tweens
 * that ended. Callbacks may add, cancel or destroy tweens at any point, so the loops here work on
 * copied lists or re-read the size, and hold a strong reference to the tween in hand.
 */
#include "tween/FlxTweenManager.h"

#include <algorithm>
#include <limits>

FlxTweenManager::~FlxTweenManager() {
    // A caller may still hold a reference to a tween, so each one is told it is no longer
    // registered; it is not destroyed here.
    for (auto& tween : tweens) tween->inManager = false;
}

Ref<VarTween> FlxTweenManager::tween(const Ref<FlxBasic>& object,
                                     std::vector<std::pair<std::string, double>> values, double duration,
                                     const TweenOptions& options) {
    auto t = make<VarTween>(object, std::move(values), duration, options, this);
    add(t, true);
    return t;
}

Ref<VarTween> FlxTweenManager::tweenFields(std::weak_ptr<void> owner, std::vector<TweenField> fields,
                                           double duration, const TweenOptions& options) {
    auto t = make<VarTween>(std::move(owner), std::move(fields), duration, options, this);
    add(t, true);
    return t;
}

Ref<NumTween> FlxTweenManager::num(double from, double to, double duration, const TweenOptions& options,
                                   std::function<void(double)> fn) {
    auto t = make<NumTween>(from, to, duration, options, std::move(fn), this);
    add(t, true);
    return t;
}

Ref<ColorTween> FlxTweenManager::color(const Ref<FlxBasic>& sprite, double duration, FlxColor fromColor,
                                       FlxColor toColor, const TweenOptions& options) {
    auto t = make<ColorTween>(sprite, duration, fromColor, toColor, options, this);
    add(t, true);
    return t;
}

Ref<AngleTween> FlxTweenManager::angle(const Ref<FlxObject>& sprite, double from, double to, double duration,
                                       const TweenOptions& options) {
    auto t = make<AngleTween>(sprite, from, to, duration, options, this);
    add(t, true);
    return t;
}

// A null or destroyed tween comes back untouched, neither registered nor started.
Ref<FlxTween> FlxTweenManager::add(const Ref<FlxTween>& tween, bool start) {
    if (!tween || tween->destroyed) return tween;
    if (!tween->inManager) {
        tween->manager = this;
        // Set before start() below, which registers a tween that is not yet in its manager;
        // otherwise the tween could enter the list twice.
        tween->inManager = true;
        tweens.push_back(tween);
    }
    if (start) tween->start();
    return tween;
}

void FlxTweenManager::remove(FlxTween& tween, bool destroy) {
    auto it =
        std::find_if(tweens.begin(), tweens.end(), [&](const Ref<FlxTween>& t) { return t.get() == &tween; });
    if (it != tweens.end()) {
        // The list may own the last reference, and `tween` is used after its slot is gone, so this
        // one keeps it alive to the end of the block. Removing B from [A, B, C, D] leaves [A, D,
        // C].
        Ref<FlxTween> keep = *it;
        // The last tween takes the hole, so removal costs nothing but changes the order.
        *it = std::move(tweens.back());
        tweens.pop_back();
        tween.inManager = false;
        tween.active = false;
        if (destroy) tween.destroy();
        return;
    }
    // A tween that is not in the list is still destroyed when asked, but its flags are left alone.
    if (destroy) tween.destroy();
}

void FlxTweenManager::update(double elapsed) {
    std::vector<Ref<FlxTween>> ended;
    // The size is read again each time: a tween made by a callback during this loop moves this step.
    for (size_t i = 0; i < tweens.size(); ++i) {
        // A copy, not a reference into the vector: a callback may add a tween and reallocate the
        // storage, or remove this one.
        Ref<FlxTween> tween = tweens[i];
        if (!tween->active) continue;
        tween->update(elapsed);
        if (tween->finished && tween->inManager && !tween->destroyed) ended.push_back(std::move(tween));
    }
    // Endings wait until the stepping loop is done, because they take tweens out and reorder the
    // list. The conditions are tested again since the callback of one ending may cancel or destroy
    // a tween later in `ended`.
    for (auto& tween : ended)
        if (tween->finished && tween->inManager && !tween->destroyed) tween->finish();
}

void FlxTweenManager::clear() {
    // The list is detached first, so destroy() runs against an empty manager and cannot disturb
    // this loop.
    std::vector<Ref<FlxTween>> list = std::move(tweens);
    tweens.clear();
    for (auto& tween : list) {
        tween->inManager = false;
        tween->destroy();
    }
}

namespace {
// Returns strong references in a separate list, so callers can cancel or finish tweens while
// walking it. A tween that moves several of the fields is listed once, and a null object matches
// nothing.
std::vector<Ref<FlxTween>> matching(const std::vector<Ref<FlxTween>>& tweens,
                                    const std::shared_ptr<const void>& object,
                                    const std::vector<std::string>& fields) {
    std::vector<Ref<FlxTween>> found;
    if (!object) return found;
    static const std::string ANY;
    for (auto& tween : tweens) {
        bool hit = fields.empty() ? tween->isTweenOf(object, ANY)
                                  : std::any_of(fields.begin(), fields.end(), [&](const std::string& f) {
                                        return tween->isTweenOf(object, f);
                                    });
        if (hit) found.push_back(tween);
    }
    return found;
}
} // namespace

void FlxTweenManager::cancelTweensOf(const std::shared_ptr<const void>& object,
                                     const std::vector<std::string>& fields) {
    for (auto& tween : matching(tweens, object, fields)) tween->cancel();
}

void FlxTweenManager::completeTweensOf(const std::shared_ptr<const void>& object,
                                       const std::vector<std::string>& fields) {
    completeNow(matching(tweens, object, fields));
}

void FlxTweenManager::completeAll() {
    completeNow(tweens);
}

void FlxTweenManager::completeNow(const std::vector<Ref<FlxTween>>& list) {
    // completeAll() passes the member list itself, which finish() changes. Tweens added during the
    // loop, such as a chained one, are not in the copy and so are not completed.
    std::vector<Ref<FlxTween>> copy = list;
    for (auto& tween : copy) {
        // Read on each turn, so a tween cancelled by an earlier callback is passed over, as are
        // paused ones. LOOPING | PINGPONG is 6: a type of 8 gives 0 and runs, 18 (LOOPING with
        // BACKWARD) gives 2 and is skipped.
        if ((tween->type & (FlxTween::LOOPING | FlxTween::PINGPONG)) || !tween->active || !tween->inManager)
            continue;
        // One update long enough to pass any delay and the whole run, then the usual ending.
        tween->update(std::numeric_limits<double>::max());
        if (tween->finished && tween->inManager && !tween->destroyed) tween->finish();
    }
}

void FlxTweenManager::forEach(const std::function<void(FlxTween&)>& fn) const {
    // With a copy, fn may add or remove tweens: added ones are not visited, removed ones still
    // are.
    std::vector<Ref<FlxTween>> list = tweens;
    for (auto& tween : list) fn(*tween);
}
