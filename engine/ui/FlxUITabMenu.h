#pragma once
// A panel with a row of tabs over it; each tab shows one page (a UI group named like the tab). Tabs
// are laid out left to right sorted by name; the panel's top sits 2 px above the tabs' bottoms. Only
// the selected tab's page is visible and active. A click on a tab sends "tab_menu_click" with the
// tab's name; selecting from code (selected_tab, selected_tab_id) sends nothing.

#include "ui/FlxUI9SliceSprite.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUIGroup.h"

#include <string>
#include <vector>

class FlxUITabMenu : public FlxUIGroup {
public:
    static constexpr const char* CLICK_EVENT = "tab_menu_click";
    static constexpr double TAB_WIDTH = 50;
    static constexpr double TAB_HEIGHT = 20;

    struct Tab {
        std::string name;
        std::string label;
    };

    // Without a background, a 200 × 200 panel. Stretched tabs share the panel's width.
    explicit FlxUITabMenu(Ref<FlxUI9SliceSprite> back = nullptr, std::vector<Tab> tabs = {},
                          bool stretchTabs = false);

    Ref<FlxUI9SliceSprite> back;
    // In display order (sorted by name).
    std::vector<Ref<FlxUIButton>> tabs;
    std::vector<Tab> tabInfo;

    // The panel becomes w × (h − tab height) and the tabs are laid out again.
    void resize(double width, double height);
    // `group.name` names its tab; its members are placed relative to the panel's top-left corner.
    void addGroup(const Ref<FlxUIGroup>& group);
    Ref<FlxUIGroup> getTabGroup(const std::string& name) const;

    int getSelectedTab() const { return selected; }
    void setSelectedTab(int index);
    std::string getSelectedTabId() const;
    void setSelectedTabId(const std::string& name);

    std::string_view className() const override { return "flixel.addons.ui.FlxUITabMenu"; }

private:
    void layoutTabs();
    void showSelected();
    void clickTab(int index);

    bool stretch;
    int selected = -1;
    std::vector<Ref<FlxUIGroup>> groups;
};
