#pragma once
// A clickable sprite with a text label. Three looks (normal, highlight, pressed) from an 80×20×3
// strip; the label follows the status with its own offset and alpha. Mouse tests are made on each of
// the button's cameras. onUp is the click: a release over the button after pressing it (or after
// dragging onto it held), or any left-button release anywhere while it is still pressed.

#include "display/FlxSprite.h"
#include "display/FlxText.h"

#include <array>
#include <functional>
#include <string>

struct FlxButtonEvent {
    std::function<void()> callback;
    void fire() const {
        if (callback) callback();
    }
};

class FlxButton : public FlxSprite {
public:
    static constexpr int NORMAL = 0;
    static constexpr int HIGHLIGHT = 1;
    static constexpr int PRESSED = 2;

    FlxButton(double x = 0, double y = 0, const std::string& text = "",
              std::function<void()> onClick = nullptr);
    ~FlxButton() override;

    Ref<FlxText> label;
    // Per status: where the label sits relative to the button, and its alpha.
    std::array<FlxPoint, 3> labelOffsets{FlxPoint(-1, 3), FlxPoint(-1, 3), FlxPoint(-1, 4)};
    std::array<double, 3> labelAlphas{0.8, 1.0, 0.5};
    // The frame shown per status; the default strip's highlight shows the normal look.
    std::array<int, 3> statusFrames{0, 0, 2};
    // Pressing while dragging onto the button counts as a press.
    bool allowSwiping = true;

    FlxButtonEvent onUp;
    FlxButtonEvent onDown;
    FlxButtonEvent onOver;
    FlxButtonEvent onOut;

    int getStatus() const { return status; }
    void setStatus(int status);
    std::string getText() const { return label ? label->getText() : std::string(); }
    void setText(const std::string& text);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.ui.FlxButton"; }

protected:
    // Whether the mouse is looked at this step: visible, and not held off by an open drop-down list.
    virtual bool acceptsInput() const;
    virtual void onUpHandler();
    virtual void onDownHandler();
    virtual void onOverHandler();
    virtual void onOutHandler();
    // Runs after every status change (UI buttons recolour their label here).
    virtual void statusChanged() {}
    void placeLabel();

private:
    void updateButton();
    void loadDefaultGraphic();

    int status = NORMAL;
    // The left button as this button saw it pressed (null when the press did not start here).
    bool pressedHere = false;
    int mouseUpListener = 0;
};
