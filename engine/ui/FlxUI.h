#pragma once
// A page of widgets (one tab of a tab menu, say). Widgets report through FlxUI::event, which reaches
// the getEvent of the deepest open UI state. A widget that takes the focus (an open drop-down list)
// announces it with forceFocus; while it holds it, the other widgets of every page that contains it
// take no mouse input. Widgets added straight to a state are not held off.

#include "ui/FlxUIGroup.h"

class FlxUI : public FlxUIGroup {
public:
    explicit FlxUI(double x = 0, double y = 0) : FlxUIGroup(x, y) {}

    static void event(const std::string& name, FlxBasic* sender, const Dynamic& data = Dynamic(),
                      const std::vector<Dynamic>& params = {});
    // Gives the focus to `widget` (true) or takes it back from it (false; only from the widget that
    // holds it).
    static void forceFocus(bool focus, FlxBasic* widget);
    // The widget holding the focus, or null.
    static FlxBasic* focusedWidget();

    void update(double elapsed) override;
    std::string_view className() const override { return "flixel.addons.ui.FlxUI"; }
};
