#include "core/FlxSubState.h"

#include "graphics/FlxCamera.h"

FlxSubState::FlxSubState(std::uint32_t bgColor) : bgColor(bgColor) {}

void FlxSubState::draw() {
    if (destroyed) return;
    // The substate's own background goes over its cameras before anything of it is drawn.
    if ((bgColor >> 24) != 0)
        for (const auto& cam : getCameras())
            if (cam) cam->fillRect(cam->getViewRect(), bgColor);
    FlxState::draw();
}

void FlxSubState::close() {
    Ref<FlxState> p = parent.lock();
    if (p && p->subState.get() == this) p->closeSubState();
}

void FlxSubState::destroy() {
    if (destroyed) return;
    openCallback = nullptr;
    closeCallback = nullptr;
    parent.reset();
    FlxState::destroy();
}
