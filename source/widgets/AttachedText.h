#pragma once
// A bitmap-font label glued to another sprite; never moved by the menu motion of its text.

#include "widgets/Alphabet.h"

class AttachedText : public Alphabet {
public:
    AttachedText(const std::string& text = "", double offsetX = 0, double offsetY = 0, bool bold = false,
                 double scale = 1);

    double offsetX = 0, offsetY = 0;
    FlxSprite* sprTracker = nullptr;
    bool copyVisible = true;
    bool copyAlpha = false;

    void update(double elapsed) override;
    std::string_view className() const override { return "AttachedText"; }
};
