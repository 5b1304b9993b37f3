/*
 * Keeps a sprite's own fields and those of its members in step by comparing the sprite with a
 * snapshot of what the members were last given. sync() works out the difference, applies it to the
 * members, takes a new snapshot and measures width and height again. The setters call it at once,
 * while plain assignments wait for the next update, draw, add, insert or remove. Members hold
 * world coordinates, so an added sprite is shifted by the group's whole position once and by
 * differences from then on.
 */
#pragma once
// A sprite made of sprites: a group that moves, fades, hides and re-targets its members together.
// Position, alpha, visibility, scroll factor and cameras set on the group (by setter or by plain
// assignment, picked up at the next update or draw) are passed on to every member; members added
// later are placed relative to the group.

#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

template <typename T = FlxSprite>
class FlxTypedSpriteGroup : public FlxSprite {
    static_assert(std::is_base_of_v<FlxSprite, T>, "sprite group members are sprites");

public:
    explicit FlxTypedSpriteGroup(double x = 0, double y = 0, int maxSize = 0)
        : FlxSprite(x, y), group(make<FlxTypedGroup<T>>(maxSize)) {
        // The snapshot starts at the constructor's position; otherwise the first sync would take
        // that position for a move.
        remember();
    }

    Ref<FlxTypedGroup<T>> group;

    std::vector<Ref<T>>& members() { return group->members; }
    int length() const { return group->length(); }

    Ref<T> add(Ref<T> sprite) {
        // Pending changes go to the existing members first. With x assigned from 0 to 10 and not
        // yet synced, place() would shift the newcomer by 10 and the next sync by 10 again.
        sync();
        if (!sprite || group->contains(sprite)) return group->add(sprite);
        place(sprite);
        return group->add(sprite);
    }
    Ref<T> insert(int position, Ref<T> sprite) {
        sync();
        // Null and repeated sprites skip place(): a member must not be offset twice.
        if (!sprite || group->contains(sprite)) return group->insert(position, sprite);
        place(sprite);
        return group->insert(position, sprite);
    }
    // The member keeps its place on screen and its own camera list.
    Ref<T> remove(const Ref<T>& sprite, bool splice = false) {
        sync();
        auto removed = group->remove(sprite, splice);
        if (removed) {
            removed->x -= x;
            removed->y -= y;
            removed->cameras.reset();
        }
        return removed;
    }
    void clear() { group->clear(); }
    template <typename F>
    void forEach(F&& fn) {
        for (size_t i = 0; i < group->members.size(); ++i)
            if (auto m = group->members[i]) fn(m);
    }

    void setPosition(double nx = 0, double ny = 0) override {
        x = nx;
        y = ny;
        sync();
    }
    void setAlpha(double a) {
        alpha = a;
        sync();
    }
    void setVisible(bool v) {
        visible = v;
        sync();
    }
    void setCameras(std::vector<Ref<FlxCamera>> list) {
        FlxBasic::setCameras(std::move(list));
        sync();
    }

    // Extent of the members' hitboxes.
    double findMinX() const {
        return extent([](const T& m) { return m.x; }, true);
    }
    double findMaxX() const {
        return extent([](const T& m) { return m.x + m.width; }, false);
    }
    double findMinY() const {
        return extent([](const T& m) { return m.y; }, true);
    }
    double findMaxY() const {
        return extent([](const T& m) { return m.y + m.height; }, false);
    }

    // Passes on what changed on the group since the last call.
    void sync() {
        double dx = x - lastX, dy = y - lastY;
        double a = std::clamp(alpha, 0.0, 1.0);
        // Alpha is compared clamped, so going from 1 to 3 counts as no change.
        bool alphaChanged = a != lastAlpha, visibleChanged = visible != lastVisible;
        bool scrollChanged = scrollFactor != lastScroll, camerasChanged = cameras != lastCameras;
        if (dx != 0 || dy != 0 || alphaChanged || visibleChanged || scrollChanged || camerasChanged) {
            // Members keep their alpha relative to each other: when the group goes from 1 to 0.5,
            // a member at 0.8 goes to 0.4. From 0 no ratio can be recovered, so the members all
            // take the group's new alpha.
            double factor = lastAlpha > 0 ? a / lastAlpha : 0;
            forEach([&](const Ref<T>& m) {
                m->x += dx;
                m->y += dy;
                if (alphaChanged) m->alpha = lastAlpha > 0 ? m->alpha * factor : a;
                if (visibleChanged) m->visible = visible;
                if (scrollChanged) m->scrollFactor = scrollFactor;
                if (camerasChanged) m->cameras = cameras;
            });
        }
        remember();
        // Measured even when nothing was passed on, since members can move on their own. Members
        // spanning 10 to 30 and 40 to 45 give a width of 35. If the list holds nothing but null
        // slots, the extent is infinite and the old size stays.
        if (group->length() > 0) {
            double minX = findMinX(), minY = findMinY();
            if (std::isfinite(minX)) width = findMaxX() - minX;
            if (std::isfinite(minY)) height = findMaxY() - minY;
        }
    }

    void update(double elapsed) override {
        if (destroyed) return;
        // Hands on earlier assignments before the members update; the closing sync passes on the
        // motion and measures the members where they ended up.
        sync();
        group->update(elapsed);
        // The group's own motion (a text rising and falling under acceleration); the members follow
        // through the sync.
        if (moves) updateMotion(elapsed);
        sync();
    }
    void draw() override {
        if (destroyed) return;
        sync();
        group->draw();
    }
    void destroy() override {
        if (destroyed) return;
        group->destroy();
        FlxSprite::destroy();
    }
    void kill() override {
        FlxSprite::kill();
        group->kill();
    }
    void revive() override {
        FlxSprite::revive();
        group->revive();
    }
    std::string_view className() const override { return "flixel.group.FlxTypedSpriteGroup"; }

private:
    // What the members were last given, written by remember() alone; lastAlpha is held clamped.
    double lastX = 0, lastY = 0, lastAlpha = 1;
    bool lastVisible = true;
    FlxPoint lastScroll{1, 1};
    std::shared_ptr<std::vector<Ref<FlxCamera>>> lastCameras;

    void remember() {
        lastX = x;
        lastY = y;
        lastAlpha = std::clamp(alpha, 0.0, 1.0);
        lastVisible = visible;
        lastScroll = scrollFactor;
        lastCameras = cameras;
    }
    void place(const Ref<T>& sprite) {
        sprite->x += x;
        sprite->y += y;
        sprite->alpha *= std::clamp(alpha, 0.0, 1.0);
        sprite->scrollFactor = scrollFactor;
        if (cameras) sprite->cameras = cameras;
    }
    template <typename F>
    double extent(F&& edge, bool lowest) const {
        // Starts from the infinity that loses to any finite edge, which is also the result when
        // there is no member.
        double v =
            lowest ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
        for (const auto& m : group->members)
            if (m) v = lowest ? std::min(v, edge(*m)) : std::max(v, edge(*m));
        return v;
    }
};
