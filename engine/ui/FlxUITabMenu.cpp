/*
 * Switches between named pages by a row of tab buttons above a panel. Clicks and selection from
 * code meet in setSelectedTab(), which first shows the matching page and then lays the tabs out
 * again with their new faces. The two tab lists share one index, fixed when the constructor sorts
 * them, so their order must stay the same in both.
 */
#include "ui/FlxUITabMenu.h"

#include "ui/FlxUI.h"
#include "ui/FlxUIAssets.h"

#include <algorithm>

FlxUITabMenu::FlxUITabMenu(Ref<FlxUI9SliceSprite> background, std::vector<Tab> tabList, bool stretchTabs)
    : FlxUIGroup(0, 0), back(std::move(background)), tabInfo(std::move(tabList)), stretch(stretchTabs) {
    // Sorting comes before the buttons are made, because each click handler captures its tab's
    // index.
    std::stable_sort(tabInfo.begin(), tabInfo.end(),
                     [](const Tab& a, const Tab& b) { return a.name < b.name; });
    if (!back)
        back = make<FlxUI9SliceSprite>(0, 0, FlxUIAssets::IMG_CHROME, 200, 200,
                                       FlxUI9SliceSprite::Slice9{2, 2, 6, 6});
    back->y = TAB_HEIGHT - 2;
    add(back);
    for (std::size_t i = 0; i < tabInfo.size(); ++i) {
        auto tab = make<FlxUIButton>(0, 0, tabInfo[i].label, [this, i] { clickTab(int(i)); });
        tab->name = tabInfo[i].name;
        tab->broadcastToFlxUI = false;
        tabs.push_back(tab);
        add(tab);
    }
    layoutTabs();
}

void FlxUITabMenu::layoutTabs() {
    sync();
    double tabW = TAB_WIDTH;
    // Three tabs on a 200 px panel stand 66.67 px apart, and their pictures are cut to 66 px.
    if (stretch && !tabs.empty()) tabW = back->width / double(tabs.size());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto& tab = tabs[i];
        bool on = int(i) == selected;
        const char* face = on ? FlxUIAssets::IMG_TAB_SELECTED : FlxUIAssets::IMG_TAB;
        tab->loadGraphicSlice9(
            {face, on ? face : FlxUIAssets::IMG_BUTTON_OVER, FlxUIAssets::IMG_TAB_SELECTED}, int(tabW),
            int(TAB_HEIGHT), {2, 2, 6, 6});
        tab->label->setFieldWidth(tabW);
        tab->autoCenterLabel();
        tab->x = x + double(i) * tabW;
        tab->y = y;
    }
    back->y = y + TAB_HEIGHT - 2;
}

void FlxUITabMenu::resize(double w, double h) {
    sync();
    // A height of 20 or less leaves a panel 1 px high. The panel is resized before the layout,
    // since stretched tabs take their width from it.
    back->resize(w, std::max(1.0, h - TAB_HEIGHT));
    layoutTabs();
    sync();
}

// A null group or one already added is ignored.
void FlxUITabMenu::addGroup(const Ref<FlxUIGroup>& group) {
    if (!group || std::find(groups.begin(), groups.end(), group) != groups.end()) return;
    sync();
    // Placed relative to the panel: add() counts from this menu's corner.
    group->setPosition(group->x + back->x - x, group->y + back->y - y);
    add(group);
    group->sync();
    groups.push_back(group);
    // The first page added selects the first tab, even if the page belongs to another one.
    if (selected < 0 && !tabs.empty()) selected = 0;
    showSelected();
    layoutTabs();
}

Ref<FlxUIGroup> FlxUITabMenu::getTabGroup(const std::string& tabName) const {
    for (const auto& g : groups)
        if (g->name == tabName) return g;
    return nullptr;
}

void FlxUITabMenu::showSelected() {
    std::string current = getSelectedTabId();
    for (const auto& g : groups) {
        bool on = g->name == current;
        g->visible = on;
        g->active = on;
        g->sync();
    }
}

void FlxUITabMenu::setSelectedTab(int index) {
    // An index out of range changes nothing, so -1 cannot clear the selection.
    if (index < 0 || index >= int(tabs.size())) return;
    selected = index;
    showSelected();
    layoutTabs();
}

std::string FlxUITabMenu::getSelectedTabId() const {
    return selected >= 0 && selected < int(tabInfo.size()) ? tabInfo[selected].name : std::string();
}

void FlxUITabMenu::setSelectedTabId(const std::string& tabName) {
    for (std::size_t i = 0; i < tabInfo.size(); ++i)
        if (tabInfo[i].name == tabName) {
            setSelectedTab(int(i));
            return;
        }
}

void FlxUITabMenu::clickTab(int index) {
    setSelectedTab(index);
    // Sent after the switch, so a handler already sees the new page; clicking the selected tab
    // again sends it too.
    if (broadcastToFlxUI && !destroyed) FlxUI::event(CLICK_EVENT, this, Dynamic(tabInfo[index].name), params);
}
