/*
 * Gives a message line its look once, then on each update counts its time down, fades it during
 * the last second and finally takes it out of its list and destroys it.
 */
#include "scripting/DebugLuaText.h"

#include "content/Paths.h"

#include "util/Reflection.h"

DebugLuaText::DebugLuaText(const std::string& text, const Ref<FlxTypedGroup<DebugLuaText>>& parentGroup)
    : FlxText(10, 10, 0, text, 16), parentGroup(parentGroup) {
    setFormat(Paths::font("vcr.ttf"), 20, 0xFFFFFFFF, FlxTextAlign::LEFT, FlxTextBorderStyle::OUTLINE,
              0xFF000000);
    scrollFactor.set(0, 0);
    setBorderSize(1);
}

void DebugLuaText::update(double elapsed) {
    FlxText::update(elapsed);
    disableTime -= elapsed;
    if (disableTime <= 0) {
        // Held: the group's slot may be the last owner.
        auto self = std::static_pointer_cast<DebugLuaText>(weak_from_this().lock());
        kill();
        if (auto group = parentGroup.lock(); group && self) group->remove(self);
        destroy();
    } else if (disableTime < 1) {
        // Opacity equals the seconds left: 0.25 s gives a quarter, while above one second alpha
        // stays untouched.
        alpha = disableTime;
    }
}

REFLECT_CLASS(DebugLuaText, "DebugLuaText", "flixel.text.FlxText") {
    r.field("disableTime", &DebugLuaText::disableTime);
}
