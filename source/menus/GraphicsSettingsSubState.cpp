/*
 * Sets up the Graphics options page and applies two of its preferences while the game runs. The
 * anti-aliasing and frame rate rows carry onChange callbacks that read the value back from
 * ClientPrefs, so the option must have stored the new value before it calls them.
 */
#include "menus/GraphicsSettingsSubState.h"

#include "content/ClientPrefs.h"

#include "core/FlxG.h"
#include "display/FlxText.h"

GraphicsSettingsSubState::GraphicsSettingsSubState() {
    title = "Graphics";
    rpcTitle = "Graphics Settings Menu";
    addOption(std::make_shared<Option>(
        "Low Quality",
        "If checked, disables some background details,\ndecreases loading times and improves performance.",
        "lowQuality", "bool", false));
    auto antialiasing = addOption(std::make_shared<Option>(
        "Anti-Aliasing",
        "If unchecked, disables anti-aliasing, increases performance\nat the cost of sharper visuals.",
        "globalAntialiasing", "bool", true));
    antialiasing->showBoyfriend = true;
    antialiasing->onChange = [this] { onChangeAntiAliasing(); };
    auto framerate = addRow("Framerate", "Pretty self explanatory, isn't it?", "framerate", "int", 60);
    framerate->minValue = 60;
    framerate->maxValue = 240;
    framerate->displayFormat = "%v FPS";
    framerate->onChange = [this] { onChangeFramerate(); };
    buildPage();
}

void GraphicsSettingsSubState::onChangeAntiAliasing() {
    // Only the page's own pictures: the rows inside the groups keep theirs.
    for (const auto& member : members) {
        auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
        // FlxText is itself a FlxSprite, so the first cast lets texts through and the second test
        // is needed to leave them out.
        if (sprite && !std::dynamic_pointer_cast<FlxText>(member))
            sprite->antialiasing = ClientPrefs::globalAntialiasing;
    }
}

void GraphicsSettingsSubState::onChangeFramerate() {
    // Raise the update rate first and lower the draw rate first: the draw rate never passes it.
    if (ClientPrefs::framerate > FlxG::getDrawFramerate()) {
        // Going from 60 to 120, setting the draw rate first would leave it at 120 over an update
        // rate of 60 for a moment.
        FlxG::setUpdateFramerate(ClientPrefs::framerate);
        FlxG::setDrawFramerate(ClientPrefs::framerate);
    } else {
        // Going from 120 to 60, the draw rate drops first for the same reason; an equal rate also
        // lands here.
        FlxG::setDrawFramerate(ClientPrefs::framerate);
        FlxG::setUpdateFramerate(ClientPrefs::framerate);
    }
}
