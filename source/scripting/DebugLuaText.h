#pragma once
// One line of the play screen's script message list: top left, fixed on screen, gone after six
// seconds (fading through its last one).

#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"

#include <string>

class DebugLuaText : public FlxText {
public:
    DebugLuaText(const std::string& text, const Ref<FlxTypedGroup<DebugLuaText>>& parentGroup);

    void update(double elapsed) override;
    std::string_view className() const override { return "DebugLuaText"; }

    static constexpr double LIFETIME = 6;

    // Seconds left on screen.
    double disableTime = LIFETIME;
    // The list the line takes itself out of; weak, as the list owns the line.
    WeakRef<FlxTypedGroup<DebugLuaText>> parentGroup;
};
