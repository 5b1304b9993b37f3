/*
 * Builds a script's text with its whole look set in the constructor, so it can be shown without
 * further setup.
 */
#include "scripting/ModchartText.h"

#include "content/Paths.h"
#include "play/PlayState.h"

#include "util/Reflection.h"

#include <memory>
#include <vector>

ModchartText::ModchartText(double x, double y, const std::string& text, double width)
    : FlxText(x, y, width, text, 16) {
    setFormat(Paths::font("vcr.ttf"), 16, 0xFFFFFFFF, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
              0xFF000000);
    // Without a play screen or its HUD camera, the text keeps the cameras its base class gave it.
    if (PlayState::instance && PlayState::instance->camHUD)
        cameras = std::make_shared<std::vector<Ref<FlxCamera>>>(1, PlayState::instance->camHUD);
    scrollFactor.set(0, 0);
    setBorderSize(2);
}

REFLECT_CLASS(ModchartText, "ModchartText", "flixel.text.FlxText") {
    r.field("wasAdded", &ModchartText::wasAdded);
}
