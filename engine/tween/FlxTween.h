#pragma once
// Tweens: values moved over time along an easing curve, run by a manager before the state.
//
//   FlxTween::tween(sprite, {{"alpha", 0}, {"scale.x", 2}}, 0.5,
//                   {.ease = FlxEase::circOut, .onComplete = [](FlxTween&) { /* done */ }});
//
// Every kind lives in Ref<FlxTween>; the manager holds running tweens, so the caller may keep the
// returned reference or drop it. Targets are held weakly: a tween whose target went away or was
// destroyed still runs its clock and callbacks but writes nothing.

#include "core/Ref.h"
#include "tween/FlxEase.h"
#include "util/FlxColor.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FlxBasic;
class FlxObject;
class FlxTween;
class FlxTweenManager;
class VarTween;
class NumTween;
class ColorTween;
class AngleTween;

// Bits of a tween's type.
struct FlxTweenType {
    // Stays in the manager, inactive, when done; start() runs it again.
    static constexpr int PERSIST = 1;
    // Starts over when done.
    static constexpr int LOOPING = 2;
    // Starts over in the other direction when done.
    static constexpr int PINGPONG = 4;
    // Removed and destroyed when done (the default).
    static constexpr int ONESHOT = 8;
    // Runs from the end to the start.
    static constexpr int BACKWARD = 16;
};

using TweenCallback = std::function<void(FlxTween&)>;

struct TweenOptions {
    // Null is linear.
    EaseFunction ease = nullptr;
    // When the tween first moves after its delay (each run).
    TweenCallback onStart = nullptr;
    // Every update that does not end a run.
    TweenCallback onUpdate = nullptr;
    // At the end of each run.
    TweenCallback onComplete = nullptr;
    double startDelay = 0;
    // Before each run after the first.
    double loopDelay = 0;
    int type = FlxTweenType::ONESHOT;
};

// One numeric value a field tween drives: how to read and write it.
struct TweenField {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
    double end = 0;
};

class FlxTween : public std::enable_shared_from_this<FlxTween> {
public:
    static constexpr int PERSIST = FlxTweenType::PERSIST;
    static constexpr int LOOPING = FlxTweenType::LOOPING;
    static constexpr int PINGPONG = FlxTweenType::PINGPONG;
    static constexpr int ONESHOT = FlxTweenType::ONESHOT;
    static constexpr int BACKWARD = FlxTweenType::BACKWARD;

    FlxTween(const TweenOptions& options, double duration, FlxTweenManager* manager = nullptr);
    virtual ~FlxTween();
    FlxTween(const FlxTween&) = delete;
    FlxTween& operator=(const FlxTween&) = delete;

    // The manager the game updates after the timers, before the state.
    static FlxTweenManager& globalManager();

    // Tweens named fields of `object` ("x", "scale.x") from their values at the first update
    // after the start delay to the given ends.
    static Ref<VarTween> tween(const Ref<FlxBasic>& object,
                               std::vector<std::pair<std::string, double>> values, double duration = 1,
                               const TweenOptions& options = {});
    // Tweens values reached through the given accessors; `owner` keeps them valid (held weakly).
    static Ref<VarTween> tweenFields(std::weak_ptr<void> owner, std::vector<TweenField> fields,
                                     double duration = 1, const TweenOptions& options = {});
    // Calls fn with from + (to − from)·scale on every update, also during the delay.
    static Ref<NumTween> num(double from, double to, double duration = 1, const TweenOptions& options = {},
                             std::function<void(double)> fn = {});
    // Interpolates every channel of two ARGB colours; sets the sprite's color and its alpha
    // (alpha channel / 255). The sprite may be null.
    static Ref<ColorTween> color(const Ref<FlxBasic>& sprite, double duration, FlxColor fromColor,
                                 FlxColor toColor, const TweenOptions& options = {});
    // angle = (from + (to − from)·scale) mod 360, set at creation too. The sprite may be null.
    static Ref<AngleTween> angle(const Ref<FlxObject>& sprite, double from, double to, double duration = 1,
                                 const TweenOptions& options = {});
    // Cancels the global manager's tweens of `object`; with fields, only those moving one of them.
    static void cancelTweensOf(const std::shared_ptr<const void>& object,
                               const std::vector<std::string>& fields = {});
    // Runs the global manager's non-looping tweens of `object` to their end at once.
    static void completeTweensOf(const std::shared_ptr<const void>& object,
                                 const std::vector<std::string>& fields = {});

    // False pauses.
    bool active = false;
    double duration = 0;
    EaseFunction ease = nullptr;
    TweenCallback onStart = nullptr;
    TweenCallback onUpdate = nullptr;
    TweenCallback onComplete = nullptr;
    double startDelay = 0;
    double loopDelay = 0;
    int type = ONESHOT;
    // Eased progress of the current update, 0..1 (1..0 when running backward).
    double scale = 0;
    bool backward = false;
    // Set when a run ends (and by cancel()).
    bool finished = false;
    // Runs completed so far.
    int executions = 0;

    // Linear progress of the current run, 0..1; setting it moves the clock.
    double getPercent() const;
    void setPercent(double value);

    // (Re)starts the clock from the beginning; registers with the manager when not yet in it.
    Ref<FlxTween> start();
    // Ends now: any chained tween starts, then this one leaves its manager. Safe inside callbacks.
    void cancel();
    // Cancels this tween and every tween chained after it, so none of them starts.
    void cancelChain();
    // Runs `next` after this one ends (it leaves its manager until then). Returns `next`.
    Ref<FlxTween> then(const Ref<FlxTween>& next);
    // Waits `delay` seconds after this one ends; chain further tweens on the returned one.
    Ref<FlxTween> wait(double delay);
    // Releases callbacks, chain and target. Calling anything afterwards is harmless.
    virtual void destroy();
    bool isDestroyed() const { return destroyed; }

    // Whether this tween moves `field` of the object (any field when `field` is empty).
    virtual bool isTweenOf(const std::shared_ptr<const void>& /*object*/,
                           const std::string& /*field*/) const {
        return false;
    }

protected:
    friend class FlxTweenManager;
    // One step of the clock; subclasses apply `scale` after calling this.
    virtual void update(double elapsed);
    // Whether the clock is past the delay of the current run.
    bool pastDelay() const { return secondsSinceStart >= delayToUse; }
    FlxTweenManager& owner() const;
    // Whether two references share one owner (an object and a reference into one of its members do).
    static bool sameOwner(const std::weak_ptr<const void>& a, const std::shared_ptr<const void>& b) {
        return b && !a.owner_before(b) && !b.owner_before(a);
    }

    FlxTweenManager* manager;
    bool destroyed = false;
    // Registered with the manager (false once cancelled or removed).
    bool inManager = false;

private:
    // Called by the manager after its update for a tween whose run ended.
    void finish();
    void restart();
    void startChain();
    static void startTweens(const std::vector<Ref<FlxTween>>& list);

    double secondsSinceStart = 0;
    double delayToUse = 0;
    bool running = false;
    std::vector<Ref<FlxTween>> chain;
};

// The kinds, so that their references convert to Ref<FlxTween> wherever this header is seen.
#include "tween/AngleTween.h"
#include "tween/ColorTween.h"
#include "tween/NumTween.h"
#include "tween/VarTween.h"
