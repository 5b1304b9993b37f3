/*
 * Declares a check box sprite that can follow another sprite and keeps its value apart from the
 * animation showing it.
 */
#pragma once
// The animated check box of an options row.

#include "display/FlxSprite.h"

#include <string>

class CheckboxThingie : public FlxSprite {
public:
    CheckboxThingie(double x = 0, double y = 0, bool checked = false);

    FlxSprite* sprTracker = nullptr;
    bool copyAlpha = true;
    double offsetX = 0, offsetY = 0;

    bool daValue() const { return daValue_; }
    // Stores the value at once, while the picture catches up through a transition; returns the
    // value passed in.
    bool setDaValue(bool check);
    void animationFinished(const std::string& name);
    void update(double elapsed) override;
    std::string_view className() const override { return "CheckboxThingie"; }

private:
    bool daValue_ = false;
};
