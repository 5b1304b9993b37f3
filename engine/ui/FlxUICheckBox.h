#pragma once
// A box with a mark and a label. A click on the box or its label toggles it: `callback` runs, then
// "click_check_box" is sent with the new state. Its inner button sends its own button events too.
// Setting `checked` from code only shows or hides the mark.

#include "display/FlxText.h"
#include "ui/FlxUIButton.h"
#include "ui/FlxUIGroup.h"

#include <functional>
#include <string>

class FlxUICheckBox : public FlxUIGroup {
public:
    static constexpr const char* CLICK_EVENT = "click_check_box";

    // Empty image keys take the kit's box and mark.
    FlxUICheckBox(double x = 0, double y = 0, const std::string& box = "", const std::string& check = "",
                  const std::string& label = "", double labelW = 100, std::vector<Dynamic> params = {},
                  std::function<void()> callback = nullptr);

    Ref<FlxSprite> box;
    Ref<FlxSprite> mark;
    Ref<FlxText> button_label;
    Ref<FlxUIButton> button;
    std::function<void()> callback;

    bool getChecked() const { return checked; }
    void setChecked(bool value);
    // The label's text (handlers tell boxes apart by it).
    std::string getText() const { return button_label ? button_label->getText() : std::string(); }
    void setText(const std::string& text);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.addons.ui.FlxUICheckBox"; }

private:
    void toggle();
    void showMark();
    bool checked = false;
};
