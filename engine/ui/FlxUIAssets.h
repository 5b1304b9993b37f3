#pragma once
// The UI kit's images, drawn in code and cached (persistent) under the keys screens load them by.
// get() draws a missing one again, so a cleared cache never leaves a widget without its look.

#include "core/Ref.h"

#include <string>

class FlxGraphic;

class FlxUIAssets {
public:
    // Panel with a 1 px frame (nine-slice [1, 1, 14, 14]).
    static constexpr const char* IMG_BOX = "flixel/flixel-ui/img/box.png";
    // Transparent and highlighted 4 × 4 row backgrounds (nine-slice [1, 1, 3, 3]).
    static constexpr const char* IMG_INVIS = "flixel/flixel-ui/img/invis.png";
    static constexpr const char* IMG_HILIGHT = "flixel/flixel-ui/img/hilight.png";
    // Button faces (normal, highlighted, pressed), 8 × 8, nine-slice [2, 2, 6, 6].
    static constexpr const char* IMG_BUTTON = "flixel/flixel-ui/img/button.png";
    static constexpr const char* IMG_BUTTON_OVER = "flixel/flixel-ui/img/button_over.png";
    static constexpr const char* IMG_BUTTON_DOWN = "flixel/flixel-ui/img/button_down.png";
    // Tab faces: an unselected tab and the selected one (which joins the panel below it).
    static constexpr const char* IMG_TAB = "flixel/flixel-ui/img/tab.png";
    static constexpr const char* IMG_TAB_SELECTED = "flixel/flixel-ui/img/tab_back.png";
    // The tab panel's background (nine-slice [2, 2, 6, 6]).
    static constexpr const char* IMG_CHROME = "flixel/flixel-ui/img/chrome.png";
    // 11 × 11 check box and its mark.
    static constexpr const char* IMG_CHECK_BOX = "flixel/flixel-ui/img/check_box.png";
    static constexpr const char* IMG_CHECK_MARK = "flixel/flixel-ui/img/check_mark.png";
    // The drop-down button's arrow, 20 × 20.
    static constexpr const char* IMG_DROPDOWN_MARK = "flixel/flixel-ui/img/dropdown_mark.png";

    // The graphic under a kit key (drawn and cached when missing); null for a key the kit lacks.
    static Ref<FlxGraphic> get(const std::string& key);
    // Draws every kit image into the cache.
    static void registerAll();
};
