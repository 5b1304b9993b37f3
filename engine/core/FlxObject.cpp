#include "core/FlxObject.h"

#include "core/FlxG.h"
#include "graphics/FlxCamera.h"

namespace {

// The new velocity of one axis after elapsed seconds: acceleration wins over drag, drag never
// crosses zero, and the result is held within max (max 0 = no limit). Inlined: it runs three times
// per moving object per frame.
[[gnu::always_inline]] inline double computeVelocity(double velocity, double acceleration, double drag,
                                                     double max, double elapsed) {
    if (acceleration != 0) {
        velocity += acceleration * elapsed;
    } else if (drag != 0) {
        double d = drag * elapsed;
        if (velocity - d > 0)
            velocity -= d;
        else if (velocity + d < 0)
            velocity += d;
        else
            velocity = 0;
    }
    if (velocity != 0 && max != 0) {
        if (velocity > max)
            velocity = max;
        else if (velocity < -max)
            velocity = -max;
    }
    return velocity;
}

} // namespace

FlxObject::FlxObject(double x, double y, double width, double height)
    : x(x), y(y), width(width), height(height), last(x, y) {}

void FlxObject::update(double elapsed) {
    if (destroyed) return;
    last.set(x, y);
    if (moves) updateMotion(elapsed);
}

void FlxObject::updateMotion(double elapsed) {
    // Position moves by the mean of the old and new velocity (exact under constant acceleration).
    double newAngular =
        computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed);
    angle += (angularVelocity + newAngular) / 2 * elapsed;
    angularVelocity = newAngular;

    double newX = computeVelocity(velocity.x, acceleration.x, drag.x, maxVelocity.x, elapsed);
    x += (velocity.x + newX) / 2 * elapsed;
    velocity.x = newX;

    double newY = computeVelocity(velocity.y, acceleration.y, drag.y, maxVelocity.y, elapsed);
    y += (velocity.y + newY) / 2 * elapsed;
    velocity.y = newY;
}

void FlxObject::setPosition(double nx, double ny) {
    x = nx;
    y = ny;
}

void FlxObject::setSize(double w, double h) {
    width = w;
    height = h;
}

FlxPoint FlxObject::getMidpoint() const {
    return {x + width / 2, y + height / 2};
}

FlxObject& FlxObject::screenCenter(FlxAxes axes) {
    if (hasX(axes)) x = (FlxG::width - width) / 2;
    if (hasY(axes)) y = (FlxG::height - height) / 2;
    return *this;
}

bool FlxObject::overlapsPoint(const FlxPoint& p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

void FlxObject::hurt(double damage) {
    health -= damage;
    if (health <= 0) kill();
}

FlxPoint FlxObject::getScreenPosition(const Ref<FlxCamera>& camera) const {
    const Ref<FlxCamera>& cam = camera ? camera : FlxG::camera;
    if (!cam) return {x, y};
    return {x - cam->scroll.x * scrollFactor.x, y - cam->scroll.y * scrollFactor.y};
}
