/*
 * Writes interpolated values into fields of a weakly held target. Named paths wait in `named`
 * until the first update past the delay, when capture() turns them into accessors in `properties`
 * and records the starting values; ready-made accessors go into `properties` at once.
 */
#include "tween/VarTween.h"

#include "core/FlxBasic.h"
#include "tween/TweenTarget.h"
#include "util/Trace.h"

VarTween::VarTween(const Ref<FlxBasic>& object, std::vector<std::pair<std::string, double>> values,
                   double duration, const TweenOptions& options, FlxTweenManager* manager)
    : FlxTween(options, duration, manager), target(object), hasTarget(true), basic(object.get()),
      named(std::move(values)) {
    // hasTarget stays true for a null object, so targetAlive() fails and `basic` is never
    // dereferenced.
    if (!object) trace("FlxTween.tween: no object to tween");
}

VarTween::VarTween(std::weak_ptr<void> owner, std::vector<TweenField> fields, double duration,
                   const TweenOptions& options, FlxTweenManager* manager)
    : FlxTween(options, duration, manager), target(std::move(owner)) {
    // An empty owner (never set, not merely expired) means the accessors need no keeper.
    std::weak_ptr<void> none;
    hasTarget = target.owner_before(none) || none.owner_before(target);
    for (auto& field : fields) properties.push_back({std::move(field), 0, 0});
}

// The lock comes first because `basic` is a plain pointer, valid only while the owner lives. The
// caller keeps `holder` so that the target outlasts the writes.
bool VarTween::targetAlive(std::shared_ptr<void>& holder) const {
    if (!hasTarget) return true;
    holder = target.lock();
    if (!holder) return false;
    return !(basic && basic->destroyed);
}

// Runs once. A path that cannot be resolved is traced and dropped while the others go on. A field
// at 2 with end 5 gets range 3, so scale 0.5 writes 3.5.
void VarTween::capture() {
    captured = true;
    for (auto& [path, end] : named) {
        std::optional<TweenField> field = TweenTarget::resolve(*basic, path);
        if (!field) {
            trace("FlxTween.tween: \"" + path + "\" is not a numeric field of " +
                  std::string(basic->className()));
            continue;
        }
        field->name = path;
        field->end = end;
        properties.push_back({std::move(*field), 0, 0});
    }
    named.clear();
    for (auto& p : properties) {
        p.start = p.field.get ? p.field.get() : 0;
        p.range = p.field.end - p.start;
    }
}

void VarTween::update(double elapsed) {
    FlxTween::update(elapsed);
    if (destroyed || !inManager || !pastDelay()) return;
    std::shared_ptr<void> holder;
    if (!targetAlive(holder)) return;
    if (!captured) capture();
    for (auto& p : properties) {
        if (!p.field.set) continue;
        // The last update writes the end exactly, whatever the ease does near 1.
        p.field.set(finished && !backward ? p.field.end : p.start + p.range * scale);
    }
}

bool VarTween::isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const {
    // Without an owner there is nothing to compare, so such a tween matches no object.
    if (!hasTarget || !sameOwner(target, object)) return false;
    if (field.empty()) return true;
    auto moves = [&](const std::string& name) {
        // A tween of "scale.x" moves "scale" too.
        return name == field || (name.size() > field.size() && name.compare(0, field.size(), field) == 0 &&
                                 name[field.size()] == '.');
    };
    // Before capture the names are in `named`, afterwards in `properties`, so both are searched.
    // "scale" matches "scale.x" but not "scaleX".
    for (auto& [name, end] : named)
        if (moves(name)) return true;
    for (auto& p : properties)
        if (moves(p.field.name)) return true;
    return false;
}

void VarTween::destroy() {
    FlxTween::destroy();
    properties.clear();
    named.clear();
    target.reset();
    basic = nullptr;
}
