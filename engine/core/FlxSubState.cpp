#include "core/FlxSubState.h"

FlxSubState::FlxSubState(std::uint32_t bgColor) : bgColor(bgColor) {}

void FlxSubState::draw() {
    if (destroyed) return;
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
