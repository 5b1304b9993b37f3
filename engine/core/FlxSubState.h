#pragma once
// A state opened over another one (pause menus, overlays). create() runs only on its first opening;
// close() asks the parent to close it at the parent's next tryUpdate.

#include "core/FlxState.h"

#include <cstdint>
#include <functional>

class FlxSubState : public FlxState {
public:
    explicit FlxSubState(std::uint32_t bgColor = 0);

    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.FlxSubState"; }

    // Closes this substate if it is its parent's current one.
    void close();

    // Own colour, filled over this substate's cameras before it draws (default transparent).
    std::uint32_t getBgColor() const override { return bgColor; }
    void setBgColor(std::uint32_t color) override { bgColor = color; }

    FlxState* parentState() const { return parent.lock().get(); }

private:
    friend class FlxState;
    std::uint32_t bgColor = 0;
    WeakRef<FlxState> parent;
    bool created = false;
};
