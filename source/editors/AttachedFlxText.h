#pragma once
// A text that rides on another sprite: the chart grid's note-type numbers and event labels.

#include "display/FlxText.h"

#include <string>

class AttachedFlxText : public FlxText {
public:
    AttachedFlxText(double x = 0, double y = 0, double fieldWidth = 0, const std::string& text = "",
                    int size = 8, bool embeddedFont = true);

    // Not owning: the tracked sprite lives in the same screen, in a group drawn with this one.
    FlxSprite* sprTracker = nullptr;
    double xAdd = 0;
    double yAdd = 0;

    void update(double elapsed) override;
    std::string_view className() const override { return "AttachedFlxText"; }
};
