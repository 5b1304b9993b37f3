#pragma once
// The root of every engine object: flags, a unique id, the camera list, and the update/draw/destroy
// life cycle. destroy() leaves a valid, inert object: calling it twice, or calling anything on a
// destroyed object, is harmless.

#include "core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

class FlxCamera;
class FlxGroupBase;

class FlxBasic : public std::enable_shared_from_this<FlxBasic> {
public:
    FlxBasic();
    virtual ~FlxBasic();
    FlxBasic(const FlxBasic&) = delete;
    FlxBasic& operator=(const FlxBasic&) = delete;

    // Global counter, one id per object made.
    int ID;
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    // Set by destroy(); a destroyed object does nothing in update or draw.
    bool destroyed = false;

    // Own camera list, or null for the current default draw list at draw time.
    std::shared_ptr<std::vector<Ref<FlxCamera>>> cameras;
    // The list this object draws to now: its own, else the default one.
    const std::vector<Ref<FlxCamera>>& getCameras() const;
    void setCameras(std::vector<Ref<FlxCamera>> list);
    // Shorthand for the first camera of getCameras(), or null.
    Ref<FlxCamera> getCamera() const;
    void setCamera(Ref<FlxCamera> camera);

    virtual void update(double elapsed) {}
    virtual void draw() {}
    virtual void kill();
    virtual void revive();
    virtual void destroy();

    // The dotted class name used by reflection and scripts ("flixel.FlxSprite").
    virtual std::string_view className() const { return "flixel.FlxBasic"; }

    // The group whose members stand for this object in overlap tests and deep walks: groups return
    // themselves, wrappers around a group (sprite groups) may return that group.
    virtual FlxGroupBase* memberGroup() { return nullptr; }

    template <typename T>
    Ref<T> refAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    static int idCounter;

    // The list used by objects without their own cameras. The camera front end fills it; while a
    // group with its own cameras draws, it stands in as its members' default.
    static std::vector<Ref<FlxCamera>>& defaultCameras();
};
