/*
 * Lets scripts start and cancel tweens and timers by tag. A start call finds its target, hands the
 * engine a completion callback and keeps the running tween or timer in the play screen's maps,
 * where cancelling looks for it. On completion the callback takes the tag out of the map and sends
 * the scripts an event; which of the two comes first differs between property tweens and the
 * others, and decides what becomes of a tween started from that event under the same tag.
 */
#include "scripting/TweenCallbacks.h"

#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "scripting/ScriptNumbers.h"
#include "scripting/ZardleLua.h"

#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "tween/ColorTween.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "tween/VarTween.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>

namespace {

using A = LuaCallbacks;

// The object a tween writes and the path of the value below it: a value that is no object of its
// own (a sprite's scale) is moved through the nearest object above it ("scale.x").
struct TweenTarget {
    // Null when nothing was found; objectTween then reports the path and starts nothing.
    Ref<FlxBasic> object;
    // Either empty or ending in a dot, so a property name can be appended directly.
    std::string prefix;
};

// For "box.scale" the scale is found but is no object, so the path is cut to "box", which is one;
// the prefix becomes "scale." and doTweenX then moves "scale.x" of the box.
TweenTarget resolve(const std::string& tag, const std::string& path) {
    const Dynamic found = ZardleLua::tweenShit(tag, path);
    if (found.isNull()) return {};
    if (auto object = found.asRef()) return {object, ""};
    const std::vector<std::string> segments = StringTools::split(StringTools::replace(path, " ", ""), ".");
    // Tries the longest head first, so the nearest object above the value wins. Stopping at 1
    // keeps the head from being empty and the unsigned counter from passing below 0; a path of one
    // segment skips the loop.
    for (size_t n = segments.size() - 1; n >= 1; --n) {
        const std::vector<std::string> head(segments.begin(), segments.begin() + static_cast<long>(n));
        if (auto object = ZardleLua::tweenShit(tag, StringTools::join(head, ".")).asRef()) {
            const std::vector<std::string> rest(segments.begin() + static_cast<long>(n), segments.end());
            return {object, StringTools::join(rest, ".") + "."};
        }
    }
    return {};
}

// The target value a script gave: a number, or a text that reads as one.
double targetValue(const Dynamic& value) {
    // The text "1.5" gives 1.5. A text that parses to NaN, a missing value or another type gives
    // 0, so NaN never becomes a tween's goal.
    if (value.isInt() || value.isFloat()) return value.toFloat();
    if (const std::string* text = value.stringPtr()) {
        const double n = Std::parseFloat(*text);
        if (!std::isnan(n)) return n;
    }
    return 0;
}

// Read afresh at each use, since callbacks run long after the call that made them and the screen
// may have changed or gone.
PlayState* play() {
    return PlayState::instance;
}

// Completion: the event, then the tag leaves the map (so a tween started under the same tag from
// the event is not found by tag afterwards).
TweenOptions options(const std::string& tag, const std::string& ease) {
    TweenOptions o;
    o.ease = ZardleLua::getFlxEaseByString(ease);
    // The tag is captured by value because the script's call has ended by the time the tween
    // completes.
    o.onComplete = [tag](FlxTween&) {
        if (PlayState* screen = play()) {
            screen->callOnLuas("onTweenCompleted", {Dynamic(tag)});
            // Asks for the screen again, as a script may have closed it while handling the event.
            if (PlayState* still = play()) still->modchartTweens.erase(tag);
        }
    };
    return o;
}

// Builds the callback for one property. Script order is tag, path, goal, seconds, ease.
LuaCallback objectTween(ZardleLua* self, const std::string& property) {
    return [self, property](const LuaArgs& a) {
        PlayState* screen = play();
        if (!screen) return Dynamic();
        const std::string tag = A::textArg(a, 0), path = A::textArg(a, 1);
        const TweenTarget target = resolve(tag, path);
        if (!target.object) {
            self->luaTrace("Couldnt find object: " + path);
            return Dynamic();
        }
        // The map entry is what cancelTween finds later. The property joins the prefix here: ""
        // and "x" give "x", "scale." and "x" give "scale.x".
        screen->modchartTweens[tag] =
            FlxTween::tween(target.object, {{target.prefix + property, targetValue(A::arg(a, 2))}},
                            A::numberArg(a, 3), options(tag, A::textArg(a, 4)));
        return Dynamic();
    };
}

// Like objectTween, but the second argument is a receptor's index instead of a path, and a missing
// target is passed over without a message.
LuaCallback noteTween(const std::string& property) {
    return [property](const LuaArgs& a) {
        PlayState* screen = play();
        if (!screen) return Dynamic();
        const std::string tag = A::textArg(a, 0);
        // Comes before the look-ups, so an earlier tween of this tag is stopped even when no
        // receptor is there to move.
        ZardleLua::cancelTween(tag);
        const auto& receptors = screen->strumLineNotes;
        // No receptors yet (before the countdown): nothing to move, and no remainder by 0.
        if (!receptors || receptors->length() == 0) return Dynamic();
        // Negative numbers become 0 and large ones wrap round: with 8 receptors, 9 means 1 and -3
        // means 0. Clamping comes first because a negative remainder would be no valid index.
        const int index = std::max(A::intArg(a, 1), 0) % receptors->length();
        Ref<StrumNote> receptor = receptors->members[static_cast<size_t>(index)];
        // A slot of the group can be empty, so the member is tested as well as the index.
        if (!receptor) return Dynamic();
        screen->modchartTweens[tag] = FlxTween::tween(receptor, {{property, targetValue(A::arg(a, 2))}},
                                                      A::numberArg(a, 3), options(tag, A::textArg(a, 4)));
        return Dynamic();
    };
}

} // namespace

