/*
 * Passes widget events on to the UI state and keeps one focus shared by all pages. The focus is a
 * weak pointer, so it never keeps a widget alive, and a destroyed holder is dropped when next
 * asked for. A page that contains the holder updates its members itself instead of leaving that to
 * the group.
 */
#include "ui/FlxUI.h"

#include "ui/FlxUIState.h"
#include "ui/UIMouse.h"

namespace {
std::weak_ptr<FlxBasic>& focus() {
    static std::weak_ptr<FlxBasic> f;
    return f;
}
} // namespace

void FlxUI::event(const std::string& name, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) {
    FlxUIState::event(name, sender, data, params);
}

void FlxUI::forceFocus(bool value, FlxBasic* widget) {
    if (value) {
        focus() = widget ? widget->weak_from_this() : std::weak_ptr<FlxBasic>();
    } else if (focus().lock().get() == widget) {
        focus().reset();
    }
}

FlxBasic* FlxUI::focusedWidget() {
    auto f = focus().lock();
    if (f && f->destroyed) {
        focus().reset();
        return nullptr;
    }
    return f.get();
}

void FlxUI::update(double elapsed) {
    FlxBasic* held = focusedWidget();
    if (!held || destroyed || !containsDeep(held)) {
        FlxUIGroup::update(elapsed);
        return;
    }
    // The branch holding the focus updates as usual; the rest update without the mouse.
    sync();
    // A copy, because a member's update may add or remove members during the loop.
    auto snapshot = members();
    for (const auto& m : snapshot) {
        if (!m || !m->exists || !m->active) continue;
        auto* inner = dynamic_cast<FlxUIGroup*>(m.get());
        if (m.get() == held || (inner && inner->containsDeep(held))) {
            m->update(elapsed);
        } else {
            // Lives to the end of this branch, so it covers just this member's update.
            UIMouse::Block block;
            m->update(elapsed);
        }
    }
    sync();
}
