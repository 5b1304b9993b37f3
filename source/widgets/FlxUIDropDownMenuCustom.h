#pragma once
// The editors' drop-down list: a header showing the selected entry and, while open, a panel with one
// button per entry. Picking an entry selects it, closes the list, calls `callback` with its id and
// sends "click_dropdown" (data = the id). While open, the list scrolls one entry per frame with the
// mouse wheel or Up/Down, so long lists stay usable without a scroll bar; every opening and closing
// starts again at the top. While open it holds the UI focus: the other widgets of its page ignore
// the mouse. A list without entries has no selection and an empty header.

#include "widgets/FlxUIDropDownMenuDropDirection.h"

#include "ui/FlxUI9SliceSprite.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUIDropDownHeader.h"
#include "ui/FlxUIGroup.h"
#include "ui/StrNameLabel.h"

#include <functional>
#include <string>
#include <vector>

class FlxUIDropDownMenuCustom : public FlxUIGroup {
public:
    static constexpr const char* CLICK_EVENT = "click_dropdown";

    FlxUIDropDownMenuCustom(double x = 0, double y = 0, const std::vector<StrNameLabel>& rows = {},
                            std::function<void(const std::string&)> callback = nullptr,
                            Ref<FlxUIDropDownHeader> header = nullptr,
                            Ref<FlxUI9SliceSprite> dropPanel = nullptr,
                            std::vector<Ref<FlxUIButton>> buttons = {});

    // One row per string, labelled by it; ids are the strings or, with indexIds, "0", "1", ….
    static std::vector<StrNameLabel> makeStrIdLabelArray(const std::vector<std::string>& strings,
                                                         bool indexIds = false);

    int currentScroll = 0;
    bool canScroll = true;
    Ref<FlxUIDropDownHeader> header;
    std::vector<Ref<FlxUIButton>> list;
    Ref<FlxUI9SliceSprite> dropPanel;
    std::function<void(const std::string&)> callback;

    bool getSkipButtonUpdate() const { return skipButtonUpdate; }
    void setSkipButtonUpdate(bool value);
    const std::string& getSelectedId() const { return _selectedId; }
    void setSelectedId(const std::string& id);
    const std::string& getSelectedLabel() const { return _selectedLabel; }
    void setSelectedLabel(const std::string& label);
    FlxUIDropDownMenuDropDirection getDropDirection() const { return dropDirection; }
    void setDropDirection(FlxUIDropDownMenuDropDirection direction);
    void setParams(std::vector<Dynamic> value) { params = std::move(value); }

    void setData(const std::vector<StrNameLabel>& rows);
    void changeLabelById(const std::string& id, const std::string& label);
    void changeLabelByIndex(int index, const std::string& label);
    Ref<FlxUIButton> getBtnById(const std::string& id) const;
    Ref<FlxUIButton> getBtnByIndex(int index) const;
    double getPanelHeight() const;
    bool exceedsHeight() const;
    bool dropsUp() const;
    bool isOpen() const { return dropPanel && dropPanel->visible; }

    // Hiding and showing keep the list open or closed as it was.
    void setVisible(bool value);
    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "FlxUIDropDownMenuCustom"; }

private:
    void showList(bool open);
    void onDropdown();
    void onClickItem(int index);
    void selectSomething(const std::string& id, const std::string& label);
    Ref<FlxUIButton> makeListButton(int index, const std::string& label, const std::string& id);
    void updateButtonPositions();
    bool mouseOverWidget() const;
    // The group's sync, keeping the panel's and rows' own visibility.
    void syncKeepingList();
    double rowWidth() const;
    double rowHeight() const;

    bool skipButtonUpdate = false;
    std::string _selectedId;
    std::string _selectedLabel;
    FlxUIDropDownMenuDropDirection dropDirection = FlxUIDropDownMenuDropDirection::Down;
    bool seenVisible = true;
};