std::map<std::string, LuaCallback> TweenCallbacks::make(ZardleLua& host) {
    ZardleLua* self = &host;
    std::map<std::string, LuaCallback> f;
    f["doTweenX"] = objectTween(self, "x");
    f["doTweenY"] = objectTween(self, "y");
    f["doTweenAngle"] = objectTween(self, "angle");
    f["doTweenAlpha"] = objectTween(self, "alpha");
    f["doTweenZoom"] = objectTween(self, "zoom");
    f["doTweenColor"] = [self](const LuaArgs& a) {
        PlayState* screen = play();
        if (!screen) return Dynamic();
        const std::string tag = A::textArg(a, 0), path = A::textArg(a, 1);
        const Dynamic found = ZardleLua::tweenShit(tag, path);
        if (found.isNull()) {
            self->luaTrace("Couldnt find object: " + path);
            return Dynamic();
        }
        const Ref<FlxBasic> target = found.asRef();
        uint32_t from = 0;
        if (auto sprite = std::dynamic_pointer_cast<FlxSprite>(target)) {
            // Opacity 0.5 gives 127.5, rounded to 128 or 0x80, so a white sprite starts from
            // 0x80FFFFFF. The clamp keeps an opacity outside 0 to 1 from spilling over the byte.
            const double alpha = std::clamp(std::round(sprite->alpha * 255), 0.0, 255.0);
            from = (sprite->color & 0xFFFFFF) | (static_cast<uint32_t>(alpha) << 24);
        }
        // Built by hand instead of through options(), whose callback sends the event before it
        // erases the tag.
        TweenOptions o;
        o.ease = ZardleLua::getFlxEaseByString(A::textArg(a, 4));
        // Colour tweens leave the map before the event: one started from the event stays there.
        o.onComplete = [tag](FlxTween&) {
            if (PlayState* now = play()) {
                now->modchartTweens.erase(tag);
                now->callOnLuas("onTweenCompleted", {Dynamic(tag)});
            }
        };
        screen->modchartTweens[tag] =
            FlxTween::color(std::dynamic_pointer_cast<FlxSprite>(target), A::numberArg(a, 3), FlxColor(from),
                            FlxColor(ScriptNumbers::readColor(A::arg(a, 2))), o);
        return Dynamic();
    };
    f["noteTweenX"] = noteTween("x");
    f["noteTweenY"] = noteTween("y");
    f["noteTweenAngle"] = noteTween("angle");
    f["noteTweenDirection"] = noteTween("direction");
    f["noteTweenAlpha"] = noteTween("alpha");
    f["cancelTween"] = [](const LuaArgs& a) {
        ZardleLua::cancelTween(A::textArg(a, 0));
        return Dynamic();
    };
    f["runTimer"] = [](const LuaArgs& a) {
        PlayState* screen = play();
        if (!screen) return Dynamic();
        const std::string tag = A::textArg(a, 0);
        // Stops a timer already running under the tag, whose callback would otherwise go on and
        // erase the new timer's entry.
        ZardleLua::cancelTimer(tag);
        auto timer = ::make<FlxTimer>();
        // The last loop's tag leaves the map before the event, so a timer started from it stays.
        timer->start(
            A::numberArg(a, 1, 1),
            [tag](FlxTimer& t) {
                // With three loops the event is sent three times, and the tag stays in the map,
                // open to cancelTimer, until the third.
                if (t.finished)
                    if (PlayState* now = play()) now->modchartTimers.erase(tag);
                // The screen is fetched separately here because this part runs on unfinished loops
                // too.
                if (PlayState* now = play())
                    now->callOnLuas("onTimerCompleted",
                                    {Dynamic(tag), Dynamic(t.loops), Dynamic(t.loopsLeft())});
            },
            A::intArg(a, 2, 1));
        // Keeps a shared reference to the timer, so it can be cancelled by tag after this call has
        // returned.
        screen->modchartTimers[tag] = timer;
        return Dynamic();
    };
    f["cancelTimer"] = [](const LuaArgs& a) {
        ZardleLua::cancelTimer(A::textArg(a, 0));
        return Dynamic();
    };
    return f;
}
