#pragma once
// A button whose three looks are nine-sliced from kit images, so it can take any size. It reports
// through widget events as well as its callbacks: "over_button", "down_button", "click_button" (the
// release that clicks, after onUp's callback) and "out_button", each with no data and `params`.

#include "ui/FlxButton.h"
#include "ui/FlxUI9SliceSprite.h"
#include "util/Dynamic.h"

#include <array>
#include <string>
#include <vector>

class FlxUIButton : public FlxButton {
public:
    static constexpr const char* CLICK_EVENT = "click_button";
    static constexpr const char* DOWN_EVENT = "down_button";
    static constexpr const char* OVER_EVENT = "over_button";
    static constexpr const char* OUT_EVENT = "out_button";

    FlxUIButton(double x = 0, double y = 0, const std::string& label = "",
                std::function<void()> onClick = nullptr);

    std::string name;
    bool broadcastToFlxUI = true;
    std::vector<Dynamic> params;
    // Set: the button ignores the mouse.
    bool skipButtonUpdate = false;
    // Label colour (0xAARRGGBB) per status: normal, highlight, pressed.
    std::array<uint32_t, 3> labelColors{0xFF333333, 0xFF333333, 0xFF333333};

    // Looks per status (normal, highlight, pressed) from three images, each sliced at w × h.
    void loadGraphicSlice9(const std::array<std::string, 3>& keys, int width, int height,
                           FlxUI9SliceSprite::Slice9 slice9 = {-1, -1, -1, -1});
    // New size: the looks are sliced again and the label field takes the width.
    void resize(double width, double height);
    void setLabelAlign(FlxTextAlign align);
    // Centres the label in the button for every status, keeping the statuses' vertical differences.
    void autoCenterLabel();

    std::string_view className() const override { return "flixel.addons.ui.FlxUIButton"; }

protected:
    bool acceptsInput() const override;
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;
    void statusChanged() override;

private:
    void send(const char* eventName);

    std::array<std::string, 3> sliceKeys;
    FlxUI9SliceSprite::Slice9 slices{-1, -1, -1, -1};
};
