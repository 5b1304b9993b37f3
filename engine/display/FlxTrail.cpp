/*
 * Records the target's pose every few updates and shows the records on a row of sprite copies.
 * Records are kept newest first, and copy i takes record i, so the copies nearest the target show
 * its latest poses. changeLength() keeps the number of copies equal to trailLen and the records no
 * more than that. The target is held weakly, so the trail does not keep it alive.
 */
#include "display/FlxTrail.h"

#include "util/Reflection.h"

#include <algorithm>

FlxTrail::FlxTrail(const Ref<FlxSprite>& t, const std::string& g, int len, int d, double a, double diff)
    : target(t), delay(std::max(0, d)), graphic(g), trailLen(std::max(0, len)), startAlpha(a),
      alphaDiff(diff) {
    changeLength(trailLen);
}

// The offset, origin, antialiasing and scroll factor are read from the target only here; later
// changes to them do not reach existing copies.
Ref<FlxSprite> FlxTrail::makeCopy(int index) {
    auto copy = make<FlxSprite>();
    auto t = target.lock();
    if (!graphic.empty())
        copy->loadGraphic(graphic);
    else if (t && t->getFrames())
        copy->setFrames(t->getFrames());
    if (t) {
        copy->offset = t->offset;
        copy->origin = t->origin;
        copy->antialiasing = t->antialiasing;
        copy->scrollFactor = t->scrollFactor;
    }
    // With the defaults copy 0 gets 0.4 and copy 3 gets 0.4 - 0.05 * 3 = 0.25.
    copy->alpha = startAlpha - alphaDiff * index;
    // Hidden until update() has a record for it.
    copy->visible = false;
    return copy;
}

void FlxTrail::changeLength(int len) {
    trailLen = std::max(0, len);
    while (int(members().size()) > trailLen) {
        auto last = members().back();
        remove(last, true);
        if (last) last->destroy();
    }
    while (int(members().size()) < trailLen) {
        // The current count is the new copy's index, so a trail that grows continues the same
        // alpha steps.
        auto copy = makeCopy(int(members().size()));
        group->add(copy); // absolute positions: the trail group itself stays at (0, 0)
    }
    while (int(records.size()) > trailLen) records.pop_back();
}

void FlxTrail::resetTrail() {
    records.clear();
    counter = 0;
    for (auto& m : members())
        if (m) m->visible = false;
}

void FlxTrail::update(double elapsed) {
    if (destroyed) return;
    auto t = target.lock();
    // With a delay of 3 a record is taken on the third, sixth and ninth update; 0 and 1 both mean
    // every update. The counter stands still while the target is gone.
    if (t && ++counter >= delay && trailLen >= 1) {
        counter = 0;
        Record r;
        r.position.set(t->x, t->y);
        r.angle = t->angle;
        r.scale = t->scale;
        r.frame = t->animation.getFrameIndex();
        r.flipX = t->flipX;
        r.flipY = t->flipY;
        records.push_front(r);
        while (int(records.size()) > trailLen) records.pop_back();
        // While the trail fills up there are fewer records than copies, and the rest stay hidden.
        for (size_t i = 0; i < records.size() && i < members().size(); i++) {
            auto& m = members()[i];
            if (!m) continue;
            const Record& rec = records[i];
            if (xEnabled) m->x = rec.position.x;
            if (yEnabled) m->y = rec.position.y;
            if (rotationsEnabled) m->angle = rec.angle;
            if (scalesEnabled) m->scale = rec.scale;
            if (framesEnabled && m->numFrames() > 0) m->animation.setFrameIndex(rec.frame);
            m->flipX = rec.flipX;
            m->flipY = rec.flipY;
            m->visible = true;
        }
    }
    group->update(elapsed);
}

REFLECT_CLASS(FlxTrail, "flixel.addons.effects.FlxTrail", "flixel.group.FlxSpriteGroup") {
    r.field("delay", &FlxTrail::delay);
    r.field("xEnabled", &FlxTrail::xEnabled);
    r.field("yEnabled", &FlxTrail::yEnabled);
    r.field("rotationsEnabled", &FlxTrail::rotationsEnabled);
    r.field("scalesEnabled", &FlxTrail::scalesEnabled);
    r.field("framesEnabled", &FlxTrail::framesEnabled);
    r.getter("trailLength", [](FlxTrail& t) { return t.trailLength(); });
}
