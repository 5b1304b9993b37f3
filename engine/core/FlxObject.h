#pragma once
// A basic with a position, a hitbox, motion and a scroll factor.

#include "core/FlxAxes.h"
#include "core/FlxBasic.h"
#include "core/FlxPoint.h"
#include "core/FlxRect.h"

class FlxObject : public FlxBasic {
public:
    FlxObject(double x = 0, double y = 0, double width = 0, double height = 0);

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Degrees, clockwise.
    double angle = 0;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;

    FlxPoint velocity;
    FlxPoint acceleration;
    FlxPoint drag;
    FlxPoint maxVelocity{10000, 10000};
    FlxPoint scrollFactor{1, 1};
    FlxPoint last;
    bool moves = true;
    bool immovable = false;
    double mass = 1;
    double elasticity = 0;
    double health = 1;

    void update(double elapsed) override;
    std::string_view className() const override { return "flixel.FlxObject"; }

    virtual void setPosition(double nx = 0, double ny = 0);
    void setSize(double w, double h);
    // (x, y) minus the camera scroll times the scroll factor; the main camera when null.
    virtual FlxPoint getScreenPosition(const Ref<FlxCamera>& camera = nullptr) const;
    // Hitbox centre.
    FlxPoint getMidpoint() const;
    virtual FlxObject& screenCenter(FlxAxes axes = FlxAxes::XY);
    bool overlapsPoint(const FlxPoint& p) const;
    virtual void hurt(double damage);

protected:
    void updateMotion(double elapsed);
};
